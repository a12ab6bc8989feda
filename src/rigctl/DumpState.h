#pragma once

#include <string>

#include "link/RadioModels.h"

namespace veldrin {

// How long a client should wait for an answer, in ms; it is told so in the dump. A request that
// needs the radio may wait behind a poll and another client's request.
inline constexpr int ClientTimeoutMs = 2000;

// Hamlib's model number of the radio (3060 IC-7000, 3046 IC-746PRO, 3057 IC-756PROIII).
int HamlibModelNumber(RadioModelBit model);

// The answer to "\dump_state" in the form Hamlib's NET rigctl client (Hamlib 4.5) reads: protocol
// version, model, ITU region, ranges, tuning steps, filters, limits, preamplifier and attenuator
// steps, the functions and levels offered, then "key=value" lines up to "done". `version` is this
// server's name and version.
std::string DumpStateText(RadioModelBit model, const std::string& version);

}  // namespace veldrin
