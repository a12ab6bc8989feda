#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "Bytes.h"
#include "MemoryStore.h"

namespace veldrin::sim {

// Frequency, mode and filter of a VFO or of the memory channel on the air.
struct Tuning {
    std::uint64_t frequency = 14'195'000;
    std::uint8_t mode = 0x01;    // 00 LSB .. 08 RTTY-R
    std::uint8_t filter = 0x01;  // 01..03
    bool operator==(const Tuning&) const = default;
};

enum class Vfo { A = 0, B = 1 };  // MAIN and SUB on the IC-756PROIII

// Everything the radio remembers between two commands.
struct RadioState {
    Tuning vfo[2];
    Vfo activeVfo = Vfo::A;
    bool memoryMode = false;
    ChannelAddress channel;  // the selected memory channel
    Tuning memoryTuning;     // what the selected channel put on the air
    bool split = false;
    std::uint8_t dataMode = 0x00;  // 1A 06: 00 off, 01 on

    std::map<std::uint8_t, unsigned> levels;               // 14 xx: 0..255
    std::map<std::uint8_t, std::uint8_t> functions;        // 16 xx: 00, 01 (02 for preamp 2, AGC...)
    std::map<unsigned, Bytes> setModeItems;                // 1A 05 item -> value bytes
    std::map<std::pair<int, int>, unsigned> filterWidths;  // (mode class, filter) -> 1A 03 index

    bool transmitting = false;
    std::uint8_t tuner = 0x00;  // 1C 01
    unsigned attenuator = 0;    // 11, dB
    std::uint8_t scan = 0x00;   // 0E sub-command of the running scan, 00 when stopped
    unsigned smeter = 0;        // 15 02
    bool squelchOpen = false;   // 15 01

    const Tuning& onAir() const { return memoryMode ? memoryTuning : vfo[static_cast<int>(activeVfo)]; }
    Tuning& onAir() { return memoryMode ? memoryTuning : vfo[static_cast<int>(activeVfo)]; }
};

}  // namespace veldrin::sim
