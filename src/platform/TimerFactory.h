#pragma once

#include <functional>
#include <memory>

#include "platform/PollTimer.h"

namespace veldrin {

// Makes the repeating timers a window's logic owns (the level popup's 100 ms poll, the
// recorder's blinking label, ...). The timer is created stopped; its ticks run `onTick` on the
// user-interface thread, between other events, never inside a transaction.
class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<PollTimer> makeTimer(const char* name, int intervalMs,
                                                 std::function<void()> onTick) = 0;
};

}  // namespace veldrin
