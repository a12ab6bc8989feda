// The level popup frmSlide: its query per level and model, its 100 ms poll, its thumb.
#include <gtest/gtest.h>

#include "link/RadioModels.h"
#include "panel/AdjustPopup.h"
#include "unit/panel/PanelControlsFixture.h"

namespace veldrin::test {
namespace {

// NB Level is the only item whose query differs by model: the IC-746PRO uses "1A0572" where the
// other two use "1412".
TEST(SlideQueryCommand, PerLevelAndModel) {
    const struct {
        const char* item;
        const char* ic7000;
        const char* ic746;
        const char* ic756;
    } cases[] = {
        {"NB Level", "1412", "1A0572", "1412"}, {"NB Width", "1A050113", "1A050113", "1A050113"},
        {"NR Level", "1406", "1406", "1406"},   {"NF1 Level", "140D", "140D", "140D"},
        {"NF2 Level", "141A", "141A", "141A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SlideQueryCommandFor(c.item, RadioModelFor("IC-7000")).hex(), c.ic7000) << c.item;
        EXPECT_EQ(SlideQueryCommandFor(c.item, RadioModelFor("IC-746PRO")).hex(), c.ic746) << c.item;
        EXPECT_EQ(SlideQueryCommandFor(c.item, RadioModelFor("IC-756PROIII")).hex(), c.ic756) << c.item;
    }
}

// popup() reaches the popup through the logic under test; tick() fires its poll timer once, in
// place of the 100 ms wait.
class AdjustPopupTest : public PanelControlsFixture {
protected:
    AdjustPopup& popup() { return logic->adjustPopup(); }
    void tick() { timers.tick("frmSlide.Timer1"); }
};

TEST_F(AdjustPopupTest, RightClickOnNbOfAnIc746ProPollsItsLevelAndDragSetsIt) {
    start("IC-746PRO");
    logic->functionToggles().onToggleMouseDown(FunctionButton::NBL, MouseButton::Right);
    ASSERT_TRUE(adjustView.open);
    EXPECT_EQ(adjustView.places, (std::vector<PopupPlace>{{4935, 2000}}));
    EXPECT_EQ(popup().SlideItem(), "NB Level");
    EXPECT_EQ(session().status().SlideQueryCommand.hex(), "1A0572");
    ASSERT_TRUE(timers.running("frmSlide.Timer1"));
    EXPECT_EQ(timers.made["frmSlide.Timer1"].intervalMs, 100);

    // A reply of 0128 is level 128 of 0 to 255, shown as 50%; the thumb sits at 2048, which is 16
    // twips per level step.
    port.data["1A0572"] = "0128";
    const int stops = timer1.stops;
    tick();
    EXPECT_EQ(sent(), Commands{"1A0572"});
    // The query is one piece of the session's work: no poll comes between, and polling goes on.
    EXPECT_EQ(timer1.stops, stops);
    EXPECT_TRUE(timer1.active);
    EXPECT_EQ(adjustView.thumbLeft, 2048);
    EXPECT_EQ(adjustView.caption, "NB Level: 50%");
    EXPECT_EQ(adjustView.labelLeft, 1);  // past 45 % of the track

    // Dragged to the middle (left 2040).
    popup().onThumbMouseMove(1, -8);
    EXPECT_EQ(sent(), Commands{"1A05720128"});
    EXPECT_EQ(adjustView.thumbLeft, 2040);
    EXPECT_EQ(adjustView.caption, "NB Level: 50%");
    // Past the ends the level stays inside 0000..0255.
    popup().onThumbMouseMove(1, 5000);
    EXPECT_EQ(sent(), Commands{"1A05720255"});
    EXPECT_EQ(popup().thumbLeft(), 4080);
    popup().onThumbMouseMove(1, -9000);
    EXPECT_EQ(sent(), Commands{"1A05720000"});
    EXPECT_EQ(popup().thumbLeft(), 2);
    EXPECT_EQ(adjustView.caption, "NB Level: 0%");
}

TEST_F(AdjustPopupTest, ValueLabelMovesOutOfTheThumbsWayAndSilenceChangesNothing) {
    start("IC-7000");
    logic->functionToggles().onToggleMouseDown(FunctionButton::NR, MouseButton::Right);
    const struct {
        const char* data;
        int thumb, label;
        const char* caption;
    } cases[] = {{"0188", 3008, 1, "NR Level: 74%"}, {"0063", 1008, 2107, "NR Level: 25%"}};
    for (const auto& c : cases) {
        port.data["1406"] = c.data;
        tick();
        EXPECT_EQ(adjustView.thumbLeft, c.thumb) << c.data;
        EXPECT_EQ(adjustView.labelLeft, c.label) << c.data;
        EXPECT_EQ(adjustView.caption, c.caption) << c.data;
    }
    // With no reply, the thumb and the caption keep the last values received.
    port.silentFor.insert("1406");
    tick();
    EXPECT_EQ(adjustView.thumbLeft, 1008);
    EXPECT_EQ(adjustView.caption, "NR Level: 25%");
}

// Covers every way the popup closes: a switching toggle, the exit picture and the main window's
// unload each stop the poll timer.
TEST_F(AdjustPopupTest, ClosedByExitByASwitchingToggleByTheNextRightClickAndWithTheWindow) {
    start("IC-7000");
    auto& toggles = logic->functionToggles();
    toggles.onToggleMouseDown(FunctionButton::NBW, MouseButton::Right);
    EXPECT_EQ(popup().SlideItem(), "NB Width");
    EXPECT_EQ(session().status().SlideQueryCommand.hex(), "1A050113");
    // A right-click on another toggle while the popup is open reopens it for the new item, without
    // closing it first.
    toggles.onToggleMouseDown(FunctionButton::MNF2, MouseButton::Right);
    EXPECT_EQ(adjustView.opens, 2);
    EXPECT_EQ(popup().SlideItem(), "NF2 Level");
    // The auto notch does not close it; the noise blanker does.
    toggles.onToggleMouseDown(FunctionButton::ANF, MouseButton::Left);
    EXPECT_TRUE(adjustView.open);
    toggles.onToggleMouseDown(FunctionButton::NBL, MouseButton::Left);
    EXPECT_FALSE(adjustView.open);
    EXPECT_FALSE(timers.running("frmSlide.Timer1"));
    // Drains the commands sent so far, so the following check sees only what the tick itself
    // sends.
    sent();
    tick();
    EXPECT_EQ(sent(), Commands{});

    toggles.onToggleMouseDown(FunctionButton::MNF1, MouseButton::Right);
    popup().close();  // picExit
    EXPECT_FALSE(adjustView.open);
    EXPECT_FALSE(timers.running("frmSlide.Timer1"));

    toggles.onToggleMouseDown(FunctionButton::MNF1, MouseButton::Right);
    // Closing with the window stops the timer but leaves the query set from the last right-click,
    // "140D" for NF1 Level.
    popup().onWindowClosed();  // the main window unloads it
    EXPECT_FALSE(popup().isOpen());
    EXPECT_FALSE(timers.running("frmSlide.Timer1"));
    // The query stays for the reply dispatch.
    EXPECT_EQ(session().status().SlideQueryCommand.hex(), "140D");
}

}  // namespace
}  // namespace veldrin::test
