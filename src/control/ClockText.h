#pragma once

#include <string>

#include "platform/Clock.h"

namespace veldrin {

// "hh:mm" of a time of day.
std::string HourMinuteText(const LocalDateTime& time);

// The UTC clock: local time plus `utcOffset` hours ("-5.5" is minus five and a half hours; text
// that does not start with a number counts as 0), as "hh:mm", wrapping around midnight.
std::string UtcClockText(const LocalDateTime& local, const std::string& utcOffset);

// The hours of a UTC offset text, read as a decimal number with "." as separator; 0 when the
// text does not start with one.
double UtcOffsetHours(const std::string& utcOffset);

}  // namespace veldrin
