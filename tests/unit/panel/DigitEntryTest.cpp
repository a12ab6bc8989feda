#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/DigitEntry.h"
#include "unit/panel/PanelFixture.h"
#include "unit/support/SessionAccess.h"

namespace veldrin::test {
namespace {

constexpr int Up = 38, Down = 40, Left = 37;
constexpr int UpperHalf = 100, LowerHalf = 600;
constexpr int TenKilohertz = 4;  // display position of the 10 kHz digit

// The digit handlers on the real editing step, recording the commands it sends.
class DigitEntryTest : public PanelFixture {
protected:
    RecordingFrequencyView& view = frequencyView;
    DigitEntry entry{options, frequency, editor};

    void SetUp() override { radioAt(14'195'000); }
    void clickStyle() { options.ChangeByClick = 1; }
    // A click as the window system delivers it: mouse down, then click.
    void click(int position, MouseButton button = MouseButton::Left, int y = UpperHalf) {
        entry.onDigitMouseDown(position, button, y);
        entry.onDigitClick(position);
    }
    int markersShown() const {
        int n = 0;
        for (bool m : view.marker) n += m;
        return n;
    }
};

TEST_F(DigitEntryTest, KeyboardStyleClickSelectsWithAMarkerAndTheKeyEditsIt) {
    click(TenKilohertz);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(editor.SelectedDigit(), 4);
    EXPECT_TRUE(view.marker[4]);
    EXPECT_EQ(markersShown(), 1);

    entry.onDigitKeyDown(TenKilohertz, Up);
    EXPECT_EQ(sent(), std::vector<std::string>{"050050201400"});
    EXPECT_EQ(session.status().frequencyHz, 14'205'000u);

    // The key acts on the selected digit whichever picture has the focus.
    entry.onDigitKeyDown(0, Down);
    EXPECT_EQ(sent().back(), "050050191400");
}

TEST_F(DigitEntryTest, ClickStyleStepsByTheHalfClickedAndShowsNoMarker) {
    clickStyle();
    struct Case {
        MouseButton button;
        int y;
        const char* command;
    };
    // Each click starts from the frequency the radio last reported.
    for (const Case& c : {Case{MouseButton::Left, UpperHalf, "050050201400"},
                          Case{MouseButton::Left, LowerHalf, "050050181400"},
                          Case{MouseButton::Right, UpperHalf, "050050181400"},  // repeats the last action
                          Case{MouseButton::Left, 367, "050050201400"},         // just above the middle
                          Case{MouseButton::Middle, LowerHalf, "050050201400"}}) {
        radioAt(14'195'000);
        port.writes.clear();
        click(TenKilohertz, c.button, c.y);
        EXPECT_EQ(sent(), std::vector<std::string>{c.command}) << c.y;
        EXPECT_EQ(markersShown(), 0);
    }
    entry.onDigitKeyDown(TenKilohertz, Up);  // the keyboard does nothing in click style
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(DigitEntryTest, RightButtonAfterAnUpperHalfClickStepsUpAgain) {
    clickStyle();
    click(TenKilohertz, MouseButton::Left, UpperHalf);
    click(TenKilohertz, MouseButton::Right, LowerHalf);
    EXPECT_EQ(sent(), (std::vector<std::string>{"050050201400", "050050211400"}));
}

TEST_F(DigitEntryTest, ClickBeforeAnyFrequencyReplyEditsFromZero) {
    radioAt(std::nullopt);
    click(8);
    EXPECT_TRUE(sent().empty());
    entry.onDigitKeyDown(8, Up);
    EXPECT_EQ(sent(), std::vector<std::string>{"050100000000"});

    radioAt(std::nullopt);
    clickStyle();
    click(0, MouseButton::Left, LowerHalf);  // 100 MHz digit 0 down wraps to 9 without borrow
    EXPECT_EQ(sent().back(), "050000000009");
}

TEST_F(DigitEntryTest, DialLockOrMemoryTransferStopsEditingButNotSelecting) {
    for (int blocker = 0; blocker < 2; ++blocker) {
        session.statusHub().edit().DialLocked = blocker == 0;
        CoreOf(session).linkState().MemoryTransferActive = blocker == 1;
        options.ChangeByClick = 0;
        editor.select(0);

        click(TenKilohertz);
        EXPECT_EQ(editor.SelectedDigit(), 4);
        EXPECT_TRUE(view.marker[4]);
        for (int key : {Up, Down, Left, 53}) entry.onDigitKeyDown(TenKilohertz, key);
        EXPECT_EQ(editor.SelectedDigit(), 4);  // the arrow keys do not move the selection

        clickStyle();
        click(TenKilohertz, MouseButton::Left, UpperHalf);
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(session.status().frequencyHz, 14'195'000u);
    }
}

TEST_F(DigitEntryTest, SecondClickKeepsTheMarkerAndLosingFocusHidesAll) {
    click(2);
    click(2);
    EXPECT_TRUE(view.marker[6]);
    EXPECT_EQ(markersShown(), 1);
    click(7);
    EXPECT_FALSE(view.marker[6]);
    EXPECT_TRUE(view.marker[1]);
    entry.onDigitLostFocus(7);
    EXPECT_EQ(markersShown(), 0);

    // The markers at both ends go like the others: the 100 MHz digit's is marker 8.
    for (int end : {0, 8}) {
        click(end);
        EXPECT_TRUE(view.marker[8 - end]);
        click(4);
        EXPECT_FALSE(view.marker[8 - end]) << "marker " << 8 - end;
        click(end);
        entry.onDigitLostFocus(end);
        EXPECT_EQ(markersShown(), 0) << "marker " << 8 - end;
    }
}

TEST_F(DigitEntryTest, AReplyThatIsNotDecimalLeavesTheFrequencyTheEditStartsFrom) {
    frequencyReply("00501A1400");
    click(TenKilohertz);
    entry.onDigitKeyDown(TenKilohertz, Up);
    EXPECT_EQ(sent(), std::vector<std::string>{"050050201400"});
}

TEST_F(DigitEntryTest, PositionsOutsideTheDisplayAreIgnored) {
    clickStyle();
    for (int position : {-1, 9}) {
        click(position);
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(editor.SelectedDigit(), 0);
    }
}

}  // namespace
}  // namespace veldrin::test
