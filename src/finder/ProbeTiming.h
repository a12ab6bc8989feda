#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace veldrin::probe {

// One character at `baud`: start bit, eight data bits, stop bit.
std::chrono::microseconds CharTime(int baud);

// The bytes' time on the line at `baud`.
std::chrono::microseconds WireTime(std::size_t bytes, int baud);

// How long one question waits when nothing answers it: its own wire time (the echo), the USB
// adapter's latency, the radio's turnaround and the first character of an answer. An answer that
// has begun by then is read to its end.
std::chrono::microseconds QuestionWait(int baud);

// Once a frame has begun at `baud`, a pause this long means the rest is not coming.
std::chrono::microseconds ByteGap(int baud);

// The time of asking `addresses` addresses at each of `speeds` on `ports` ports, nobody answering.
std::chrono::milliseconds SearchDuration(std::size_t ports, std::size_t addresses,
                                         const std::vector<int>& speeds);

// "about 3 s", "about 1 min 13 s": for the operator, rounded up to the second.
std::string DurationText(std::chrono::milliseconds duration);

}  // namespace veldrin::probe
