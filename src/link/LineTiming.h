#pragma once

#include <chrono>
#include <cstddef>

namespace veldrin::line {

using namespace std::chrono_literals;

// One character at 4800 baud: start bit, eight data bits and stop bit.
inline constexpr std::chrono::microseconds CharTime{10'000'000 / 4800};

inline constexpr std::chrono::microseconds WireTime(std::size_t bytes) {
    return CharTime * static_cast<long>(bytes);
}

// A USB serial adapter holds received bytes back until its latency timer runs out: 16 ms on an
// FTDI chip by default, somewhat more on some others. Everything we wait for on the line may
// arrive this much later than it was on the wire; 20 ms also leaves room for the scheduler.
inline constexpr std::chrono::microseconds AdapterLatency = 20ms;

// How long a radio may take after a command's last byte before its answer begins. Icom radios
// answer within a few milliseconds, memory commands within some tens.
inline constexpr std::chrono::microseconds RadioTurnaround = 80ms;

// Once a frame has begun, its bytes follow each other at the line's speed; a pause this long
// (the adapter's latency and a few characters) means the rest is not coming: the frame was cut.
inline constexpr std::chrono::microseconds ByteGap = AdapterLatency + 4 * CharTime;

// A line is quiet when nothing has arrived for this long: a collision's debris has passed and
// nobody has begun to send again.
inline constexpr std::chrono::microseconds QuietLine = ByteGap;

// The longest we wait for the end of a radio frame that has begun before we may write: a frame
// of the greatest length at the line's speed, and the adapter's latency.
inline constexpr std::chrono::microseconds FrameEndWait = WireTime(96 + 6) + AdapterLatency;

// How long we wait for the line to fall quiet after a collision before trying anyway.
inline constexpr std::chrono::microseconds QuietLineLimit = 500ms;

// However busy the line, one transaction never waits longer than this for its answer: a radio
// in transceive mode that reports without pause must not hold the link for ever.
inline constexpr std::chrono::microseconds TransactionLimit = 1s;

// How often a frame is written when its echo comes back garbled by another station's bytes.
inline constexpr int CollisionTries = 3;

}  // namespace veldrin::line
