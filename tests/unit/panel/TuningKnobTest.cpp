// The tuning knob's angle arithmetic, its steps, the double-click, the step list and the wheel.
#include <gtest/gtest.h>

#include "panel/KnobAngle.h"
#include "panel/StepPicker.h"
#include "panel/TuningKnob.h"
#include "panel/WheelTuning.h"
#include "unit/panel/PanelControlsFixture.h"

namespace veldrin::test {
namespace {

// Points in twips inside MainPic (centre 675, 667.5) and the angle the knob reads for them.
struct KnobPointCase {
    const char* what;
    double x, y;
    int angle;
    bool reaches;
};

class KnobPointTest : public ::testing::TestWithParam<KnobPointCase> {};

TEST_P(KnobPointTest, AngleAndReach) {
    const KnobPointCase& c = GetParam();
    const auto reading = ReadKnobPoint(c.x, c.y);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->angle, c.angle);
    EXPECT_EQ(KnobReaches(*reading), c.reaches) << reading->radius;
}

INSTANTIATE_TEST_SUITE_P(
    Points, KnobPointTest,
    ::testing::Values(KnobPointCase{"top", 675, 300, 0, true},
                      KnobPointCase{"right, a little above", 1075, 664, 90, true},
                      KnobPointCase{"right, a little below", 1075, 675, 91, true},
                      KnobPointCase{"right, just above: 88.97 rounds to 89", 1075, 660, 89, true},
                      KnobPointCase{"one degree left of the top", 668, 267.5, 359, true},
                      // -0.29 degrees rounds to 0, and left of the centre adds 180; the sine of
                      // 3.14 is nearly 0, so the point seems far away.
                      KnobPointCase{"under half a degree left of the top", 673, 267.5, 180, false},
                      KnobPointCase{"straight below", 675, 1000, 180, true},
                      KnobPointCase{"700 from the centre at 45 degrees", 1169.97, 172.53, 45, false},
                      KnobPointCase{"on the rim at 45 degrees", 1122, 220.5, 45, true},
                      KnobPointCase{"left", 275, 675, 269, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(KnobPoint, LevelWithTheCentreFailsAndTheButtonRunsOnRadius475) {
    EXPECT_FALSE(ReadKnobPoint(900, 667.5));
    // The places the start values give: top, right, bottom, left.
    const struct {
        int angle;
        double x, y;
    } cases[] = {{0, 675, 192.5}, {90, 1150, 667.1}, {180, 675.8, 1142.5}, {270, 200, 668.6}};
    for (const auto& c : cases) {
        const KnobPoint p = KnobButtonCentre(c.angle);
        EXPECT_NEAR(p.x, c.x, 0.05) << c.angle;
        EXPECT_NEAR(p.y, c.y, 0.05) << c.angle;
    }
}

// Where the knob reads each angle used below.
struct AnglePoint {
    int angle;
    double x, y;
};
constexpr AnglePoint kAngles[] = {{0, 675, 300},   {1, 682, 267.5},      {10, 745.53, 267.5}, {90, 1075, 664},
                                  {91, 1075, 675}, {350, 604.47, 267.5}, {359, 668, 267.5}};

AnglePoint At(int angle) {
    for (const AnglePoint& p : kAngles)
        if (p.angle == angle) return p;
    return {};
}

class KnobDragTest : public PanelControlsFixture {
protected:
    void SetUp() override {
        start("IC-7000", {{"Step", "3"}});  // 100 Hz
        radioSays("03", "0050191400");      // 14 195 000 Hz
    }
    void moveTo(int angle, int buttons = 1) {
        const AnglePoint p = At(angle);
        logic->tuningKnob().onMouseMove(buttons, p.x, p.y);
    }
    // Knob reset, moved to `from`, the radio back on 14 195 000 Hz, and what moving on to `to` sends.
    Commands drag(int from, int to, int buttons = 1) {
        logic->tuningKnob().resetKnob();
        moveTo(from);
        radioSays("03", "0050191400");
        moveTo(to, buttons);
        return sent();
    }
};

TEST_F(KnobDragTest, EachMovementStepsAtMostOnceTheShorterWayRound) {
    const std::string up100 = "050051191400";    // 14 195 100 Hz
    const std::string down100 = "050049191400";  // 14 194 900 Hz
    const struct {
        int from, to;
        Commands expected;
    } cases[] = {
        {90, 91, {up100}},   {91, 90, {down100}},  {0, 1, {up100}},
        {0, 359, {down100}},                                    // off the top, counter-clockwise
        {359, 1, {up100}},   {1, 359, {down100}},               // across the top, either way
        {350, 10, {up100}},  {10, 350, {down100}}, {1, 0, {}},  // the top itself never steps
        {359, 0, {}},        {90, 90, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(drag(c.from, c.to), c.expected) << c.from << " -> " << c.to;
}

TEST_F(KnobDragTest, FarPointsRightButtonAndTheLockDoNotTune) {
    logic->tuningKnob().resetKnob();
    moveTo(90);
    sent();
    logic->tuningKnob().onMouseMove(1, 1169.97, 172.53);  // 700 twips out
    EXPECT_EQ(sent(), Commands{});
    EXPECT_EQ(logic->tuningKnob().PreviousKnobAngle(), 90);
    EXPECT_EQ(drag(90, 91, 2), Commands{});  // right button
    EXPECT_EQ(drag(90, 91, 3), Commands{});  // left and right together

    view.knobButtons.clear();
    logic->tuningKnob().onDoubleClick();
    EXPECT_EQ(sent(), Commands{"165001"});
    EXPECT_TRUE(statusView.lock);
    ASSERT_FALSE(view.knobButtons.empty());
    EXPECT_DOUBLE_EQ(view.knobButtons.back().second, 192.5);  // back on top
    moveTo(90);
    moveTo(91);
    EXPECT_EQ(sent(), Commands{});
    // The menu entry unlocks, and dragging tunes again.
    logic->dialLock().toggle();
    EXPECT_EQ(sent(), Commands{"165000"});
    EXPECT_EQ(drag(90, 91), Commands{"050051191400"});
}

TEST_F(KnobDragTest, ACounterClockwiseDragAcrossTheTopStepsDownOnly) {
    logic->tuningKnob().resetKnob();
    moveTo(10);
    sent();
    radioSays("03", "0050191400");  // 14 195 000 Hz
    for (int angle : {1, 0, 359, 350}) moveTo(angle);
    // 100 Hz down at 1, none at the top, down at 359 and at 350.
    EXPECT_EQ(sent(), (Commands{"050049191400", "050048191400", "050047191400"}));
}

TEST_F(KnobDragTest, TheButtonIsDrawnWhereTheAngleSays) {
    view.knobButtons.clear();
    moveTo(90);
    ASSERT_EQ(view.knobButtons.size(), 1u);
    EXPECT_NEAR(view.knobButtons[0].first, 1150, 0.05);
    EXPECT_NEAR(view.knobButtons[0].second, 667.1, 0.05);
}

TEST_F(KnobDragTest, StepListChoosesStoresAndKeepsTheStepWithoutAChoice) {
    view.stepToPick = 3;  // "1     kHz"
    logic->stepPicker().onStepLabelClick();
    EXPECT_EQ(view.stepPickerPlaces, (std::vector<PopupPlace>{{840, 6900}}));
    EXPECT_EQ(logic->options().TuneStep, 4);
    EXPECT_EQ(view.stepCaption, "1 KHz");
    EXPECT_EQ(settings.stored("Step"), "4");
    EXPECT_EQ(drag(90, 91), Commands{"050060191400"});  // 14 196 000 Hz: 1 kHz up

    view.stepToPick.reset();
    settings.set("Step", "x");
    logic->stepPicker().onStepLabelClick();
    EXPECT_EQ(logic->options().TuneStep, 4);
    EXPECT_EQ(view.stepCaption, "1 KHz");
    EXPECT_EQ(settings.stored("Step"), "4");  // the old step stored again
}

class KnobWithoutDialLockTest : public PanelControlsFixture {};

TEST_F(KnobWithoutDialLockTest, ADoubleClickOnAnIc746ProOnlyPutsTheButtonOnTop) {
    start("IC-746PRO", {{"Step", "3"}});
    radioSays("03", "0050191400");
    logic->tuningKnob().onMouseMove(1, 1075, 664);  // 90 degrees
    sent();
    view.knobButtons.clear();
    logic->tuningKnob().onDoubleClick();
    EXPECT_EQ(sent(), Commands{}) << "no lock is asked of a radio that has none";
    EXPECT_FALSE(logic->session().status().DialLocked);
    EXPECT_FALSE(statusView.lock);
    ASSERT_FALSE(view.knobButtons.empty());
    EXPECT_DOUBLE_EQ(view.knobButtons.back().second, 192.5);  // back on top
    EXPECT_EQ(logic->tuningKnob().PreviousKnobAngle(), 0);
    // Tuning stays free.
    radioSays("03", "0050191400");
    logic->tuningKnob().onMouseMove(1, 682, 267.5);  // 1 degree
    EXPECT_EQ(sent(), Commands{"050051191400"});
}

class WheelTest : public PanelControlsFixture {};

TEST_F(WheelTest, NeedsClickStyleAndLoadedDigitsThenGoesOnFromThem) {
    start("IC-7000", {{"Step", "3"}, {"DigChange", "0"}});
    radioSays("03", "0050191400");
    // Start-up's knob reset loaded nothing; a wheel turn does nothing in keyboard style, or before
    // the digits were loaded once.
    logic->wheelTuning().onMouseWheel(120);
    EXPECT_EQ(sent(), Commands{});
    logic->options().ChangeByClick = 1;
    logic->wheelTuning().onMouseWheel(120);
    EXPECT_EQ(sent(), Commands{});

    // A knob step loads them and selects the 100 Hz digit.
    logic->tuningKnob().onMouseMove(1, 682, 267.5);
    EXPECT_EQ(sent(), Commands{"050051191400"});
    // The radio reports another frequency; the wheel still goes on from the knob's digits.
    radioSays("03", "0000000700");  // 7 000 000 Hz
    logic->wheelTuning().onMouseWheel(120);
    EXPECT_EQ(sent(), Commands{"050052191400"});
    logic->wheelTuning().onMouseWheel(-120);
    logic->wheelTuning().onMouseWheel(-1);
    EXPECT_EQ(sent(), (Commands{"050051191400", "050050191400"}));
    // No rotation repeats the last action.
    logic->wheelTuning().onMouseWheel(0);
    EXPECT_EQ(sent(), Commands{"050049191400"});
}

}  // namespace
}  // namespace veldrin::test
