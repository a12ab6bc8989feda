#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "Bytes.h"

namespace veldrin::sim {

// What can go wrong with the radio, switched on for tests and demonstrations.
enum class Fault {
    None,
    Silent,     // the radio answers nothing (the bus still echoes)
    Garbage,    // random bytes on the line before every answer
    CutFrames,  // every answer loses its end: at least the closing FD is missing
    Refuse,     // every command is refused with FA and not carried out
};

std::optional<Fault> faultFromName(std::string_view name);  // "none", "silent", "garbage", "cut", "refuse"
std::string faultName(Fault fault);

// Spoils one answer frame of the radio as `fault` says (Refuse is handled before a command runs).
Bytes applyFault(Fault fault, const Bytes& frame, std::mt19937& random);

}  // namespace veldrin::sim
