/*
 * Encodes CI-V frames, cuts the line's bytes into frames one byte at a time, and converts bytes to
 * and from hex text. FrameAssembler keeps its progress in state_ and the bytes after the preambles
 * in pending_. drop() is the one way out of a broken frame: it adds that frame's bytes to noise_
 * and returns to Idle.
 */
#include "link/CivFrame.h"

namespace veldrin {

Bytes CivFrame::encode() const {
    Bytes bytes;
    // Two preambles, the two addresses and FD are the five bytes besides the body.
    bytes.reserve(body.size() + 5);
    for (std::uint8_t b : {civ::Preamble, civ::Preamble, to, from}) bytes.push_back(b);
    for (std::uint8_t b : body) bytes.push_back(b);
    bytes.push_back(civ::End);
    return bytes;
}

void FrameAssembler::drop(std::size_t count) {
    noise_ += count;
    pending_.clear();
    state_ = State::Idle;
}

void FrameAssembler::reset() {
    switch (state_) {
        case State::Idle:
            break;
        case State::OnePreamble:
            // Counts the preambles and collected bytes of an unfinished frame: in Body with to,
            // from and one command byte, 5 is added.
            drop(1);
            break;
        case State::Preambles:
            drop(2);
            break;
        case State::Body:
            drop(2 + pending_.size());
            break;
    }
}

std::optional<CivFrame> FrameAssembler::feed(std::uint8_t byte) {
    switch (state_) {
        case State::Idle:
            if (byte == civ::Preamble)
                state_ = State::OnePreamble;
            else
                ++noise_;
            return std::nullopt;
        case State::OnePreamble:
            if (byte == civ::Preamble) {
                state_ = State::Preambles;
            } else {
                // The lone FE and this byte are noise; this byte is not read again as a possible
                // preamble.
                drop(2);
            }
            return std::nullopt;
        case State::Preambles:
            if (byte == civ::Preamble) return std::nullopt;  // a radio may send more than two
            if (byte == civ::End || byte == civ::Jam) {
                // FE FE directly followed by FD or FC is an empty frame: the two preambles and
                // that byte count as noise.
                drop(3);
                return std::nullopt;
            }
            pending_.push_back(byte);
            state_ = State::Body;
            return std::nullopt;
        case State::Body:
            break;
    }
    if (byte == civ::Preamble) {
        // No data byte is FE: the frame before was cut off and a new one begins.
        drop(2 + pending_.size());
        state_ = State::OnePreamble;
        return std::nullopt;
    }
    if (byte == civ::Jam) {
        drop(3 + pending_.size());
        return std::nullopt;
    }
    if (byte != civ::End) {
        pending_.push_back(byte);
        // Past MaxFrameLength the frame is dropped. Its remaining bytes, up to its FD, are then
        // counted one by one as noise from Idle.
        if (pending_.size() > civ::MaxFrameLength) drop(2 + pending_.size());
        return std::nullopt;
    }
    if (pending_.size() < 3) {  // to, from and at least a command
        // FE FE E0 FD, for instance, adds 4 to the noise.
        drop(3 + pending_.size());
        return std::nullopt;
    }
    CivFrame frame{pending_[0], pending_[1], Bytes(pending_.begin() + 2, pending_.end())};
    pending_.clear();
    state_ = State::Idle;
    return frame;
}

std::string ToHex(const Bytes& bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High nibble first: 0x1A gives "1A".
        hex += Digits[b >> 4];
        hex += Digits[b & 0x0F];
    }
    return hex;
}

std::optional<Bytes> FromHex(const std::string& hex) {
    auto value = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // Lower case is taken too: "1a0f" gives {0x1A, 0x0F}.
    if (hex.size() % 2 != 0) return std::nullopt;
    Bytes bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = value(hex[i]);
        const int low = value(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

}  // namespace veldrin
