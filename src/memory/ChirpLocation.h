#pragma once

#include <optional>
#include <string>

#include "link/RadioModels.h"

namespace veldrin {

// Where a channel of the list sits in a CHIRP list ("Location").
//
// IC-7000: the 99 channels of each bank follow one another from 0, as CHIRP's own IC-7000 driver
// numbers them: A1 is 0, A99 98, B1 99, E99 494. The channels 100 to 107 of each bank (scan edges,
// and the call channels 106 and 107, C1 and C2) follow from 495: A100 is 495, A107 502, B100 503,
// E107 534.
// IC-746PRO and IC-756PROIII: the location is the channel number (1 to 102, 1 to 101).

// The location of a list label ("A12", "7"); nothing when it names no channel of the model.
std::optional<long long> ChirpLocationOf(const std::string& label, RadioModelBit model);

// The list label of a location; empty when it is no channel of the model.
std::string LabelOfChirpLocation(long long location, RadioModelBit model);

// "0 to 534", "1 to 102": the locations of a model, for messages.
std::string ChirpLocationRange(RadioModelBit model);

}  // namespace veldrin
