// The S-meter history window's logic: drawing, scrolling, Clear, Bar/Line and the read-out.
#include <gtest/gtest.h>

#include "control/SmeterFeed.h"
#include "session/RadioSession.h"
#include "smeter/SmeterGraph.h"
#include "unit/support/ControlFakes.h"
#include "unit/support/WindowFakes.h"

namespace veldrin::test {
namespace {

using Line = RecordingSmeterView::Line;
constexpr auto Red = GraphColour::Red;

class SmeterGraphTest : public ::testing::Test {
protected:
    RadioLikePort port;
    FakeTimer timer1;
    RadioSession session{port, timer1};
    FixedClock clock;
    RecordingSmeterView view;
    SmeterGraph graph{view, session, clock};

    // The graph is already built when these run, so they reach only samples taken later; members
    // are built in declaration order, so port, timer, session, clock and view exist before graph
    // uses them.
    SmeterGraphTest() {
        session.statusHub().edit().frequencyHz = 14'195'000;
        clock.time = {2024, 5, 1, 14, 5, 9};
    }

    // One tick of TimerSmeter with the radio at `level`.
    void sample(int level) {
        // The status level is set before WriteGraph, mirroring one timer tick where the radio's
        // report precedes the drawing.
        session.statusHub().edit().SmeterLevel = level;
        graph.WriteGraph(SmeterSample(graph.graphHeight(), level));
    }
    const std::string& cell(int x, SmeterHistory::Column c) { return graph.history().cell(x, c); }
    // Positions whose level cell holds something, from..to.
    std::vector<int> filled(int from = 0, int to = SmeterHistory::LastPosition) {
        // Scans one unit at a time, so a level stored off the 10-unit grid would also be found.
        std::vector<int> xs;
        for (int x = from; x <= to; ++x)
            if (!cell(x, SmeterHistory::Level).empty()) xs.push_back(x);
        return xs;
    }
};

TEST_F(SmeterGraphTest, LoadDrawsTheScaleAndWaitsAt7000InBarMode) {
    EXPECT_EQ(view.erases, 1);
    std::vector<double> ys;
    for (const Line& l : view.lines) {
        EXPECT_EQ(l.colour, GraphColour::Black);
        EXPECT_EQ(l.x1, 0);
        EXPECT_EQ(l.x2, 8160);
        ys.push_back(l.y1);
    }
    // Scale lines run from the bottom edge down in steps of two levels: 1605 - 107 = 1498, then
    // 214 apart to 0 at the top.
    EXPECT_EQ(ys, (std::vector<double>{1498, 1284, 1070, 856, 642, 428, 214, 0}));
    EXPECT_EQ(graph.NextSampleX(), 7000);
    EXPECT_TRUE(graph.BarMode());
    // Strokes start at the bottom edge, 1605 = 15 levels × 107 units.
    EXPECT_EQ(graph.StrokeStartY(), 1605);
    EXPECT_EQ(view.picture, LineBarPicture::LinePic);
}

TEST_F(SmeterGraphTest, TheFrequencyColumnIsTheRadioStatusOrEmptyBeforeAnyReport) {
    session.statusHub().edit().frequencyHz.reset();
    sample(3);
    EXPECT_EQ(cell(7000, SmeterHistory::Frequency), "");
    session.statusHub().edit().frequencyHz = 7'074'000;
    sample(3);
    EXPECT_EQ(cell(7010, SmeterHistory::Frequency), "0007074000");
}

TEST_F(SmeterGraphTest, FirstSampleIsDrawnAndStoredAt7000) {
    sample(11);
    ASSERT_EQ(view.red().size(), 1u);
    // Level 11 gives height 11 × 107 = 1177, so the bar runs from 1605 up to 1605 - 1177 = 428.
    EXPECT_EQ(view.red()[0], (Line{7000, 1605, 7000, 428, Red}));
    EXPECT_EQ(cell(7000, SmeterHistory::Level), "11");
    EXPECT_EQ(cell(7000, SmeterHistory::Height), "1177");
    EXPECT_EQ(cell(7000, SmeterHistory::Frequency), "0014195000");
    EXPECT_EQ(cell(7000, SmeterHistory::Time), "14:05:09");
    EXPECT_EQ(filled(), std::vector<int>{7000});
    EXPECT_EQ(graph.NextSampleX(), 7010);
}

TEST_F(SmeterGraphTest, SilenceDrawsA70UnitBarAndFullScaleReachesTheTop) {
    // Level 0 still gets a 70-unit bar, ending at 1535; level 15 reaches 0.
    sample(0);
    sample(15);
    EXPECT_EQ(view.red(), (std::vector<Line>{{7000, 1605, 7000, 1535, Red}, {7010, 1605, 7010, 0, Red}}));
    EXPECT_EQ(cell(7000, SmeterHistory::Height), "70");
    EXPECT_EQ(cell(7010, SmeterHistory::Height), "1605");
}

TEST_F(SmeterGraphTest, The108thCallScrollsLeftAndDropsItsOwnValue) {
    // 107 samples, 10 units apart from 7000, end at 8060.
    for (int i = 0; i < 107; ++i) sample(1 + i % 9);  // x = 7000 .. 8060
    EXPECT_EQ(graph.NextSampleX(), 8070);
    const int erasesBefore = view.erases;

    // 8070 would pass the drawn range, so every stored sample moves 1000 left, 7000..8060 to
    // 6000..7060, and this value is not kept.
    sample(14);  // the 108th: scrolls instead
    EXPECT_EQ(view.erases, erasesBefore + 1);
    // 8 scale lines plus the 107 redrawn samples.
    EXPECT_EQ(view.lines.size(), 8u + 107u);  // the scale and every moved sample
    EXPECT_EQ(view.red().front().x1, 6000);
    EXPECT_EQ(view.red().back().x1, 7060);
    // Every sample moved 1000 units left with its cells; nothing stored the value of level 14.
    EXPECT_EQ(cell(6000, SmeterHistory::Level), "1");
    EXPECT_EQ(cell(7060, SmeterHistory::Level), "8");  // sample 107: 1 + 106 % 9
    for (int x = 0; x <= 10000; x += 10) EXPECT_NE(cell(x, SmeterHistory::Level), "14") << x;
    EXPECT_EQ(cell(6000, SmeterHistory::Frequency), "0014195000");
    // From the last moved sample on the frequencies are gone; the next sample replaces it.
    EXPECT_EQ(cell(7060, SmeterHistory::Frequency), "");
    EXPECT_EQ(cell(7050, SmeterHistory::Frequency), "0014195000");
    // The next sample overwrites the last moved one at 7060, whose frequency was cleared.
    EXPECT_EQ(graph.NextSampleX(), 7060);

    sample(12);
    EXPECT_EQ(cell(7060, SmeterHistory::Level), "12");
    EXPECT_EQ(view.red().back(), (Line{7060, 1605, 7060, 1605 - 12 * 107, Red}));
    // 101 samples (7060 .. 8060) until the next scroll.
    for (int i = 0; i < 100; ++i) sample(3);
    EXPECT_EQ(graph.NextSampleX(), 8070);
    sample(3);
    EXPECT_EQ(graph.NextSampleX(), 7060);
}

TEST_F(SmeterGraphTest, LineModeJoinsStrokesThirtyUnitsTall) {
    sample(5);  // a bar from the bottom edge
    graph.onLineBarClick();
    EXPECT_FALSE(graph.BarMode());
    EXPECT_EQ(view.picture, LineBarPicture::BarPic);
    // The first line stroke starts where the bar left the start point, the bottom edge; later
    // strokes start 30 above their top.
    sample(5);  // still from the bottom: the bar left the start there
    sample(5);
    sample(5);
    // Level 5: 1605 - 5 × 107 = 1070.
    const double top = 1605 - 5 * 107;
    EXPECT_EQ(view.red(), (std::vector<Line>{{7000, 1605, 7000, top, Red},
                                             {7010, 1605, 7010, top, Red},
                                             {7020, top - 30, 7020, top, Red},
                                             {7030, top - 30, 7030, top, Red}}));
    graph.onLineBarClick();
    EXPECT_EQ(view.picture, LineBarPicture::LinePic);
    // Back in Bar mode, this stroke still starts 30 above the top, as the last line stroke set;
    // the next goes from the bottom.
    sample(5);  // the last line stroke still sets where this one starts
    sample(5);
    EXPECT_EQ(view.red()[4], (Line{7040, top - 30, 7040, top, Red}));
    EXPECT_EQ(view.red()[5], (Line{7050, 1605, 7050, top, Red}));
}

TEST_F(SmeterGraphTest, ReadoutShowsTheNearestStoredSample) {
    for (int level : {9, 11, 12}) sample(level);  // 7000, 7010, 7020
    struct Case {
        int x;
        std::string text;
    };
    // The mouse position is rounded first: 7005 rounds up to 7010 (level 11, "9+20"), 7016 to 7020
    // (level 12), 7030 holds nothing, and -40 becomes 0.
    const std::vector<Case> cases{
        {7000, "14:05:09 / 14195000  /   9"},
        {7004, "14:05:09 / 14195000  /   9"},
        {7005, "14:05:09 / 14195000  /   9+20"},
        {7014, "14:05:09 / 14195000  /   9+20"},
        {7016, "14:05:09 / 14195000  /   9+30"},
        {7030, ""},
        {1234, ""},
        {-40, ""},
    };
    for (const Case& c : cases) {
        graph.onGraphMouseMove(c.x);
        EXPECT_EQ(view.readout, c.text) << c.x;
    }
}

TEST(SmeterReadoutTest, PositionRoundsByTheLastDigit) {
    // A last digit of 5 or more rounds up; negative positions give 0 and positions above 10000
    // give 10000.
    const std::vector<std::pair<int, int>> cases{{1234, 1230}, {1235, 1240}, {1239, 1240}, {1230, 1230},
                                                 {0, 0},       {4, 0},       {-7, 0},      {12000, 10000}};
    for (auto [x, at] : cases) EXPECT_EQ(SmeterReadoutPosition(x), at) << x;
}

TEST(SmeterReadoutTest, LevelsAboveS9ReadAsPlusDecibels) {
    // Levels 10..15 read as 9 plus 10 dB per step above 9, e.g. 13 gives "9+40"; 16 and empty pass
    // through unchanged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0", "0"},     {"9", "9"},     {"10", "9+10"}, {"11", "9+20"}, {"12", "9+30"},
        {"13", "9+40"}, {"14", "9+50"}, {"15", "9+60"}, {"16", "16"},   {"", ""}};
    for (const auto& [level, text] : cases) EXPECT_EQ(SmeterLevelText(level), text) << level;
}

TEST_F(SmeterGraphTest, ClearRestartsAt7000AndNothingOldComesBackAtTheNextScroll) {
    // 107 are drawn at 7000..8060 and the 108th scrolls them to 6000..7060, so 6000..6990 holds
    // 100.
    for (int i = 0; i < 108; ++i) sample(7);  // fill and scroll once: samples at 6000..7060
    ASSERT_EQ(filled(0, 6990).size(), 100u);

    // After Clear the readout must find nothing, even at positions that held samples.
    graph.cmdClr_Click();
    EXPECT_EQ(graph.NextSampleX(), 7000);
    EXPECT_TRUE(view.red().empty());
    EXPECT_EQ(view.lines.size(), 8u);  // the scale only
    for (int x : {6000, 6500, 7000, 7060}) {
        graph.onGraphMouseMove(x);
        EXPECT_EQ(view.readout, "") << x;
    }

    // 107 fresh samples at 7000..8060, then the 108th scrolls.
    for (int i = 0; i < 107; ++i) sample(2);
    sample(2);  // scrolls
    // Only the 107 samples taken since the Clear were moved and drawn.
    EXPECT_EQ(view.red().size(), 107u);
    // Old samples kept through Clear would have moved to 5000..6060 here.
    EXPECT_EQ(filled(0, 5990), std::vector<int>{});
    EXPECT_EQ(filled(0, 8160).front(), 6000);
}

TEST_F(SmeterGraphTest, HideAndStartUpLeaveTheWindowMinimisedAndHidden) {
    // Each check starts from a shown, unminimised window so the call under test alone must hide
    // it.
    view.showWindowNormal();
    graph.onHideClick();
    EXPECT_TRUE(view.minimised);
    EXPECT_FALSE(view.visible);
    view.showWindowNormal();
    graph.loadShownThenHidden();
    EXPECT_TRUE(view.minimised);
    EXPECT_FALSE(view.visible);
}

TEST(SmeterHeightTextTest, WholeHeightsHaveNoDecimalPoint) {
    EXPECT_EQ(SmeterHeightText(1177), "1177");
    EXPECT_EQ(SmeterHeightText(70), "70");
    // Fractional heights keep their decimal part.
    EXPECT_EQ(SmeterHeightText(1177.5), "1177.5");
}

}  // namespace
}  // namespace veldrin::test
