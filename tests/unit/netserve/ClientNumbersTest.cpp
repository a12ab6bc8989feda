// Numbers in network clients' requests: decimal as the clients write them, nothing else.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "netserve/ClientNumbers.h"

namespace veldrin {
namespace {

TEST(ClientNumbers, DecimalNumbersAsClientsWriteThemAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"14195000", 14195000.0},
        {"7074000.000000", 7074000.0},  // Hamlib's and fldigi's %f
        {"0.5", 0.5},
        {"-1", -1.0},
        {"007", 7.0},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 7074000", std::nullopt},
        {"7074000 ", std::nullopt},
        {"+7074000", std::nullopt},
        {"7074000.", std::nullopt},
        {".5", std::nullopt},
        {"7,074", std::nullopt},  // a locale's decimal comma
        {"1e9", std::nullopt},
        {"0x1p20", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"7074000\n", std::nullopt},
        {"1.2.3", std::nullopt},
        {"--5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DecimalNumber(c.text), c.value) << '"' << c.text << '"';

    // Longer texts are no number before any conversion, however they look.
    const std::string longest(MaxNumberText, '9');
    EXPECT_TRUE(DecimalNumber(longest).has_value());
    EXPECT_FALSE(DecimalNumber(longest + "9").has_value());
}

TEST(ClientNumbers, TheLocalesDecimalSeparatorChangesNothing) {
    // A desktop in a locale with a decimal comma: the point still counts, the comma never.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");
    EXPECT_EQ(DecimalNumber("7074000.500000"), 7074000.5);
    EXPECT_EQ(DecimalNumber("7074000,500000"), std::nullopt);
    std::setlocale(LC_NUMERIC, before.c_str());
    if (!switched) GTEST_SKIP() << "no German locale installed; the point was read in the C locale";
}

TEST(ClientNumbers, WholeNumbersWithinTheirRange) {
    struct Case {
        const char* text;
        long long lowest, highest;
        std::optional<long long> value;
    };
    const long long most = std::numeric_limits<long long>::max();
    const Case cases[] = {
        {"0", 0, 3, 0},
        {"3", 0, 3, 3},
        {"4", 0, 3, std::nullopt},
        {"-1", -1, 1'000'000, -1},
        {"-2", -1, 1'000'000, std::nullopt},
        {"2400", -1, 1'000'000, 2400},
        {"1.0", 0, 3, std::nullopt},
        {" 1", 0, 3, std::nullopt},
        {"+1", 0, 3, std::nullopt},
        {"1x", 0, 3, std::nullopt},
        {"", 0, 3, std::nullopt},
        {"-", 0, 3, std::nullopt},
        {"99999999999999999999", 0, most, std::nullopt},  // beyond any whole number type
        {"9223372036854775807", 0, most, most},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeNumberIn(c.text, c.lowest, c.highest), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace veldrin
