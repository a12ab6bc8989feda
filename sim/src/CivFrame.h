#pragma once

#include <cstdint>
#include <optional>

#include "Bytes.h"

namespace veldrin::sim {

constexpr std::uint8_t kPreamble = 0xFE;
constexpr std::uint8_t kEndOfMessage = 0xFD;
constexpr std::uint8_t kJam = 0xFC;  // a collision on the bus: the frame in progress is void
constexpr std::uint8_t kOk = 0xFB;
constexpr std::uint8_t kNg = 0xFA;

// One CI-V frame between the preamble and the end byte.
struct CivFrame {
    std::uint8_t to = 0;
    std::uint8_t from = 0;
    Bytes body;  // command number, sub-command and data
};

// FE FE to from body... FD
Bytes encodeFrame(std::uint8_t to, std::uint8_t from, const Bytes& body);

// Assembles frames from the byte stream of the bus, byte by byte, the way a radio listens:
// anything before a preamble is noise, a new preamble inside a frame starts over,
// a jam code or an overlong frame throws the frame away.
class FrameParser {
public:
    // Returns a frame when `b` completed one.
    std::optional<CivFrame> feed(std::uint8_t b);

    static constexpr std::size_t kMaxFrameBytes = 128;

private:
    enum class State { Idle, OnePreamble, InFrame, Discarding };
    State state_ = State::Idle;
    Bytes buffer_;  // to, from, body
};

}  // namespace veldrin::sim
