#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veldrin::sim {

enum class Model { IC7000, IC746PRO, IC756PROIII };

// What sets the three radios apart, as far as the CI-V bus shows it.
struct ModelInfo {
    Model model;
    std::string name;               // "IC-7000"
    std::uint8_t defaultAddress;    // factory CI-V address
    int banks;                      // memory banks (1 where the radio has none)
    int regularChannels;            // 1..99
    std::vector<int> callChannels;  // channel numbers of the call channels ("08 01 06")
    int lastChannel;                // highest channel number "1A 00" accepts (scan edges, call)
    std::size_t memoryDataBytes;    // length of a memory record's data
    bool hasWfm;
    bool hasVfoAB;                          // 07 00 / 07 01 / 07 A0
    bool hasMainSub;                        // 07 D0 / 07 D1 / 07 B1
    bool hasDialLock;                       // 16 50
    bool hasNotch2;                         // 16 51, 14 1A
    bool hasNbLevelCommand;                 // 14 12
    bool hasDataMode;                       // 1A 06
    int preampStages;                       // 16 02 accepts 00..stages
    std::size_t setModeItemBytes;           // 1A 05: item number length (2 on the IC-7000)
    unsigned transceiveItem;                // 1A 05 item that switches transceive reports
    std::vector<unsigned> attenuatorSteps;  // 11: accepted values (dB, BCD)
    std::vector<std::pair<std::uint64_t, std::uint64_t>> bands;  // tunable ranges, Hz, inclusive
    std::uint64_t startFrequency;
};

const ModelInfo& modelInfo(Model model);
// Accepts "IC-7000", "ic7000", "7000" and the like.
std::optional<Model> modelFromName(std::string_view name);
std::vector<std::string> modelNames();
bool frequencyInBands(const ModelInfo& info, std::uint64_t hz);

}  // namespace veldrin::sim
