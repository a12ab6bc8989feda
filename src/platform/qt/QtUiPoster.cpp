#include "platform/qt/QtUiPoster.h"

#include <QMetaObject>

namespace veldrin {

void QtUiPoster::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(work));
    }
    // One call per work: the calls keep the order, each takes the oldest work waiting.
    QMetaObject::invokeMethod(
        this, [this] { runNext(); }, Qt::QueuedConnection);
}

void QtUiPoster::runNext() {
    std::function<void()> work;
    {
        std::lock_guard lock(mutex_);
        if (waiting_.empty()) return;
        work = std::move(waiting_.front());
        waiting_.pop_front();
    }
    work();
}

}  // namespace veldrin
