#pragma once

namespace veldrin {

// A moment of local wall-clock time, as the clocks and the S-meter history show it.
struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
};

// The computer's clock. Formatting ("hh:mm") is done by the logic, so tests can fix the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

}  // namespace veldrin
