#pragma once

#include <cstdint>

namespace veldrin {

// The frequency display's nine digits, counted by power of ten: digit 0 is the 1 Hz digit, digit
// 8 the 100 MHz digit. Every digit of the panel is numbered this way; only the pictures on the
// window are numbered from the left (FrequencyView).
inline constexpr int FrequencyDigitCount = 9;

inline constexpr bool IsFrequencyDigit(int power) { return power >= 0 && power < FrequencyDigitCount; }

// The digit of 10^power in `hz` (0..9); 0 for a power outside the display.
int FrequencyDigit(std::uint64_t hz, int power);

// What the nine digits show of `hz`: the 1 GHz digit and above are not among them.
std::uint64_t ShownPart(std::uint64_t hz);

enum class StepDirection { Up, Down };

// The frequency after stepping the digit of 10^power by one: 9 goes up to 0 and carries into the
// next digit, 0 goes down to 9 and borrows from it. The 100 MHz digit wraps without a carry, so
// the result always fits the nine digits (999 999 999 Hz up at 1 Hz gives 0). The 1 GHz digit of
// `hz` is dropped. A power outside the display leaves the shown part unchanged.
std::uint64_t FrequencyStep(std::uint64_t hz, int power, StepDirection direction);

// The frequency with the digit of 10^power set to `digit` (0..9), no other digit changed; the 1
// GHz digit of `hz` is dropped as by FrequencyStep.
std::uint64_t FrequencyWithDigit(std::uint64_t hz, int power, int digit);

}  // namespace veldrin
