// The session's own thread: the order it takes its work in, and that it never keeps the
// user-interface side waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "platform/UiPoster.h"
#include "platform/WorkerThread.h"
#include "session/SessionThread.h"

namespace veldrin {
namespace {

using namespace std::chrono_literals;
using Lane = SessionRunner::Lane;

// Keeps posted work without ever running it, so a test can count what reached the user-interface
// side from any thread.
class HeldPoster : public UiPoster {
public:
    void post(std::function<void()> work) override {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(work));
    }
    std::size_t count() {
        std::lock_guard lock(mutex_);
        return posted_.size();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

// Record of what the session's thread did, usable from any thread. add wakes any waiter, so the
// test thread can block until enough entries exist.
class Log {
public:
    void add(const std::string& what) {
        std::lock_guard lock(mutex_);
        entries_.push_back(what);
        changed_.notify_all();
    }
    bool waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        // Gives up after five seconds and returns false, so a stalled thread fails the assertion
        // instead of hanging the test.
        return changed_.wait_for(lock, 5s, [&] { return entries_.size() >= count; });
    }
    std::vector<std::string> entries() {
        std::lock_guard lock(mutex_);
        return entries_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> entries_;
};

TEST(SessionThread, TransmitOffFirstThenThePanelThenOneClientBetweenTwoPolls) {
    StdWorkerThread thread;
    HeldPoster ui;
    SessionThread runner(thread, ui);
    Log log;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Each timer1 tick logs tick; the second callback is left empty.
    runner.begin([&] { log.add("tick"); }, {});
    // The session is busy while the work piles up.
    runner.run(
        Lane::Panel, [&] { released.wait(); }, false);
    for (const char* name : {"S1", "S2", "S3"})
        runner.run(
            Lane::Server, [&log, name] { log.add(name); }, true);
    runner.run(
        Lane::Panel, [&] { log.add("P1"); }, true);
    runner.run(
        Lane::First, [&] { log.add("off"); }, false);
    // The timer starts before the release so polls compete with the queued work. The expected
    // order puts one tick between each pair of server items, after the transmit off and the panel
    // work.
    runner.timer1().start();
    release.set_value();
    ASSERT_TRUE(log.waitFor(7));
    runner.timer1().stop();
    runner.finish({});
    const std::vector<std::string> all = log.entries();
    // Only the first seven entries are compared, because the timer may add more ticks before it is
    // stopped.
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 7),
              (std::vector<std::string>{"off", "P1", "S1", "tick", "S2", "tick", "S3"}));
}

TEST(SessionThread, FinishDoesTheQueuedWorkThenTheLastAndNothingAfter) {
    StdWorkerThread thread;
    HeldPoster ui;
    SessionThread runner(thread, ui);
    Log log;
    runner.begin({}, {});
    runner.run(
        Lane::Panel,
        [&] {
            // The sleep keeps this work pending or running when finish is called, and finish still
            // runs it before the last work.
            std::this_thread::sleep_for(20ms);
            log.add("queued");
        },
        false);
    runner.toUi([] {});
    runner.finish([&] { log.add("last"); });
    // Work offered after finish is dropped and never reaches the log.
    runner.run(
        Lane::Panel, [&] { log.add("too late"); }, true);
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"queued", "last"}));
    EXPECT_EQ(ui.count(), 1u) << "news for the user-interface side are posted, never run here";
}

// A long piece of work (a memory transfer) lets the waiting work through between its steps:
// transmit off at every step, then one action that fits between two channels, the panel's and the
// clients' in turn; what does not fit (a change of the port, say) waits for its end, as do the polls.
TEST(SessionThread, BetweenChannelsTransmitOffAndThenOneFittingActionTheLanesInTurn) {
    StdWorkerThread thread;
    HeldPoster ui;
    SessionThread runner(thread, ui);
    Log log;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    runner.begin([&] { log.add("tick"); }, {});
    runner.run(
        Lane::Panel,
        [&] {
            log.add("transfer");
            released.wait();
            // Called with false, serveBetween lets only the First lane through. The transmit off
            // runs before try is logged, and the call reports that no action ran.
            log.add(runner.serveBetween(false) ? "try: action" : "try");
            // Four gaps are called with true. Each of the first three serves one fitting action,
            // with the panel and server lanes taking turns (P1, S1, P2), and the fourth finds none
            // left.
            for (int channel = 1; channel <= 4; ++channel)
                log.add(runner.serveBetween(true) ? "gap: action" : "gap");
            log.add("transfer end");
        },
        false);
    ASSERT_TRUE(log.waitFor(1)) << "the transfer under way";
    // Queued with false, the port change does not fit between channels. It runs only after the
    // transfer ends, ahead of the polls.
    runner.run(
        Lane::Panel, [&] { log.add("port"); }, false);
    runner.run(
        Lane::Panel, [&] { log.add("P1"); }, true);
    runner.run(
        Lane::Server, [&] { log.add("S1"); }, true);
    runner.run(
        Lane::Panel, [&] { log.add("P2"); }, true);
    runner.run(
        Lane::First, [&] { log.add("off"); }, false);
    runner.timer1().start();
    release.set_value();
    ASSERT_TRUE(log.waitFor(15));
    runner.timer1().stop();
    runner.finish({});
    const std::vector<std::string> all = log.entries();
    EXPECT_EQ(
        std::vector<std::string>(all.begin(), all.begin() + 15),
        (std::vector<std::string>{"transfer", "off", "try", "P1", "gap: action", "S1", "gap: action", "P2",
                                  "gap: action", "gap", "transfer end", "port", "tick", "tick", "tick"}));
}

}  // namespace
}  // namespace veldrin
