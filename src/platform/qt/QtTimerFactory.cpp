/*
 * Makes each requested poll timer as a QtPollTimer, passing the name, interval and tick callback
 * through unchanged.
 */
#include "platform/qt/QtTimerFactory.h"

#include "platform/qt/QtPollTimer.h"

namespace veldrin {

std::unique_ptr<PollTimer> QtTimerFactory::makeTimer(const char* name, int intervalMs,
                                                     std::function<void()> onTick) {
    return std::make_unique<QtPollTimer>(name, intervalMs, std::move(onTick));
}

}  // namespace veldrin
