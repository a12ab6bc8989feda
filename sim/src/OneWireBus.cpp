#include "OneWireBus.h"

#include <algorithm>

namespace veldrin::sim {

OneWireBus::OneWireBus(unsigned baud)
    : byteTime_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::nanoseconds(10'000'000'000LL / std::max(baud, 1u)))) {}

OneWireBus::Clock::time_point OneWireBus::startOf(const Waiting& waiting) const {
    return std::max(waiting.earliest, wireFreeAt_ + waiting.gap);
}

void OneWireBus::beginFrames(Clock::time_point now) {
    while (!waiting_.empty()) {
        const Clock::time_point start = startOf(waiting_.front());
        if (start > now) return;
        radioFrameStart_ = start;
        const Bytes& frame = waiting_.front().frame;
        for (std::size_t i = 0; i < frame.size(); ++i)
            wire_.push_back({start + byteTime_ * static_cast<long>(i + 1), frame[i], true});
        wireFreeAt_ = start + byteTime_ * static_cast<long>(frame.size());
        waiting_.pop_front();
    }
}

OneWireBus::Write OneWireBus::controllerWrites(const Bytes& bytes, Clock::time_point now) {
    beginFrames(now);
    Write result;
    if (bytes.empty()) return result;
    // The controller's own bytes still on the wire go first; a radio frame does not hold it up.
    Clock::time_point start = now;
    for (const Slot& slot : wire_)
        if (!slot.fromRadio) start = std::max(start, slot.end);

    // The radio's bytes that the controller's span meets: from the first one still on the wire
    // when the controller begins.
    auto meets = std::find_if(wire_.begin(), wire_.end(),
                              [&](const Slot& slot) { return slot.fromRadio && slot.end > start; });
    std::optional<std::uint8_t> garble;
    if (meets != wire_.end()) {
        result.collided = true;
        result.intoFrame = start - radioFrameStart_;
        collisions_.push_back(result.intoFrame);
        garble = meets->byte;
        // The radio hears the collision and stops: the rest of its frame never comes.
        wire_.erase(std::remove_if(meets, wire_.end(), [](const Slot& slot) { return slot.fromRadio; }),
                    wire_.end());
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::uint8_t byte = bytes[i];
        if (i == 0 && garble) byte &= *garble;
        wire_.push_back({start + byteTime_ * static_cast<long>(i + 1), byte, false});
    }
    // Slots stay in the order they cross the wire.
    std::stable_sort(wire_.begin(), wire_.end(), [](const Slot& a, const Slot& b) { return a.end < b.end; });
    wireFreeAt_ = wire_.back().end;
    return result;
}

void OneWireBus::radioSends(Bytes frame, Clock::time_point earliest, Clock::duration gap) {
    if (frame.empty()) return;
    waiting_.push_back({earliest, gap, std::move(frame)});
}

Bytes OneWireBus::takeDelivered(Clock::time_point now) {
    beginFrames(now);
    Bytes out;
    while (!wire_.empty() && wire_.front().end <= now) {
        out.push_back(wire_.front().byte);
        wire_.pop_front();
    }
    return out;
}

std::optional<OneWireBus::Clock::time_point> OneWireBus::nextEvent() const {
    std::optional<Clock::time_point> next;
    if (!wire_.empty()) next = wire_.front().end;
    if (!waiting_.empty()) {
        const Clock::time_point start = startOf(waiting_.front());
        next = next ? std::min(*next, start) : start;
    }
    return next;
}

}  // namespace veldrin::sim
