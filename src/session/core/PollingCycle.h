#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "link/CivCommand.h"

namespace veldrin {

struct LinkState;
class PollTimer;

// Timer1: every tick sends one query of the fast cycle (mode, frequency, S-meter) and, on 14 of
// every 16 ticks, one query of the slow cycle (levels and function states).
class PollingCycle {
public:
    using SendFunction = std::function<void(const CivCommand&)>;

    static constexpr int FastSlots = 3;
    static constexpr int SlowSlots = 16;

    // `halted` runs when a tick finds the link halted (after Timer1 was stopped).
    PollingCycle(LinkState& link, PollTimer& timer1, SendFunction send, std::function<void()> halted);

    void onTimer1Tick();

    // Start-up puts both counters back to 0; nothing else does.
    void resetSlots();
    int FastPollSlot() const { return fast_slot_; }
    int SlowPollSlot() const { return slow_slot_; }

    // The query of each slow slot (1..16); empty for the slots that send nothing.
    static const CivCommand* SlowSlotCommand(int slot);

private:
    // Sends and reports whether the radio was found missing during it; the tick then ends.
    bool sendFoundRadioMissing(const CivCommand& command);

    LinkState& link_;
    PollTimer& timer1_;
    SendFunction send_;
    std::function<void()> halted_;
    // Read from the user-interface thread too (tests, the rigctld server).
    std::atomic<int> fast_slot_ = 0;
    std::atomic<int> slow_slot_ = 0;
};

}  // namespace veldrin
