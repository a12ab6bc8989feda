/*
 * Checks that frequency and mode replies, sent through the real dispatch, update the session
 * status and the frequency display. The display has nine digit positions and hides leading zeros
 * unless ShowLeadingZeros is set. The recording view logs every picture change, so the tests can
 * see that only changed positions are redrawn. They also check that an edited leading digit gets
 * its picture while its position stays hidden.
 */
#include <gtest/gtest.h>

#include "unit/panel/PanelFixture.h"

namespace veldrin::test {
namespace {

using FrequencyDisplayTest = PanelFixture;

// The reply data are digit pairs, lowest pair first. 0050191400 is 00 50 19 14 00, which reads
// back as 14 195 000 Hz and shows as -14195000, since position 0 holds a leading zero.
TEST_F(FrequencyDisplayTest, RepliesShowTheirDigitsAndBlankLeadingZeros) {
    struct Case {
        const char* data;
        std::uint64_t hz;
        const char* shown;  // '-' marks a hidden position
    } cases[] = {
        {"0000504501", 145'500'000, "145500000"}, {"0040070700", 7'074'000, "--7074000"},
        {"0050470000", 475'000, "---475000"},     {"0000050000", 50'000, "----50000"},
        {"0050191400", 14'195'000, "-14195000"},
    };
    for (const Case& c : cases) {
        frequencyReply(c.data);
        EXPECT_EQ(session.status().frequencyHz, c.hz) << c.data;
        EXPECT_EQ(frequency.shownFrequency(), c.hz) << c.data;
        EXPECT_EQ(frequencyView.shown(), c.shown) << c.data;
    }
}

TEST_F(FrequencyDisplayTest, LeadingZerosOptionKeepsEveryPosition) {
    options.ShowLeadingZeros = 1;
    frequencyReply("0000050000");
    EXPECT_EQ(frequencyView.shown(), "000050000");
}

TEST_F(FrequencyDisplayTest, PicturesAreOnlyReplacedWhenTheyDiffer) {
    frequencyReply("0050191400");
    frequencyView.calls.clear();
    frequencyReply("0000000000");
    frequencyReply("0050191400");
    EXPECT_TRUE(frequencyView.calls.empty());
    // The 1 kHz digit is power 3, which sits at display position 8 - 3 = 5, so exactly one call,
    // digit 5=6, is recorded.
    frequencyReply("0060191400");  // only the 1 kHz digit changes
    EXPECT_EQ(frequencyView.calls, (std::vector<std::string>{"digit 5=6"}));
}

// The rows run in order. Where a reply leaves the picture alone, as 0500, 1701 and 0004 do, the
// picture column keeps the previous row's value. A filter indicator shows only for filters 1 to 3.
TEST_F(FrequencyDisplayTest, ModeDataSetPictureAndFilterIndicator) {
    struct Case {
        const char* data;
        int picture;      // expected picture afterwards
        int filterShown;  // 0: none
    } cases[] = {
        {"0302", 3, 2}, {"0500", 3, 0}, {"1701", 3, 1}, {"0803", 8, 3}, {"0004", 8, 0}, {"0001", 0, 1},
    };
    for (const Case& c : cases) {
        dispatch(std::string("FEFE007004") + c.data + "FD");
        EXPECT_EQ(frequencyView.modePicture, c.picture) << c.data;
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(frequencyView.filterVisible[k], k == c.filterShown) << c.data << k;
    }
    // A mode chosen on the panel shows at once.
    session.setMode({5, 1});
    EXPECT_EQ(frequencyView.modePicture, 5);
    EXPECT_TRUE(frequencyView.filterVisible[1]);
}

// An edit to 17 074 000 loads the 1 picture at position 1 but leaves that position hidden; only
// the next reply shows it.
TEST_F(FrequencyDisplayTest, EditedLeadingPositionStaysHiddenUntilTheNextReply) {
    frequencyReply("0040070700");  // 7.074.000, positions 0 and 1 hidden
    editor.select(7);
    editor.DigitEditStep(49);
    EXPECT_EQ(frequencyView.shown(), "--7074000");
    EXPECT_EQ(frequencyView.digitImage[1], 1);
    frequencyReply("0040071700");
    EXPECT_EQ(frequencyView.shown(), "-17074000");
}

}  // namespace
}  // namespace veldrin::test
