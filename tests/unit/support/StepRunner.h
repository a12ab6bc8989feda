#pragma once

#include <deque>
#include <utility>

#include "session/SessionRunner.h"

namespace veldrin::test {

// A session runner with two sides on the test's one thread: work for the session's side and for
// the user-interface side waits in queues until the test lets it run, in the order the session
// thread would take it (First, then Panel, then Server; each side's work in order).
class StepRunner : public SessionRunner, private PollTimer {
public:
    void run(Lane lane, Work work, bool fitsBetweenChannels) override {
        lane_(lane).push_back({std::move(work), fitsBetweenChannels || lane == Lane::First});
    }
    // As the session thread serves it: the First lane, then one fitting action, Panel before Server.
    // Between two channels the user-interface side has run meanwhile, as it does beside the
    // session's thread: what waits for it is taken first.
    bool serveBetween(bool oneAction) override {
        if (oneAction) pumpUi();
        while (!first_.empty()) {
            Work work = std::move(first_.front().work);
            first_.pop_front();
            work();
        }
        if (!oneAction) return false;
        for (auto* lane : {&panel_, &server_}) {
            for (auto it = lane->begin(); it != lane->end(); ++it) {
                if (!it->fits) continue;
                Work work = std::move(it->work);
                lane->erase(it);
                work();
                return true;
            }
        }
        return false;
    }
    void toUi(Work work) override { ui_.push_back(std::move(work)); }
    PollTimer& timer1() override { return *this; }
    bool threaded() const override { return true; }
    void begin(Work tick, Work idle) override {
        tick_ = std::move(tick);
        idle_ = std::move(idle);
    }
    void finish(Work last) override {
        settle();
        if (last) last();
    }

    // Runs the next piece of the session's work; false when none waits.
    bool step() {
        for (Lane lane : {Lane::First, Lane::Panel, Lane::Server}) {
            auto& queue = lane_(lane);
            if (queue.empty()) continue;
            Work work = std::move(queue.front().work);
            queue.pop_front();
            work();
            return true;
        }
        return false;
    }
    // Runs what waits for the user-interface side.
    void pumpUi() {
        while (!ui_.empty()) {
            Work work = std::move(ui_.front());
            ui_.pop_front();
            work();
        }
    }
    // Both sides until nothing more waits.
    void settle() {
        do pumpUi();
        while (step() || !ui_.empty());
    }
    // One tick of Timer1 on the session's side, as the session thread gives it.
    void tick() {
        if (polling_ && tick_) tick_();
    }
    std::size_t waiting() const { return first_.size() + panel_.size() + server_.size(); }

private:
    void start() override { polling_ = true; }
    void stop() override { polling_ = false; }
    bool isActive() const override { return polling_; }
    struct Job {
        Work work;
        bool fits = false;
    };
    std::deque<Job>& lane_(Lane lane) {
        return lane == Lane::First ? first_ : lane == Lane::Server ? server_ : panel_;
    }

    std::deque<Job> first_, panel_, server_;
    std::deque<Work> ui_;
    Work tick_, idle_;
    bool polling_ = false;
};

}  // namespace veldrin::test
