/*
 * Turns a baud rate into line times at ten bits a character, and from them the waits a probe
 * allows and the time a whole search takes when nothing answers, with a rounded text for the
 * operator.
 */
#include "finder/ProbeTiming.h"

#include <algorithm>

#include "link/LineTiming.h"

namespace veldrin::probe {

namespace {
// FE FE to from 03 FD: the frequency read, the shortest question.
constexpr std::size_t QuestionBytes = 6;
}  // namespace

// Ten million microsecond-bits over the baud, rounded up: 9600 gives 1042 µs. A baud of 0 or less
// gives zero.
std::chrono::microseconds CharTime(int baud) {
    return std::chrono::microseconds(baud > 0 ? (10'000'000 + baud - 1) / baud : 0);
}

std::chrono::microseconds WireTime(std::size_t bytes, int baud) {
    return CharTime(baud) * static_cast<long>(bytes);
}

std::chrono::microseconds QuestionWait(int baud) {
    return WireTime(QuestionBytes, baud) + line::AdapterLatency + line::RadioTurnaround + CharTime(baud);
}

std::chrono::microseconds ByteGap(int baud) { return line::AdapterLatency + 4 * CharTime(baud); }

std::chrono::milliseconds SearchDuration(std::size_t ports, std::size_t addresses,
                                         const std::vector<int>& speeds) {
    std::chrono::microseconds total{0};
    // Each speed's wait times the number of addresses, summed over speeds, times the ports,
    // rounded up to the millisecond.
    for (int baud : speeds) total += QuestionWait(baud) * static_cast<long>(addresses);
    return std::chrono::ceil<std::chrono::milliseconds>(total * static_cast<long>(ports));
}

std::string DurationText(std::chrono::milliseconds duration) {
    // Rounded up to whole seconds, and at least "about 1 s" even for 0 ms. 73,000 ms gives "about
    // 1 min 13 s"; 120,000 ms gives "about 2 min" with no seconds part.
    const long seconds = static_cast<long>(std::chrono::ceil<std::chrono::seconds>(duration).count());
    if (seconds < 60) return "about " + std::to_string(std::max(seconds, 1L)) + " s";
    const long minutes = seconds / 60;
    const long rest = seconds % 60;
    return "about " + std::to_string(minutes) + " min" + (rest ? " " + std::to_string(rest) + " s" : "");
}

}  // namespace veldrin::probe
