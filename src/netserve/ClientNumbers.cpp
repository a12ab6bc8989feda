#include "netserve/ClientNumbers.h"

#include <charconv>
#include <cmath>

namespace veldrin {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of digits at the start of `text`.
std::size_t DigitRun(std::string_view text) {
    std::size_t length = 0;
    while (length < text.size() && IsDigit(text[length])) ++length;
    return length;
}

}  // namespace

std::optional<double> DecimalNumber(std::string_view text) {
    if (text.empty() || text.size() > MaxNumberText) return std::nullopt;
    std::string_view rest = text;
    if (rest.front() == '-') rest.remove_prefix(1);
    const std::size_t whole = DigitRun(rest);
    if (whole == 0) return std::nullopt;
    rest.remove_prefix(whole);
    if (!rest.empty()) {
        if (rest.front() != '.') return std::nullopt;
        rest.remove_prefix(1);
        const std::size_t fraction = DigitRun(rest);
        if (fraction == 0 || fraction != rest.size()) return std::nullopt;
    }
    // Only digits, a point and a minus are left, at most 32 of them: from_chars (which never
    // looks at the locale) reads them into a finite double.
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long long> WholeNumberIn(std::string_view text, long long lowest, long long highest) {
    if (text.empty() || text.size() > MaxNumberText) return std::nullopt;
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || DigitRun(digits) != digits.size()) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;  // beyond long long
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

}  // namespace veldrin
