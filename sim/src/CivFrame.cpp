#include "CivFrame.h"

namespace veldrin::sim {

Bytes encodeFrame(std::uint8_t to, std::uint8_t from, const Bytes& body) {
    Bytes out;
    out.reserve(body.size() + 5);
    out.push_back(kPreamble);
    out.push_back(kPreamble);
    out.push_back(to);
    out.push_back(from);
    for (std::uint8_t b : body) out.push_back(b);
    out.push_back(kEndOfMessage);
    return out;
}

std::optional<CivFrame> FrameParser::feed(std::uint8_t b) {
    switch (state_) {
        case State::Idle:
        case State::Discarding:
            if (b == kPreamble) state_ = State::OnePreamble;
            return std::nullopt;
        case State::OnePreamble:
            if (b == kPreamble) {
                state_ = State::InFrame;
                buffer_.clear();
            } else {
                state_ = State::Idle;
            }
            return std::nullopt;
        case State::InFrame:
            break;
    }

    if (b == kPreamble) {
        // Extra preamble bytes before the address are allowed (some controllers send
        // long preambles to wake a radio); inside a frame a preamble starts a new one.
        if (!buffer_.empty()) state_ = State::OnePreamble;
        return std::nullopt;
    }
    if (b == kJam) {
        state_ = State::Idle;
        return std::nullopt;
    }
    if (b == kEndOfMessage) {
        state_ = State::Idle;
        if (buffer_.size() < 2) return std::nullopt;  // no room for the two addresses
        CivFrame frame;
        frame.to = buffer_[0];
        frame.from = buffer_[1];
        frame.body.assign(buffer_.begin() + 2, buffer_.end());
        return frame;
    }
    if (buffer_.size() >= kMaxFrameBytes) {
        state_ = State::Discarding;
        return std::nullopt;
    }
    buffer_.push_back(b);
    return std::nullopt;
}

}  // namespace veldrin::sim
