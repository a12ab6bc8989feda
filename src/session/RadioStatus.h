#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "link/CivCommand.h"
#include "link/FrequencyData.h"

namespace veldrin {

// The five levels of the panel's sliders, in slider order (slider k is level k).
enum class Level { AfGain, Squelch, RfPower, RfGain, Brightness };
inline constexpr int LevelCount = 5;

// The receive functions the radio switches on and off.
enum class RadioFunction { NoiseBlanker, NoiseReduction, AutoNotch, ManualNotch1, ManualNotch2 };
inline constexpr int FunctionCount = 5;

// VFO or memory mode as the operator last chose it (the radio does not report it).
enum class VfoMemMode { VfoA, VfoB, Main, Sub, Memory };

// A memory channel: bank 1..5 (A..E) on the IC-7000, 1 elsewhere; channel 1..99, or a call
// channel's number (1 or 2, `call` set).
struct MemoryChannel {
    int bank = 1;
    int channel = 1;
    bool call = false;
    bool operator==(const MemoryChannel&) const = default;
};

// What the radio last said, typed. Empty optionals mean "not reported yet".
struct RadioStatus {
    std::optional<std::uint64_t> frequencyHz;
    std::optional<ModeData> mode;
    int SmeterRaw = 0;                                  // 0..255, the last S-meter reply
    int SmeterLevel = 0;                                // 0..15 (S1..S9+60), the S-meter history's sample
    std::array<std::optional<int>, LevelCount> levels;  // 0..255
    Bytes RfPowerData;  // the RF power reply's data as sent; a tune restores it
    bool Transmitting = false;
    bool squelchOpen = false;
    std::array<std::optional<bool>, FunctionCount> functions;
    std::optional<int> preamp;  // 0 off, 1 first stage, 2 second stage
    bool DialLocked = false;
    // The level popup's query (empty until it first opens) and the data of its last answer.
    CivCommand SlideQueryCommand;
    std::string SlideReplyData;
    std::optional<VfoMemMode> vfoMem;
    std::optional<MemoryChannel> memoryChannel;

    std::optional<int> level(Level which) const { return levels[static_cast<std::size_t>(which)]; }
    std::optional<bool> function(RadioFunction which) const {
        return functions[static_cast<std::size_t>(which)];
    }
};

// The mode byte of the last mode data as two hex digits ("03"); empty before the first report.
std::string ModeCode(const RadioStatus& status);

}  // namespace veldrin
