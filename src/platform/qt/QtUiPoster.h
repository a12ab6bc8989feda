#pragma once

#include <QObject>
#include <deque>
#include <mutex>

#include "platform/UiPoster.h"

namespace veldrin {

// Posts work to the thread this object lives on (made on the user-interface thread). The work
// waits in a queue of its own and Qt's queued call only says "run the next": so the work, and
// everything it holds, is run and destroyed on the user-interface thread, never on the posting
// thread (Qt may drop its call's last reference there). Work still waiting when the poster goes
// is dropped.
class QtUiPoster : public QObject, public UiPoster {
public:
    void post(std::function<void()> work) override;

private:
    void runNext();

    std::mutex mutex_;
    std::deque<std::function<void()>> waiting_;
};

}  // namespace veldrin
