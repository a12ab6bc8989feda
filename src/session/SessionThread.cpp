/*
 * Runs the session's work on a worker thread from three queues under one mutex, with a condition
 * variable waking the loop when work comes, polling starts or finish is asked. The loop takes work
 * of the First lane, then the Panel lane, then one Server job per tick (any number while polling
 * is off), then the due tick, then idle listening; otherwise it sleeps. serveBetween lets a long
 * job on the worker take urgent work and one fitting action. begin starts the thread; finish lets
 * the loop end and joins it.
 */
#include "session/SessionThread.h"

#include "platform/UiPoster.h"
#include "platform/WorkerThread.h"

namespace veldrin {

SessionThread::SessionThread(WorkerThread& thread, UiPoster& ui) : thread_(thread), ui_(ui) {}

// A finish that already ran makes this one return at once, so the thread is never joined twice.
SessionThread::~SessionThread() { finish({}); }

void SessionThread::begin(Work tick, Work idle) {
    tick_ = std::move(tick);
    idle_ = std::move(idle);
    // finish reads this to know whether there is a thread to join.
    started_ = true;
    thread_.start([this] { loop(); });
}

std::deque<SessionThread::Job>& SessionThread::laneOf(Lane lane) {
    switch (lane) {
        case Lane::First:
            return first_;
        case Lane::Server:
            return server_;
        case Lane::Panel:
            break;
    }
    return panel_;
}

void SessionThread::run(Lane lane, Work work, bool fitsBetweenChannels) {
    {
        std::lock_guard lock(mutex_);
        // Once finishing, new work is dropped, so nothing is queued behind the last work.
        if (finishing_) return;
        laneOf(lane).push_back({std::move(work), fitsBetweenChannels || lane == Lane::First});
    }
    // Notified after the lock is released, so the woken loop need not wait for the mutex.
    wake_.notify_one();
}

SessionRunner::Work SessionThread::takeFitting(std::deque<Job>& lane) {
    for (auto it = lane.begin(); it != lane.end(); ++it) {
        // A job that does not fit keeps its place and waits for the loop.
        if (!it->fitsBetweenChannels) continue;
        Work work = std::move(it->work);
        lane.erase(it);
        return work;
    }
    return {};
}

bool SessionThread::serveBetween(bool oneAction) {
    // Each job is taken under the lock but run outside it, so the job may itself call run without
    // deadlocking.
    for (;;) {
        Work urgent;
        {
            std::lock_guard lock(mutex_);
            if (first_.empty()) break;
            urgent = std::move(first_.front().work);
            first_.pop_front();
        }
        if (urgent) urgent();
    }
    if (!oneAction) return false;
    Work action;
    {
        std::lock_guard lock(mutex_);
        std::deque<Job>* lanes[] = {&panel_, &server_};
        // Example: with the flag true, Panel is searched first; if it yields a job the flag turns
        // false, so Server is searched first next time.
        if (!panelTurnBetween_) std::swap(lanes[0], lanes[1]);
        for (std::deque<Job>* lane : lanes) {
            action = takeFitting(*lane);
            if (!action) continue;
            // The other lane goes first next time.
            panelTurnBetween_ = lane == &server_;
            break;
        }
    }
    if (!action) return false;
    action();
    return true;
}

void SessionThread::toUi(Work work) { ui_.post(std::move(work)); }

void SessionThread::start() {
    // nextTick is already due, so the woken loop ticks at once instead of sleeping until the next
    // listen.
    polling_ = true;
    wake_.notify_one();
}

void SessionThread::stop() { polling_ = false; }

void SessionThread::finish(Work last) {
    {
        std::lock_guard lock(mutex_);
        if (finishing_) return;
        finishing_ = true;
        last_ = std::move(last);
    }
    wake_.notify_one();
    if (started_) {
        thread_.join();
    } else if (last_) {
        last_();
    }
}

void SessionThread::loop() {
    using Clock = std::chrono::steady_clock;
    // Starting at now makes the first tick due as soon as polling is on.
    auto nextTick = Clock::now();
    auto nextListen = Clock::now();
    bool serverTurn = true;  // a client's work may go before the next poll
    for (;;) {
        Work work;
        bool tick = false;
        {
            std::unique_lock lock(mutex_);
            for (;;) {
                const auto now = Clock::now();
                if (!first_.empty()) {
                    work = std::move(first_.front().work);
                    first_.pop_front();
                } else if (!panel_.empty()) {
                    work = std::move(panel_.front().work);
                    panel_.pop_front();
                } else if (!server_.empty() && (serverTurn || !polling_)) {
                    work = std::move(server_.front().work);
                    server_.pop_front();
                    serverTurn = false;
                } else if (finishing_) {
                    // Queued work is done; the last work closes the port on this thread.
                    Work last = std::move(last_);
                    lock.unlock();
                    if (last) last();
                    return;
                } else if (polling_ && now >= nextTick) {
                    tick = true;
                    // Example: nextTick 100 ms, now 160 ms after long work: max(125, 160) is due
                    // at once; at now 101 ms the next tick stays at 125, keeping the pace.
                    nextTick = std::max(nextTick + Timer1Interval, now);
                    serverTurn = true;
                } else if (now >= nextListen) {
                    nextListen = now + IdleListen;
                    // Copied, not moved: idle runs again every IdleListen.
                    work = idle_;
                } else {
                    const auto until = polling_ ? std::min(nextTick, nextListen) : nextListen;
                    // Wakes on notify, the deadline or spuriously; the continue re-checks every
                    // case.
                    wake_.wait_until(lock, until);
                    continue;
                }
                break;
            }
        }
        if (tick) {
            // Tick and work run outside the lock so they can queue more work.
            if (tick_) tick_();
        } else if (work) {
            work();
        }
    }
}

}  // namespace veldrin
