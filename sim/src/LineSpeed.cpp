#include "LineSpeed.h"

// termios2 carries the speed as a number (also a custom one); <termios.h> must stay out of this
// file, it declares its own struct termios.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cstdint>

namespace veldrin::sim {

unsigned controllerLineBaud(int ptyFd) {
    // On the master side the terminal calls reach the slave's settings, which the controller set.
    struct termios2 settings {};
    if (ptyFd < 0 || ::ioctl(ptyFd, TCGETS2, &settings) != 0) return 0;
    return settings.c_ospeed;
}

namespace {

// The sender's line as a function of time: idle (1) before and after, each byte as start bit
// (0), eight data bits least significant first and stop bit (1), back to back.
class Waveform {
public:
    Waveform(const Bytes& bytes, unsigned baud) : bytes_(bytes), bitNs_(1'000'000'000.0 / baud) {}

    // Bit slots: slot 0 is idle, byte k takes slots 1 + 10k .. 10 + 10k.
    int level(double ns) const {
        if (ns < 0) return 1;
        const auto slot = static_cast<std::int64_t>(ns / bitNs_);
        return levelOfSlot(slot);
    }
    int levelOfSlot(std::int64_t slot) const {
        if (slot < 1) return 1;
        const std::int64_t index = (slot - 1) / 10;
        if (index >= static_cast<std::int64_t>(bytes_.size())) return 1;
        const int bit = static_cast<int>((slot - 1) % 10);
        if (bit == 0) return 0;  // start bit
        if (bit == 9) return 1;  // stop bit
        return (bytes_[static_cast<std::size_t>(index)] >> (bit - 1)) & 1;
    }
    // The first falling edge at or after `ns` (edges fall only on slot boundaries); negative when
    // the line stays high.
    double nextFallingEdge(double ns) const {
        const std::int64_t last = 1 + 10 * static_cast<std::int64_t>(bytes_.size());
        for (std::int64_t slot = std::max<std::int64_t>(1, static_cast<std::int64_t>(ns / bitNs_));
             slot <= last; ++slot) {
            const double at = static_cast<double>(slot) * bitNs_;
            if (at < ns) continue;
            if (levelOfSlot(slot - 1) == 1 && levelOfSlot(slot) == 0) return at;
        }
        return -1;
    }

private:
    const Bytes& bytes_;
    double bitNs_;
};

}  // namespace

Bytes heardAcrossSpeeds(const Bytes& bytes, unsigned sentBaud, unsigned heardBaud) {
    if (sentBaud == 0 || heardBaud == 0 || sentBaud == heardBaud) return bytes;
    const Waveform line(bytes, sentBaud);
    const double bitNs = 1'000'000'000.0 / heardBaud;
    Bytes heard;
    double from = 0;
    for (;;) {
        const double edge = line.nextFallingEdge(from);
        if (edge < 0) break;
        // A start bit that is high again in its middle was a glitch: look on from there.
        if (line.level(edge + bitNs / 2) != 0) {
            from = edge + bitNs / 2;
            continue;
        }
        std::uint8_t value = 0;
        for (int bit = 0; bit < 8; ++bit)
            value |= static_cast<std::uint8_t>(line.level(edge + bitNs * (1.5 + bit)) << bit);
        const double stop = edge + bitNs * 9.5;
        if (line.level(stop) == 1) heard.push_back(value);
        from = stop;
    }
    return heard;
}

}  // namespace veldrin::sim
