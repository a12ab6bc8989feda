#pragma once

#include "platform/PollTimer.h"

namespace veldrin::test {

// A timer that only counts how it is started and stopped; tests deliver its ticks by hand.
class FakeTimer : public PollTimer {
public:
    bool active = false;
    int starts = 0;
    int stops = 0;
    void start() override {
        active = true;
        ++starts;
    }
    void stop() override {
        active = false;
        ++stops;
    }
    bool isActive() const override { return active; }
};

}  // namespace veldrin::test
