// Every reader of a stored setting that turns its text into a number, fed texts no control ever
// stores: huge, negative, not-a-number, exponent and garbage. Each must give a value in its range
// (the sanitizer build also sees that no conversion overflows on the way).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "control/ClockText.h"
#include "panel/SoftwareTune.h"
#include "platform/PortName.h"
#include "rigctl/RigctlSetup.h"
#include "settings/ProgramSettings.h"
#include "settings/SetupRules.h"

namespace veldrin {
namespace {

std::vector<std::string> HostileTexts() {
    std::vector<std::string> texts = {
        "1687225841%",
        "1687225841",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "4294967296",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775809",
        "99999999999999999999999999999999",
        "-1",
        "-0",
        "+7",
        "+-1",
        "-",
        "+",
        "0",
        "00",
        "100%",
        "101",
        "255",
        "256",
        "-5%",
        "NaN",
        "nan",
        "-nan",
        "inf",
        "-inf",
        "Infinity",
        "1e308",
        "1e309",
        "-1e309",
        "9.9e999",
        "1.7976931348623157e308",
        "0x10",
        "0x7fffffff",
        "1,5",
        "1.5",
        "12abc",
        "abc",
        "",
        " ",
        "\t5",
        " 42 ",
        "\xff\xfe\xfd",
        std::string("5\0"
                    "9",
                    3),
        "٣",
        "½",
        "1e-400",
        "0.000000000000000000000000000001",
        "24",
        "-24",
        "23.99",
        "-12.5",
        "13.75",
        std::string(10000, '9'),
        "-" + std::string(400, '9'),
        std::string(400, '9') + ".5",
        "0." + std::string(400, '9'),
    };
    return texts;
}

bool IsClockText(const std::string& text) {
    return text.size() == 5 && text[2] == ':' && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[1])) &&
           std::isdigit(static_cast<unsigned char>(text[3])) &&
           std::isdigit(static_cast<unsigned char>(text[4])) && text.substr(0, 2) < "24" &&
           text.substr(3, 2) < "60";
}

TEST(SettingsReaders, EveryNumberIsRangeCheckedWhateverTheStoredText) {
    const LocalDateTime noon{2024, 6, 1, 12, 0, 0};
    for (const std::string& text : HostileTexts()) {
        SCOPED_TRACE("stored \"" + text.substr(0, 40) + "\"");

        const int number = LeadingNumber(text);  // check boxes, "Reset", "Reconnect"
        EXPECT_GE(number, -INT_MAX);
        const int perBank = ChannelsPerBank(text);  // "MaxMem"
        EXPECT_GE(perBank, 1);
        EXPECT_LE(perBank, 99);
        const int step = TuneStepFromSetting(text);  // "Step"
        EXPECT_GE(step, 1);
        EXPECT_LE(step, 4);
        EXPECT_FALSE(StepCaptionFor(step).empty());

        // "TunePower": the percentage start-up keeps, and the level a tune sends.
        const std::string percent = TunePowerPercentFrom(text);
        const int percentValue = LeadingNumber(percent);
        EXPECT_GE(percentValue, 1);
        EXPECT_LE(percentValue, 99);
        EXPECT_EQ(std::to_string(percentValue), percent);
        for (const std::string& level : {percent, text}) {
            const int tune = TuneLevel(level);
            EXPECT_GE(tune, 0);
            EXPECT_LE(tune, 255);
        }

        // "UTC": a finite offset, and a clock that still reads as a time of day.
        EXPECT_TRUE(std::isfinite(UtcOffsetHours(text)));
        EXPECT_TRUE(IsClockText(UtcClockText(noon, text))) << UtcClockText(noon, text);

        // "RigctldPort" and "CommPort".
        const int port = StoredRigctldPort(text);
        EXPECT_GE(port, 1);
        EXPECT_LE(port, 65535);
        EXPECT_NO_THROW(ResolvePortName(text));

        // "TxAdr" and "MaxMem" as the setup panel cleans them.
        EXPECT_LE(CleanAddressText(text).size(), 2u);
        EXPECT_LE(CleanMaxMemText(text).size(), 2u);
    }
}

TEST(SettingsReaders, ATunePowerOutsideZeroToHundredPercentTunesAtTheDefaultTenPercent) {
    // 1687225841 x 2.55 does not fit an int: it must never be converted.
    EXPECT_EQ(TuneLevel("1687225841%"), 26);
    EXPECT_EQ(TuneLevel("2147483647"), 26);
    EXPECT_EQ(TuneLevel("-40"), 26);
    EXPECT_EQ(TuneLevel("101"), 26);
    EXPECT_EQ(TuneLevel("100"), 255);
    EXPECT_EQ(TuneLevel("0"), 0);
    EXPECT_EQ(TuneLevel("abc"), 0);  // no number at all reads as 0, as every option does
}

TEST(SettingsReaders, TheStoredTunePowerGivesAPercentageOfItsFirstTwoCharacters) {
    const struct {
        const char* stored;
        const char* percent;
    } cases[] = {{"75%", "75"}, {"10%", "10"}, {"5%", "5"},  {"1687225841%", "16"}, {"", "10"},
                 {"-5%", "10"}, {"ab", "10"},  {"00", "10"}, {"0%", "10"},          {" 5", "10"}};
    for (const auto& c : cases) EXPECT_EQ(TunePowerPercentFrom(c.stored), c.percent) << c.stored;
}

}  // namespace
}  // namespace veldrin
