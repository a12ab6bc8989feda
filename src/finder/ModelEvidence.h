#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/CivFrame.h"

namespace veldrin {

// What a radio that answered said about itself.
struct ModelEvidence {
    std::uint8_t address = 0;                        // where it answered
    std::optional<std::uint64_t> frequencyHz;        // its "03" answer
    std::optional<std::uint8_t> transceiverId;       // its "19 00" answer
    std::optional<std::uint64_t> highestBandEdgeHz;  // the upper edge of its "02" answer
};

// The data of the answers, each nothing when the answer is missing, refused or not understood.
std::optional<std::uint64_t> FrequencyOfAnswer(const CivFrame& answer);        // 03 + 5 BCD bytes
std::optional<std::uint8_t> TransceiverIdOfAnswer(const CivFrame& answer);     // 19 00 + the code
std::optional<std::uint64_t> HighestBandEdgeOfAnswer(const CivFrame& answer);  // 02 + low 2D high

// The models the radio can be, in the order of the model list: one when the answers tell it,
// several when two or more could have answered alike (the operator then chooses), never none.
//
// Facts first: a model that cannot tune the frequency it reports, or whose range ends below the
// band edge it names, is out. Of those left, the model whose code the transceiver-ID answer gives
// is the one; else the model whose factory address it answered at; else all that are left.
std::vector<std::string> PossibleModels(const ModelEvidence& evidence);

}  // namespace veldrin
