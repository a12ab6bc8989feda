#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace veldrin {

// A thread of its own for work that waits on the outside world (the serial line). The Qt
// adapter starts a QThread, so Qt objects the work makes (the serial port) belong to that thread.
class WorkerThread {
public:
    virtual ~WorkerThread() = default;
    // Runs `body` on the thread; once only.
    virtual void start(std::function<void()> body) = 0;
    // Waits until `body` has returned.
    virtual void join() = 0;
};

// A plain std::thread, for tools and tests without Qt objects on the thread.
class StdWorkerThread : public WorkerThread {
public:
    ~StdWorkerThread() override { join(); }
    void start(std::function<void()> body) override { thread_ = std::thread(std::move(body)); }
    void join() override {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace veldrin
