#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldrin::sim {

using Bytes = std::vector<std::uint8_t>;

// "FE FE 70 00 03 FD" style, upper case, one blank between bytes (logs and messages).
std::string toSpacedHex(const Bytes& bytes);
// "FEFE700003FD" style, upper case (memory store text).
std::string toHex(const Bytes& bytes);
// Reads pairs of hex digits; blanks are skipped. Nothing on an odd count or a stray character.
std::optional<Bytes> fromHex(std::string_view text);

}  // namespace veldrin::sim
