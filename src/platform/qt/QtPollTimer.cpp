/*
 * Runs the given function on each QTimer timeout, with the function moved into the connection.
 */
#include "platform/qt/QtPollTimer.h"

namespace veldrin {

QtPollTimer::QtPollTimer(const char* name, int intervalMs, std::function<void()> onTick) {
    timer_.setObjectName(name);
    timer_.setInterval(intervalMs);
    // Millisecond accuracy instead of Qt's coarse default.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [tick = std::move(onTick)] { tick(); });
}

}  // namespace veldrin
