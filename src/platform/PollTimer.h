#pragma once

namespace veldrin {

// A repeating timer the logic starts and stops (Timer1, Timer2). Its interval belongs to
// whoever backs it; the logic only receives the ticks through its own handlers.
// Stopping a stopped timer and starting a running one are harmless.
class PollTimer {
public:
    virtual ~PollTimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

}  // namespace veldrin
