#include "session/core/PollingCycle.h"

#include <array>

#include "link/CommandCatalogue.h"
#include "link/LinkState.h"
#include "platform/PollTimer.h"

namespace veldrin {

namespace {
const std::array<const CivCommand*, PollingCycle::FastSlots>& FastCycle() {
    static const std::array<const CivCommand*, PollingCycle::FastSlots> cycle = {
        &cmd::ReadMode, &cmd::ReadFrequency, &cmd::ReadSmeter};
    return cycle;
}

const std::array<const CivCommand*, PollingCycle::SlowSlots>& SlowCycle() {
    static const std::array<const CivCommand*, PollingCycle::SlowSlots> cycle = {
        nullptr,                  // 1
        nullptr,                  // 2
        &cmd::AfLevel,            // 3
        &cmd::SquelchLevel,       // 4
        &cmd::RfPower,            // 5
        &cmd::ReadTransmitState,  // 6
        &cmd::ReadSquelchStatus,  // 7
        &cmd::RfGain,             // 8
        &cmd::NoiseBlanker,       // 9
        &cmd::NoiseReduction,     // 10
        &cmd::AutoNotch,          // 11
        &cmd::ManualNotch1,       // 12
        &cmd::ManualNotch2,       // 13
        &cmd::DialLock,           // 14
        &cmd::Preamp,             // 15
        &cmd::Brightness,         // 16
    };
    return cycle;
}
}  // namespace

PollingCycle::PollingCycle(LinkState& link, PollTimer& timer1, SendFunction send,
                           std::function<void()> halted)
    : link_(link), timer1_(timer1), send_(std::move(send)), halted_(std::move(halted)) {}

void PollingCycle::resetSlots() {
    fast_slot_ = 0;
    slow_slot_ = 0;
}

const CivCommand* PollingCycle::SlowSlotCommand(int slot) {
    if (slot < 1 || slot > SlowSlots) return nullptr;
    return SlowCycle()[static_cast<std::size_t>(slot - 1)];
}

bool PollingCycle::sendFoundRadioMissing(const CivCommand& command) {
    send_(command);
    if (link_.RadioPresent) return false;
    // The link gave up on the radio during this command: the tick ends here, and the next
    // start of polling tries again.
    link_.RadioPresent = true;
    return true;
}

void PollingCycle::onTimer1Tick() {
    if (link_.LinkHalted) {
        timer1_.stop();
        if (halted_) halted_();
        return;
    }

    // A tick that ended early can leave a counter on its last slot; polling resumed without a
    // start-up would then count past it and that cycle would never send again. Past the last
    // slot means the cycle starts again at slot 1.
    if (fast_slot_ >= FastSlots || fast_slot_ < 0) fast_slot_ = 0;
    if (slow_slot_ >= SlowSlots || slow_slot_ < 0) slow_slot_ = 0;
    ++fast_slot_;
    ++slow_slot_;

    if (sendFoundRadioMissing(*FastCycle()[static_cast<std::size_t>(fast_slot_ - 1)])) return;
    if (fast_slot_ == FastSlots) fast_slot_ = 0;

    if (slow_slot_ == SlowSlots) {
        // The last slot is not followed by the radio test.
        send_(*SlowCycle()[SlowSlots - 1]);
        slow_slot_ = 0;
        return;
    }
    if (const CivCommand* slow = SlowSlotCommand(slow_slot_)) sendFoundRadioMissing(*slow);
}

}  // namespace veldrin
