/*
 * Runs the given body once on a named QThread; the destructor waits for that thread to end.
 */
#include "platform/qt/QtWorkerThread.h"

namespace veldrin {

QtWorkerThread::~QtWorkerThread() { join(); }

void QtWorkerThread::start(std::function<void()> body) {
    thread_.reset(QThread::create(std::move(body)));
    thread_->setObjectName(name_);
    thread_->start();
}

void QtWorkerThread::join() {
    if (thread_) thread_->wait();
}

}  // namespace veldrin
