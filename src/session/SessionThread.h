#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "session/SessionRunner.h"

namespace veldrin {

class UiPoster;
class WorkerThread;

// The session on a thread of its own. Its loop takes, in this order: work of the First lane;
// the Panel lane's; one of the Server lane's after each poll (all of it while polling is off);
// and Timer1's tick when it is due (every 25 ms, or at once when the work before took longer, so
// transactions follow each other without a gap). Between them it sleeps until work comes or the
// next tick is due. The user-interface thread never waits for it.
class SessionThread : public SessionRunner, private PollTimer {
public:
    static constexpr std::chrono::milliseconds Timer1Interval{25};
    // While idle, how often the line is looked at for what the radio says by itself.
    static constexpr std::chrono::milliseconds IdleListen{25};

    SessionThread(WorkerThread& thread, UiPoster& ui);
    ~SessionThread() override;

    void run(Lane lane, Work work, bool fitsBetweenChannels) override;
    bool serveBetween(bool oneAction) override;
    void toUi(Work work) override;
    PollTimer& timer1() override { return *this; }
    bool threaded() const override { return true; }
    void begin(Work tick, Work idle) override;
    void finish(Work last) override;

private:
    // PollTimer: Timer1 on the session's side.
    void start() override;
    void stop() override;
    bool isActive() const override { return polling_; }

    struct Job {
        Work work;
        bool fitsBetweenChannels = false;
    };

    void loop();
    std::deque<Job>& laneOf(Lane lane);
    // Takes the first job of `lane` that fits between two channels; none when none does.
    Work takeFitting(std::deque<Job>& lane);

    WorkerThread& thread_;
    UiPoster& ui_;
    Work tick_;
    Work idle_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> first_, panel_, server_;
    bool panelTurnBetween_ = true;  // between channels: whose action goes next
    Work last_;
    bool finishing_ = false;
    bool started_ = false;
    std::atomic<bool> polling_{false};
};

}  // namespace veldrin
