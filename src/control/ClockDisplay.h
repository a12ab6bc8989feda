#pragma once

namespace veldrin {

struct Options;
class Clock;
class ClockView;

// Timer2 (100 ms): local time and UTC as "hh:mm".
class ClockDisplay {
public:
    ClockDisplay(const Clock& clock, const Options& options, ClockView& view)
        : clock_(clock), options_(options), view_(view) {}

    void onTimer2Tick();

private:
    const Clock& clock_;
    const Options& options_;
    ClockView& view_;
};

}  // namespace veldrin
