#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace veldrin {

// Numbers in the text of network clients' requests, read strictly: decimal as the clients write
// them ("7074000", "7074000.000000", "-1"), without spaces, signs other than a leading minus,
// exponents, hexadecimal, infinities or the locale's decimal comma. Anything else is no number.

// The longest number text taken.
inline constexpr std::size_t MaxNumberText = 32;

// A decimal number: an optional minus, digits, and optionally a point followed by digits; at most
// MaxNumberText characters, so its size is bounded before it is converted.
std::optional<double> DecimalNumber(std::string_view text);

// A whole decimal number (an optional minus and digits) from `lowest` to `highest`.
std::optional<long long> WholeNumberIn(std::string_view text, long long lowest, long long highest);

}  // namespace veldrin
