#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

#include "Bytes.h"

namespace veldrin::sim {

// The radio's transmit side of the line: bytes wait in order and leave no faster than the
// baud rate allows (ten bits a byte with start and stop bit). Baud 0 lets them leave at once.
class LinePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit LinePacer(unsigned baud) : baud_(baud) {}

    void push(const Bytes& bytes, Clock::time_point now);
    bool empty() const { return queue_.empty(); }
    std::size_t size() const { return queue_.size(); }

    // How many of the waiting bytes may be on the line by `now`.
    std::size_t dueCount(Clock::time_point now) const;
    // When the next waiting byte may leave; only meaningful when not empty.
    Clock::time_point nextDue() const { return nextDue_; }
    const std::deque<std::uint8_t>& queue() const { return queue_; }
    // `count` bytes were handed to the line.
    void sent(std::size_t count);
    // Old bytes beyond `limit` are dropped: a line nobody reads does not pile up forever.
    void trim(std::size_t limit);
    // One byte's time on the line; zero when bytes leave at once.
    Clock::duration byteTime() const;

private:
    unsigned baud_;
    std::deque<std::uint8_t> queue_;
    Clock::time_point nextDue_{};
};

}  // namespace veldrin::sim
