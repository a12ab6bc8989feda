#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "Bytes.h"

namespace veldrin::sim {

// The CI-V bus as it really is: one wire that the controller and the radio share, at the line's
// rate. Every byte on the wire reaches both ends (the controller hears its own frames back).
// The controller's UART sends the moment it is given bytes; the radio listens first and begins a
// frame only when the wire is idle. When the controller's bytes meet a frame the radio is
// sending, the byte on the wire is what the two make together (the wire is pulled low by either):
// the radio stops its frame at the first byte it does not read back as sent, and cannot take a
// frame of the controller's that came out changed.
class OneWireBus {
public:
    using Clock = std::chrono::steady_clock;

    // A positive baud rate; the bus needs time on the wire to have collisions at all.
    explicit OneWireBus(unsigned baud);

    struct Write {
        bool collided = false;  // the bytes met a frame the radio was sending
        bool garbled = false;   // ...and came out of it changed: the radio cannot take them
        // How long the radio's frame had been on the wire when the controller began: short for a
        // collision nobody could have seen coming, long for a write into a frame begun well before.
        Clock::duration intoFrame{};
    };
    // The controller's bytes, given to its UART at `now`.
    Write controllerWrites(const Bytes& bytes, Clock::time_point now);

    // A frame of the radio: it begins no earlier than `earliest`, and no sooner than `gap` after
    // whatever was on the wire before it, on an idle wire.
    void radioSends(Bytes frame, Clock::time_point earliest, Clock::duration gap = {});

    // The bytes that have crossed the wire by `now`, in order.
    Bytes takeDelivered(Clock::time_point now);

    // When the next byte will have crossed or the next waiting frame begins; nothing when idle.
    std::optional<Clock::time_point> nextEvent() const;

    // Every collision so far: how long the radio's frame had been on the wire each time.
    const std::vector<Clock::duration>& collisions() const { return collisions_; }

private:
    struct Slot {
        Clock::time_point end;
        std::uint8_t byte;
        bool fromRadio;
    };
    struct Waiting {
        Clock::time_point earliest;
        Clock::duration gap;
        Bytes frame;
    };
    Clock::time_point startOf(const Waiting& waiting) const;
    std::deque<Waiting>::const_iterator nextToBegin() const;
    // Puts the waiting frames that have begun by `now` onto the wire.
    void beginFrames(Clock::time_point now);

    Clock::duration byteTime_;
    std::deque<Slot> wire_;  // on the wire, not yet delivered
    Clock::time_point wireFreeAt_{};
    Clock::time_point radioFrameStart_{};
    std::deque<Waiting> waiting_;
    std::vector<Clock::duration> collisions_;
};

}  // namespace veldrin::sim
