#include "panel/FrequencyStep.h"

namespace veldrin {

namespace {
// 10^power for the powers of the display.
std::uint64_t PowerOfTen(int power) {
    std::uint64_t value = 1;
    for (int k = 0; k < power; ++k) value *= 10;
    return value;
}

constexpr std::uint64_t DisplayRange = 1'000'000'000;  // 10^FrequencyDigitCount
}  // namespace

int FrequencyDigit(std::uint64_t hz, int power) {
    if (!IsFrequencyDigit(power)) return 0;
    return static_cast<int>(hz / PowerOfTen(power) % 10);
}

std::uint64_t ShownPart(std::uint64_t hz) { return hz % DisplayRange; }

std::uint64_t FrequencyStep(std::uint64_t hz, int power, StepDirection direction) {
    const std::uint64_t shown = ShownPart(hz);
    if (!IsFrequencyDigit(power)) return shown;
    // Carry and borrow through the nine digits, the carry out of the top one lost: counting
    // modulo 10^9.
    const std::uint64_t step = PowerOfTen(power);
    if (direction == StepDirection::Up) return (shown + step) % DisplayRange;
    return (shown + DisplayRange - step) % DisplayRange;
}

std::uint64_t FrequencyWithDigit(std::uint64_t hz, int power, int digit) {
    const std::uint64_t shown = ShownPart(hz);
    if (!IsFrequencyDigit(power) || digit < 0 || digit > 9) return shown;
    const std::uint64_t place = PowerOfTen(power);
    return shown - static_cast<std::uint64_t>(FrequencyDigit(shown, power)) * place +
           static_cast<std::uint64_t>(digit) * place;
}

}  // namespace veldrin
