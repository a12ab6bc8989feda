#pragma once

#include <QTimer>
#include <functional>

#include "platform/PollTimer.h"

namespace veldrin {

// A PollTimer backed by a QTimer on the user-interface thread (Timer1, Timer2).
class QtPollTimer : public PollTimer {
public:
    QtPollTimer(const char* name, int intervalMs, std::function<void()> onTick);

    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }

private:
    QTimer timer_;
};

}  // namespace veldrin
