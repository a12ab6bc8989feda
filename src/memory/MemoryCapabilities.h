#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "link/RadioModels.h"

namespace veldrin {

// What a memory channel of each model can hold, as far as its radio accepts a record written to it.
struct MemoryCapabilities {
    const char* modelName;
    int banks;        // A..E on the IC-7000, 1 elsewhere
    int lastChannel;  // regular channels 1..99, then the scan edges and call channels
    std::vector<int> callChannels;
    bool secondSide;                                             // frequency and mode B, and split
    bool duplex;                                                 // "Dup-", "Dup+"
    bool dtcs;                                                   // the tone type DTCS and its code
    bool wfm;                                                    // the mode WFM
    std::size_t nameLength;                                      // characters of a name the list keeps
    std::vector<std::pair<std::uint64_t, std::uint64_t>> bands;  // Hz, both ends included

    bool inBands(std::uint64_t hz) const;
};

// The model's entry; a value other than IC746PRO or IC756PROIII counts as the IC-7000.
const MemoryCapabilities& MemoryCapabilitiesOf(RadioModelBit model);

// "30 kHz to 199.999999 MHz and 400 MHz to 470 MHz": the bands in words.
std::string BandsText(const MemoryCapabilities& capabilities);

}  // namespace veldrin
