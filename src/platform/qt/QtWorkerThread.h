#pragma once

#include <QThread>
#include <memory>

#include "platform/WorkerThread.h"

namespace veldrin {

// A QThread: Qt objects made by the work (the serial port and its notifiers) belong to it and
// are never touched by the user-interface thread's event loop.
class QtWorkerThread : public WorkerThread {
public:
    // `name` names the thread in debuggers and process lists.
    explicit QtWorkerThread(const char* name = "RadioSession") : name_(name) {}
    ~QtWorkerThread() override;
    void start(std::function<void()> body) override;
    void join() override;

private:
    const char* name_;
    std::unique_ptr<QThread> thread_;
};

}  // namespace veldrin
