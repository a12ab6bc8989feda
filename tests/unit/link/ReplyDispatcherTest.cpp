/*
 * Checks ReplyDispatcher through the fixture's dispatch, which feeds hex text and returns what was
 * left unconsumed. Replies from radio 70 go, by command, to frequency and mode decoding, the
 * S-meter bar, level sliders, indicators and buttons, or the popup row's SlideReplyData. Frames
 * from other addresses are dropped, and an unfinished frame stays behind for the next read.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"

namespace veldrin {
namespace {

using Dispatch = test::LinkLogicFixture;

TEST_F(Dispatch, EchoFrequencyAndUnsolicitedModeReportInOneRead) {
    // Our echo, the 03 frequency answer and an unasked 01 mode report all arrive in one read, and
    // all three are consumed.
    const std::string left = dispatch("FEFE700003FD" "FEFE0070030050191400FD" "FEFE0070010302FD");
    EXPECT_EQ(left, "");
    EXPECT_EQ(digits.FreqText, "0014195000");
    EXPECT_EQ(frequencyView.shown(), "-14195000");
    EXPECT_EQ(frequencyView.modePicture, 3);  // CW
    EXPECT_EQ(radio.ModeCode, "03");
    EXPECT_EQ(radio.FilterCode, "02");
    EXPECT_TRUE(frequencyView.filterVisible[2]);
    EXPECT_EQ(radio.SlideReplyData, "");  // nothing was left for the popup's row
}

TEST_F(Dispatch, UnsolicitedFrequencyReportAndPolledModeAnswer) {
    // 00 reports 00 00 74 14 00, read backwards 14 740 000 Hz; 04 answers mode 00 with filter 01,
    // giving picture 0.
    dispatch("FEFE0070000000741400FD" "FEFE0070040001FD");
    EXPECT_EQ(digits.FreqText, "0014740000");
    EXPECT_EQ(frequencyView.modePicture, 0);
    EXPECT_EQ(radio.FilterCode, "01");
}

// Raw reading, expected level and number of bar segments lit.
TEST_F(Dispatch, SmeterTableEdges) {
    struct Case {
        const char* data;
        int raw, level, lit;
    } cases[] = {
        {"0000", 0, 0, 0},    {"0010", 10, 0, 0},   {"0011", 11, 1, 1},   {"0127", 127, 8, 8},
        {"0128", 128, 9, 9},  {"0142", 142, 9, 9},  {"0143", 143, 10, 9}, {"0169", 169, 11, 10},
        {"0189", 189, 12, 10}, {"0206", 206, 13, 11}, {"0241", 241, 14, 11}, {"0242", 242, 15, 12},
    };
    // Readings are decimal text, so 0128 is 128, level 9. From level 10 the lit count lags the
    // level: 143 gives level 10 but lights 9 segments, 242 gives level 15 and all 12.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Every segment starts lit, so the dispatch must also switch off those above the reading.
        statusView.segment.fill(true);  // whatever was lit before is put right
        dispatch(std::string("FEFE00701502") + c.data + "FD");
        EXPECT_EQ(radio.SmeterRaw, c.raw);
        EXPECT_EQ(radio.SmeterLevel, c.level);
        EXPECT_EQ(statusView.litCount(), c.lit);
        for (int k = 0; k < 12; ++k) EXPECT_EQ(statusView.segment[k], k < c.lit) << "segment " << k;
    }
}

TEST_F(Dispatch, LevelRepliesPlaceTheirSliderThumb) {
    struct Case {
        const char* code;
        int slider;
        const char* data;
        int top, percent;
    } cases[] = {
        {"1401", 0, "0000", 870, 0},  {"1403", 1, "0255", 0, 100}, {"140A", 2, "0128", 433, 50},
        {"1402", 3, "0064", 652, 25}, {"1419", 4, "0001", 867, 0},  {"1401", 0, "0254", 3, 100},
    };
    // Command 140A lands on slider 2 and also keeps its data as RfPowerData. The thumb top runs
    // from 870 at level 0 down to 0 at 255, rounded: 128 gives 433 and 50 percent, 64 gives 652
    // and 25, 254 gives 3 and 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.data);
        dispatch(std::string("FEFE0070") + c.code + c.data + "FD");
        EXPECT_EQ(statusView.thumb[c.slider].top, c.top);
        EXPECT_EQ(statusView.thumb[c.slider].percent, c.percent);
    }
    EXPECT_EQ(radio.RfPowerData, "0128");
}

TEST_F(Dispatch, IndicatorsAndFunctionButtons) {
    // 1C 00 01 means transmitting and 15 01 01 an open squelch; the single 16 22 frame sets both
    // of the first two buttons, as its 00 below clears both.
    dispatch("FEFE00701C0001FD" "FEFE0070150101FD" "FEFE0070162201FD" "FEFE0070164000FD" "FEFE0070164101FD"
             "FEFE0070164801FD" "FEFE0070165102FD");
    EXPECT_TRUE(radio.Transmitting);
    EXPECT_TRUE(statusView.tx);
    EXPECT_TRUE(statusView.squelchOpen);
    EXPECT_EQ(statusView.button, (std::array<int, 6>{1, 1, 0, 1, 1, 0}));  // NBL NBW NR ANF MNF1 MNF2

    dispatch("FEFE00701C0000FD" "FEFE0070150100FD" "FEFE0070162200FD");
    EXPECT_FALSE(radio.Transmitting);
    EXPECT_FALSE(statusView.tx);
    EXPECT_FALSE(statusView.squelchOpen);
    EXPECT_EQ(statusView.button[0], 0);
    EXPECT_EQ(statusView.button[1], 0);
}

TEST_F(Dispatch, DialLockAndPreamp) {
    dispatch("FEFE0070165001FD");
    EXPECT_TRUE(radio.DialLocked);
    EXPECT_TRUE(statusView.lock);
    dispatch("FEFE0070165000FD");
    EXPECT_FALSE(radio.DialLocked);
    EXPECT_FALSE(statusView.lock);
    dispatch("FEFE0070165001FD");
    // Data 11 are not the text 01, so they unlock the dial.
    dispatch("FEFE0070165011FD");  // only the text "01" locks
    EXPECT_FALSE(radio.DialLocked);

    for (int stage : {2, 0, 1}) {
        dispatch("FEFE00701602" + std::string("0") + std::to_string(stage) + "FD");
        EXPECT_EQ(statusView.preamp, stage);
    }
    // Stage 03 is not drawn, so the preamp picture keeps stage 1 from the loop.
    dispatch("FEFE0070160203FD");
    EXPECT_EQ(statusView.preamp, 1) << "an unknown stage leaves the picture";
}

TEST_F(Dispatch, EmptyDataChangesNothing) {
    // Each reply carries no data; -1 is what the views hold before anything is drawn.
    dispatch("FEFE00701502FD" "FEFE00701401FD" "FEFE00701C00FD" "FEFE007004FD" "FEFE007003FD");
    EXPECT_EQ(statusView.litCount(), 0);
    EXPECT_EQ(statusView.thumb[0].top, -1);
    EXPECT_EQ(frequencyView.modePicture, -1);
    EXPECT_EQ(digits.FreqText, "");
}

TEST_F(Dispatch, PopupRowTakesItsLevelAndUnclaimedFramesBeforeFirstUse) {
    // Before the popup was first opened any unclaimed reply lands in SlideReplyData: here the
    // radio's acknowledgement of a setting command.
    dispatch("FEFE0070FBFD");
    EXPECT_EQ(radio.SlideReplyData, "FB");

    // Once a query command is set, only replies to 1412 are kept, empty ones included.
    radio.SlideQueryCommand = "1412";
    dispatch("FEFE007014120200FD");
    EXPECT_EQ(radio.SlideReplyData, "0200");
    dispatch("FEFE0070FBFD");
    EXPECT_EQ(radio.SlideReplyData, "0200") << "an acknowledgement is no NB level";
    dispatch("FEFE00701412FD");
    EXPECT_EQ(radio.SlideReplyData, "") << "empty data are taken too";
}

TEST_F(Dispatch, UnfinishedFrameIsLeftAndForeignFramesAreDropped) {
    // The first frame is complete but addressed to 66, so it is dropped; the second has no FD yet
    // and is returned whole.
    EXPECT_EQ(dispatch("FEFE0066030050191400FD" "FEFE007003005019"), "FEFE007003005019");
    EXPECT_EQ(digits.FreqText, "") << "a reply of another radio address is not ours";
}

TEST(SliderGeometry, ThumbAndPercentOverTheWholeRange) {
    // Over every level 0 to 255, the thumb stays inside the travel and never moves down as the
    // level rises, and no percentage exceeds 100.
    for (int v = 0; v <= 255; ++v) {
        EXPECT_GE(SliderThumbTop(v), 0);
        EXPECT_LE(SliderThumbTop(v), SliderTravelTwips);
        if (v > 0) {
            EXPECT_LE(SliderThumbTop(v), SliderThumbTop(v - 1)) << v;
        }
        EXPECT_LE(LevelPercent(v), 100);
    }
    EXPECT_EQ(LevelPercent(128), 50);
}

}  // namespace
}  // namespace veldrin
