/*
 * Checks conversion between hertz and the radio's packed-decimal frequency data, least significant
 * byte first, and between mode and filter numbers and their data text.
 */
#include <gtest/gtest.h>

#include "link/FrequencyData.h"

namespace veldrin {
namespace {

// At most five bytes are read and fewer give a smaller value, 005019 being 195 000 Hz; zero,
// empty, odd-length or non-decimal data give nothing, and each sampled frequency survives encoding
// and decoding.
TEST(FrequencyData, BcdDataBecomeHertzAndBack) {
    struct Case {
        const char* data;
        std::optional<std::uint64_t> hz;
    } cases[] = {
        {"0050191400", 14'195'000},
        {"0000504501", 145'500'000},
        {"0040070700", 7'074'000},
        {"0000000001", 100'000'000},
        {"9999999999", 9'999'999'999},
        {"0050191400FF", 14'195'000},  // five bytes only
        {"005019", 195'000},
        {"0000000000", std::nullopt},
        {"", std::nullopt},
        {"00501914A0", std::nullopt},  // not packed decimal: an answer to ignore
        {"00501", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrequencyFromData(c.data), c.hz) << c.data;
    }
    EXPECT_EQ(FrequencyData(14'195'000), "0050191400");
    EXPECT_EQ(FrequencyData(7'050'000), "0000050700");
    EXPECT_EQ(TenDigitText(14'195'000), "0014195000");
    for (std::uint64_t hz : {1ULL, 29'999ULL, 470'000'000ULL, 9'999'999'999ULL})
        EXPECT_EQ(FrequencyFromData(FrequencyData(hz)), hz);
}

TEST(FrequencyData, ModeDataGiveModeAndFilterBytes) {
    const auto cw = ModeFromData("0302");
    ASSERT_TRUE(cw);
    EXPECT_EQ(cw->mode, 3);
    EXPECT_EQ(cw->filter, 2);
    const auto single = ModeFromData("05");  // one byte: mode and filter read the same byte
    ASSERT_TRUE(single);
    EXPECT_EQ(single->mode, 5);
    EXPECT_EQ(single->filter, 5);
    EXPECT_FALSE(ModeFromData(""));
    // Each number is written as two decimal digits, mode first.
    EXPECT_EQ(ModeDataText({0, 2}), "0002");
    EXPECT_EQ(ModeDataText({8, 1}), "0801");
}

}  // namespace
}  // namespace veldrin
