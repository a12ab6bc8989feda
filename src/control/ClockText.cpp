/*
 * Formats times of day as "hh:mm" and computes the UTC clock. It reads an offset text as hours and
 * shifts the local time by that much, wrapping within one day.
 */
#include "control/ClockText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace veldrin {

namespace {
constexpr long long SecondsPerDay = 24 * 3600;

std::string twoDigits(long long hours, long long minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", hours, minutes);
    return text;
}
}  // namespace

std::string HourMinuteText(const LocalDateTime& time) { return twoDigits(time.hour, time.minute); }

// Leading blanks are skipped; empty or all-blank text gives 0.
double UtcOffsetHours(const std::string& utcOffset) {
    std::size_t start = utcOffset.find_first_not_of(' ');
    if (start == std::string::npos) return 0.0;
    const char* first = utcOffset.data() + start;
    const char* last = utcOffset.data() + utcOffset.size();
    if (*first == '+') ++first;  // from_chars takes no plus sign
    double hours = 0.0;
    // The fixed format takes digits and a point but no exponent; text after the number is ignored,
    // so "3h" reads as 3.
    auto [end, error] = std::from_chars(first, last, hours, std::chars_format::fixed);
    (void)end;
    if (error != std::errc() || !std::isfinite(hours)) return 0.0;
    return hours;
}

std::string UtcClockText(const LocalDateTime& local, const std::string& utcOffset) {
    const long long localSeconds = local.hour * 3600LL + local.minute * 60LL + local.second;
    const double offsetHours = UtcOffsetHours(utcOffset);
    // Whole days of offset change nothing; keeping the remainder avoids overflow on nonsense input.
    const long long offsetSeconds = std::llround(std::fmod(offsetHours, 24.0) * 3600.0);
    // Example: 00:10 local with "-5.5" gives 600 - 19800 = -19200; % keeps the sign, so adding
    // 86400 gives 67200, "18:40".
    long long seconds = (localSeconds + offsetSeconds) % SecondsPerDay;
    if (seconds < 0) seconds += SecondsPerDay;
    return twoDigits(seconds / 3600, (seconds % 3600) / 60);
}

}  // namespace veldrin
