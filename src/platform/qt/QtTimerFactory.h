#pragma once

#include "platform/TimerFactory.h"

namespace veldrin {

// Timers backed by QTimer on the user-interface thread.
class QtTimerFactory : public TimerFactory {
public:
    std::unique_ptr<PollTimer> makeTimer(const char* name, int intervalMs,
                                         std::function<void()> onTick) override;
};

}  // namespace veldrin
