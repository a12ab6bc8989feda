/*
 * Checks how radio replies update the status display: S-meter segments, slider thumbs, the TX and
 * squelch indicators, the function buttons, the dial lock and the preamp picture. Each reply is
 * built as the text FEFE0070, the command, the data and FD, and fed through the fixture's
 * dispatch. Replies with no data must change nothing. The SliderScale functions are checked on
 * their own over the values 0 to 255.
 */
#include <gtest/gtest.h>

#include "panel/SliderScale.h"
#include "unit/panel/PanelFixture.h"

namespace veldrin::test {
namespace {

using StatusDisplayTest = PanelFixture;

// Raw reading and the number of bar segments lit.
TEST_F(StatusDisplayTest, SmeterBarFollowsTheSteps) {
    struct Case {
        const char* data;
        int lit;
    } cases[] = {
        {"0000", 0}, {"0010", 0},  {"0011", 1},  {"0127", 8},  {"0128", 9},  {"0142", 9},
        {"0143", 9}, {"0169", 10}, {"0189", 10}, {"0206", 11}, {"0241", 11}, {"0242", 12},
    };
    for (const Case& c : cases) {
        // Starting with everything lit proves that segments which should be dark get switched off.
        statusView.segment.fill(true);  // whatever was lit before is put right
        dispatch(std::string("FEFE00701502") + c.data + "FD");
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(statusView.segment[k], k < c.lit) << c.data << " segment " << k;
    }
}

TEST_F(StatusDisplayTest, LevelRepliesPlaceTheirSliderThumb) {
    struct Case {
        const char* code;
        int slider;
        const char* data;
        int top, percent;
    } cases[] = {
        {"1401", 0, "0000", 870, 0},  {"1403", 1, "0255", 0, 100}, {"140A", 2, "0128", 433, 50},
        {"1402", 3, "0064", 652, 25}, {"1419", 4, "0001", 867, 0}, {"1401", 0, "0254", 3, 100},
        {"1401", 0, "0400", 0, 100},  // above the scale: the thumb stays on its track
    };
    for (const Case& c : cases) {
        dispatch(std::string("FEFE0070") + c.code + c.data + "FD");
        EXPECT_EQ(statusView.thumb[c.slider].top, c.top) << c.code << c.data;
        EXPECT_EQ(statusView.thumb[c.slider].percent, c.percent) << c.code << c.data;
    }
}

TEST_F(StatusDisplayTest, IndicatorsAndFunctionButtons) {
    dispatch(
        "FEFE00701C0001FD"
        "FEFE0070150101FD"
        "FEFE0070162201FD"
        "FEFE0070164000FD"
        "FEFE0070164101FD"
        "FEFE0070164801FD"
        "FEFE0070165102FD");
    EXPECT_TRUE(statusView.tx);
    EXPECT_TRUE(statusView.squelchOpen);
    EXPECT_EQ(statusView.button, (std::array<int, 6>{1, 1, 0, 1, 1, 0}));  // NBL NBW NR ANF MNF1 MNF2

    dispatch(
        "FEFE00701C0000FD"
        "FEFE0070150100FD"
        "FEFE0070162200FD");
    EXPECT_FALSE(statusView.tx);
    EXPECT_FALSE(statusView.squelchOpen);
    EXPECT_EQ(statusView.button[0], 0);
    EXPECT_EQ(statusView.button[1], 0);
}

TEST_F(StatusDisplayTest, DialLockAndPreamp) {
    dispatch("FEFE0070165001FD");
    EXPECT_TRUE(statusView.lock);
    dispatch("FEFE0070165000FD");
    EXPECT_FALSE(statusView.lock);
    for (int stage : {2, 0, 1}) {
        dispatch("FEFE00701602" + std::string("0") + std::to_string(stage) + "FD");
        EXPECT_EQ(statusView.preamp, stage);
    }
    dispatch("FEFE0070160203FD");
    EXPECT_EQ(statusView.preamp, 1) << "an unknown stage leaves the picture";
}

TEST_F(StatusDisplayTest, EmptyDataChangeNothing) {
    dispatch(
        "FEFE00701502FD"
        "FEFE00701401FD"
        "FEFE00701C00FD"
        "FEFE007004FD"
        "FEFE007003FD");
    EXPECT_EQ(statusView.litCount(), 0);
    // -1 is the fixture's untouched value, so no thumb moved.
    EXPECT_EQ(statusView.thumb[0].top, -1);
    EXPECT_EQ(frequencyView.modePicture, -1);
    EXPECT_FALSE(session.status().frequencyHz);
    EXPECT_EQ(frequencyView.calls, std::vector<std::string>{});
}

TEST(SliderScale, ThumbAndPercentOverTheWholeRange) {
    for (int v = 0; v <= 255; ++v) {
        EXPECT_GE(SliderThumbTop(v), 0);
        EXPECT_LE(SliderThumbTop(v), SliderTravelTwips);
        if (v > 0) {
            // The thumb rises, or stays put, as the value grows.
            EXPECT_LE(SliderThumbTop(v), SliderThumbTop(v - 1)) << v;
        }
        EXPECT_LE(LevelPercent(v), 100);
    }
    EXPECT_EQ(LevelPercent(128), 50);
}

}  // namespace
}  // namespace veldrin::test
