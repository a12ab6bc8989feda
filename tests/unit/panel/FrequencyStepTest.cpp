// The step operation every way of tuning on the panel goes through.
#include <gtest/gtest.h>

#include <string>

#include "panel/FrequencyStep.h"

namespace veldrin::test {
namespace {

constexpr auto Up = StepDirection::Up;
constexpr auto Down = StepDirection::Down;

struct StepCase {
    const char* what;
    std::uint64_t hz;
    int power;
    StepDirection direction;
    std::uint64_t expected;
};

class FrequencyStepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(FrequencyStepTable, StepsOneDigitWithCarryAndBorrow) {
    const StepCase& c = GetParam();
    EXPECT_EQ(FrequencyStep(c.hz, c.power, c.direction), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrequencyStepTable,
    ::testing::Values(
        StepCase{"1 Hz up", 14'195'000, 0, Up, 14'195'001},
        StepCase{"1 Hz down", 14'195'001, 0, Down, 14'195'000},
        StepCase{"10 kHz up, 9 carries into 100 kHz", 14'195'000, 4, Up, 14'205'000},
        StepCase{"1 kHz down", 14'195'000, 3, Down, 14'194'000},
        StepCase{"1 kHz down borrows through three digits", 14'000'000, 3, Down, 13'999'000},
        StepCase{"1 Hz up carries through eight digits", 99'999'999, 0, Up, 100'000'000},
        StepCase{"1 Hz down borrows through eight digits", 100'000'000, 0, Down, 99'999'999},
        StepCase{"100 MHz up from 9 wraps to 0, the carry lost", 914'195'000, 8, Up, 14'195'000},
        StepCase{"100 MHz down from 0 wraps to 9, nothing else changes", 14'195'000, 8, Down, 914'195'000},
        StepCase{"top of the display up at 1 Hz gives 0", 999'999'999, 0, Up, 0},
        StepCase{"0 down at 1 Hz gives the top of the display", 0, 0, Down, 999'999'999},
        StepCase{"the 1 GHz digit is not among the nine", 1'214'195'000, 4, Up, 214'205'000},
        StepCase{"a power beyond the display steps nothing", 14'195'000, 9, Up, 14'195'000},
        StepCase{"a negative power steps nothing", 14'195'000, -1, Down, 14'195'000}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FrequencyStep, EveryDigitPositionUpAndDown) {
    // 123 456 789 Hz: each digit of the display in turn, the plain step and the wrap of that digit.
    std::uint64_t place = 1;
    for (int power = 0; power < FrequencyDigitCount; ++power, place *= 10) {
        SCOPED_TRACE("power " + std::to_string(power));
        EXPECT_EQ(FrequencyStep(123'456'789, power, Up), 123'456'789 + place);
        EXPECT_EQ(FrequencyStep(123'456'789, power, Down), 123'456'789 - place);
        // A 9 in this place goes up to 0 and the next digit gains one (but the top digit wraps).
        const std::uint64_t nines = 9 * place;
        EXPECT_EQ(FrequencyStep(nines, power, Up), power == 8 ? 0 : 10 * place);
        // A 0 in this place goes down to 9 and the next digit loses one.
        const std::uint64_t next = power == 8 ? 0 : 10 * place;
        EXPECT_EQ(FrequencyStep(next, power, Down), power == 8 ? 900'000'000 : nines);
    }
}

TEST(FrequencyWithDigit, SetsOneDigitAndNoOther) {
    EXPECT_EQ(FrequencyWithDigit(14'195'000, 7, 7), 74'195'000u);
    EXPECT_EQ(FrequencyWithDigit(14'195'000, 3, 0), 14'190'000u);
    EXPECT_EQ(FrequencyWithDigit(14'195'000, 3, 5), 14'195'000u);
    EXPECT_EQ(FrequencyWithDigit(0, 8, 9), 900'000'000u);
    EXPECT_EQ(FrequencyWithDigit(1'214'195'000, 0, 3), 214'195'003u);
    EXPECT_EQ(FrequencyWithDigit(14'195'000, 9, 1), 14'195'000u);   // beyond the display
    EXPECT_EQ(FrequencyWithDigit(14'195'000, 3, 10), 14'195'000u);  // not a digit
}

TEST(FrequencyDigit, ReadsTheDigitsByPowerOfTen) {
    const int expected[] = {0, 0, 0, 5, 9, 1, 4, 1, 0};
    for (int power = 0; power < FrequencyDigitCount; ++power)
        EXPECT_EQ(FrequencyDigit(14'195'000, power), expected[power]) << power;
    EXPECT_EQ(FrequencyDigit(1'214'195'000, 8), 2);
    EXPECT_EQ(FrequencyDigit(1'214'195'000, 9), 0);  // not a digit of the display
    EXPECT_EQ(ShownPart(1'214'195'000), 214'195'000u);
}

}  // namespace
}  // namespace veldrin::test
