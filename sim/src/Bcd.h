#pragma once

#include <cstdint>
#include <optional>

#include "Bytes.h"

namespace veldrin::sim {

// CI-V numbers are packed decimal. Frequencies travel least significant byte first,
// levels, channel numbers and tones most significant byte first.

// Five bytes, least significant first: 14 195 000 Hz -> 00 50 19 14 00.
Bytes frequencyToBcd(std::uint64_t hz, std::size_t byteCount = 5);
// Nothing when a nibble is not a decimal digit.
std::optional<std::uint64_t> frequencyFromBcd(const std::uint8_t* data, std::size_t byteCount);

// Most significant byte first: 128 in two bytes -> 01 28.
Bytes numberToBcd(unsigned value, std::size_t byteCount);
std::optional<unsigned> numberFromBcd(const std::uint8_t* data, std::size_t byteCount);

}  // namespace veldrin::sim
