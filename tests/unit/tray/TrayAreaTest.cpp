// The notification-area icon control: its properties, the calls it makes and the events it raises.
#include <gtest/gtest.h>

#include "tray/TrayArea.h"
#include "unit/support/ControlFakes.h"

namespace veldrin::test {
namespace {

using Calls = std::vector<std::string>;

// Owner turns each TrayAreaEvents callback into one string, so a test can compare the whole run of
// events with a single vector: buttons appear as their numbers and property changes as "changed
// <name>".
class Owner : public TrayAreaEvents {
public:
    std::vector<std::string> events;
    void MouseMove() override { events.push_back("MouseMove"); }
    void MouseDown(int b) override { events.push_back("MouseDown(" + std::to_string(b) + ")"); }
    void MouseUp(int b) override { events.push_back("MouseUp(" + std::to_string(b) + ")"); }
    void DblClick() override { events.push_back("DblClick"); }
    void PropertyChanged(const std::string& name) override { events.push_back("changed " + name); }
};

// Members are built in declaration order, so facility exists before tray takes it by reference in
// its initializer. The owner is attached only in the constructor body, after tray is built.
class TrayAreaTest : public ::testing::Test {
protected:
    RecordingTrayIcon facility;
    Owner owner;
    TrayArea tray{facility};
    TrayAreaTest() { tray.setEvents(&owner); }
};

TEST_F(TrayAreaTest, StartUpOrderAddsOnceWithCallbackIconAndTooltip) {
    tray.setIcon(true);
    tray.setToolTip("VELDRIN");
    tray.setVisible(true);
    // The tooltip set while hidden makes a "modify" record and no "add". The single add comes at
    // setVisible(true) and carries the callback, the icon and the tip set before it.
    EXPECT_EQ(facility.calls, (Calls{"modify tip=VELDRIN", "add cb icon tip=VELDRIN"}));
    const unsigned id = facility.records.back().iconId;
    // Only the id's range is checked, 1 to 65535, not a particular value.
    EXPECT_GE(id, 1u);
    EXPECT_LE(id, 65535u);
    EXPECT_EQ(owner.events, (Calls{"changed Icon", "changed ToolTip", "changed Visible"}));
    EXPECT_TRUE(facility.shown);
}

TEST_F(TrayAreaTest, VisibleTwiceAddsOnceAndHidingDeletesTheLastAdd) {
    tray.setVisible(true);
    // The second setVisible(true) neither adds again nor raises an event; the two "changed
    // Visible" below are for true and for false.
    tray.setVisible(true);
    EXPECT_EQ(facility.calls, (Calls{"add cb"}));
    const unsigned id = facility.records.back().iconId;
    tray.setVisible(false);
    // The delete names the id that the one add record carried.
    EXPECT_EQ(facility.calls.back(), "delete id=" + std::to_string(id));
    EXPECT_FALSE(facility.shown);
    EXPECT_EQ(owner.events, (Calls{"changed Visible", "changed Visible"}));
}

TEST_F(TrayAreaTest, ToolTipLosesItsBlanksAndLongTipsAreCutWhole) {
    tray.setToolTip("   VELDRIN  ");
    EXPECT_EQ(tray.ToolTip(), "VELDRIN");
    EXPECT_EQ(facility.calls.back(), "modify tip=VELDRIN");

    // 62 ASCII bytes, then a two-byte UTF-8 letter in bytes 63 and 64. A 63-byte cut would split
    // it, so the record stops at 62. The line after checks that 70 ASCII bytes are cut to exactly
    // 63.
    const std::string longTip = std::string(62, 'x') + "\xC3\xA9" + "yz";  // an accented letter at byte 63
    tray.setToolTip(longTip);
    EXPECT_EQ(tray.ToolTip(), longTip);  // kept whole, only the record is cut
    EXPECT_EQ(facility.records.back().tip, std::string(62, 'x'));
    EXPECT_EQ(TrayTipField(std::string(70, 'a')).size(), 63u);
}

TEST_F(TrayAreaTest, NoPictureRemovesTheIconAndAPictureDoesNotBringItBack) {
    tray.setIcon(true);
    tray.setVisible(true);
    tray.setIcon(false);
    // Taking the picture away from a shown icon also turns Visible off.
    EXPECT_FALSE(tray.Visible());
    EXPECT_FALSE(facility.shown);
    tray.setIcon(true);
    EXPECT_FALSE(facility.shown);
    // rfind(prefix, 0) == 0 is a prefix test: the last call is still the delete, so setIcon(true)
    // added nothing.
    EXPECT_EQ(facility.calls.back().rfind("delete", 0), 0u);
    tray.setVisible(true);
    EXPECT_EQ(facility.calls.back(), "add cb icon");
}

TEST_F(TrayAreaTest, ShownIconTakesANewPicture) {
    tray.setVisible(true);
    // A shown icon gets its new picture by a modify, without being deleted and added again.
    tray.setIcon(true);
    EXPECT_EQ(facility.calls, (Calls{"add cb", "modify icon"}));
}

TEST_F(TrayAreaTest, MouseActionsBecomeEventsWithButtonNumbers) {
    // The tray registers itself as the facility's listener, so the loop can call it as the
    // facility would.
    ASSERT_EQ(facility.listener, &tray);
    const std::vector<std::pair<TrayMouseAction, std::string>> cases{
        {TrayMouseAction::Move, "MouseMove"},
        {TrayMouseAction::LeftDown, "MouseDown(1)"},
        {TrayMouseAction::LeftUp, "MouseUp(1)"},
        {TrayMouseAction::LeftDoubleClick, "DblClick"},
        {TrayMouseAction::RightDown, "MouseDown(2)"},
        {TrayMouseAction::RightUp, "MouseUp(2)"},
        {TrayMouseAction::RightDoubleClick, "DblClick"},
    };
    for (const auto& [action, event] : cases) {
        // Cleared per case, so each action must raise exactly one event. Left is button 1 and
        // right is button 2. Both double clicks give a DblClick with no button.
        owner.events.clear();
        facility.listener->trayMouse(action);
        EXPECT_EQ(owner.events, Calls{event});
    }
}

// This test has no fixture: the tray lives only in the inner block, so what its destruction does
// can be seen afterwards.
TEST(TrayAreaEndTest, TheIconGoesWithTheControl) {
    RecordingTrayIcon facility;
    {
        TrayArea tray(facility);
        tray.setIcon(true);
        tray.setVisible(true);
    }
    // Destroying the control deletes the shown icon and unregisters it as the listener.
    EXPECT_FALSE(facility.shown);
    EXPECT_EQ(facility.listener, nullptr);
}

}  // namespace
}  // namespace veldrin::test
