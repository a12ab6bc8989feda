#pragma once

#include <functional>

#include "platform/PollTimer.h"

namespace veldrin {

// Where the session's work runs, and how its news come back to the user-interface thread.
class SessionRunner {
public:
    // The order the session takes its work in.
    enum class Lane {
        First,   // ahead of everything waiting: the transmitter off
        Panel,   // the operator's actions and the program's own: before the next poll
        Server,  // network clients: one between two polls while polling runs, so it keeps its pace
    };
    using Work = std::function<void()>;

    virtual ~SessionRunner() = default;
    // Runs `work` on the session's side, in its lane's turn. Work that `fitsBetweenChannels` (a
    // radio action) may also run between two channels of a memory transfer (serveBetween); the
    // rest waits for the transfer's end. The First lane's work always fits.
    virtual void run(Lane lane, Work work, bool fitsBetweenChannels) = 0;
    // On the session's side, from inside a long piece of work (a memory transfer): runs the First
    // lane's work now; with `oneAction`, then at most one piece of the Panel or Server lane's work
    // that fits between two channels, the two lanes taking turns. True when such a piece ran.
    virtual bool serveBetween(bool oneAction) = 0;
    // Runs `work` on the user-interface thread, after what was posted before. Any thread.
    virtual void toUi(Work work) = 0;
    // Timer1 of the session: the polling cycle's ticks.
    virtual PollTimer& timer1() = 0;
    // True when the session has a thread of its own.
    virtual bool threaded() const = 0;
    // Hands the ticks of Timer1 to `tick`, and starts the runner: `idle` runs when nothing else
    // is due (hearing what the radio says by itself). Called once, before any work.
    virtual void begin(Work tick, Work idle) = 0;
    // Ends the session's side after the work queued so far, with `last` as its last work; waits.
    virtual void finish(Work last) = 0;
};

// Everything on the caller's thread at once: tests and tools, and the headless read. Timer1's
// ticks come from the given timer.
class InlineRunner : public SessionRunner {
public:
    explicit InlineRunner(PollTimer& timer1) : timer1_(timer1) {}
    void run(Lane, Work work, bool) override { work(); }
    // Nothing ever waits: work runs when it is given.
    bool serveBetween(bool) override { return false; }
    void toUi(Work work) override { work(); }
    PollTimer& timer1() override { return timer1_; }
    bool threaded() const override { return false; }
    void begin(Work, Work) override {}
    void finish(Work last) override {
        if (last) last();
    }

private:
    PollTimer& timer1_;
};

}  // namespace veldrin
