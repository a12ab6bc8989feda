#include "OneWireBus.h"

#include <algorithm>

namespace veldrin::sim {

OneWireBus::OneWireBus(unsigned baud)
    : byteTime_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::nanoseconds(10'000'000'000LL / std::max(baud, 1u)))) {}

OneWireBus::Clock::time_point OneWireBus::startOf(const Waiting& waiting) const {
    return std::max(waiting.earliest, wireFreeAt_ + waiting.gap);
}

std::deque<OneWireBus::Waiting>::const_iterator OneWireBus::nextToBegin() const {
    // The one that can begin first; of those that can begin at once, the one queued first. A
    // late answer does not hold up the answers queued after it.
    auto next = waiting_.begin();
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
        if (startOf(*it) < startOf(*next)) next = it;
    return next;
}

void OneWireBus::beginFrames(Clock::time_point now) {
    while (!waiting_.empty()) {
        const auto next = nextToBegin();
        const Clock::time_point start = startOf(*next);
        if (start > now) return;
        radioFrameStart_ = start;
        const Bytes& frame = next->frame;
        for (std::size_t i = 0; i < frame.size(); ++i)
            wire_.push_back({start + byteTime_ * static_cast<long>(i + 1), frame[i], true});
        wireFreeAt_ = start + byteTime_ * static_cast<long>(frame.size());
        waiting_.erase(next);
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

    std::vector<Slot> ours;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ours.push_back({start + byteTime_ * static_cast<long>(i + 1), bytes[i], false});

    // The radio's bytes still on the wire when the controller begins meet the controller's, one
    // against one. Each pair puts both values on the wire at once: the wire carries what the two
    // make together. The radio reads its own bytes back: at the first one it does not find, it
    // stops its frame. Bytes that happen to agree garble nothing.
    auto radio = std::find_if(wire_.begin(), wire_.end(),
                              [&](const Slot& slot) { return slot.fromRadio && slot.end > start; });
    if (radio != wire_.end()) {
        result.collided = true;
        result.intoFrame = start - radioFrameStart_;
        collisions_.push_back(result.intoFrame);
        bool radioSending = true;
        for (Slot& mine : ours) {
            if (!radioSending || radio == wire_.end() || !radio->fromRadio) break;
            const std::uint8_t onWire = mine.byte & radio->byte;
            if (onWire != mine.byte) result.garbled = true;
            radioSending = onWire == radio->byte;
            mine.byte = onWire;
            radio = wire_.erase(radio);  // one byte on the wire for both
        }
        if (!radioSending) {
            wire_.erase(std::remove_if(radio, wire_.end(), [](const Slot& slot) { return slot.fromRadio; }),
                        wire_.end());
        }
    }
    wire_.insert(wire_.end(), ours.begin(), ours.end());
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
        const Clock::time_point start = startOf(*nextToBegin());
        next = next ? std::min(*next, start) : start;
    }
    return next;
}

}  // namespace veldrin::sim
