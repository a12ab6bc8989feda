#include <gtest/gtest.h>

#include "unit/panel/PanelFixture.h"

namespace veldrin::test {
namespace {

using DigitEditorTest = PanelFixture;

// Each row: start text, power of ten, key, auto advance; new text, command, selection after.
TEST_F(DigitEditorTest, DigitEditStepTable) {
    struct Case {
        const char* start;
        int selected, key, autoAdvance;
        const char* freqText;
        const char* command;  // "" when nothing is sent
        int selectedAfter;
    } cases[] = {
        {"0014195000", 4, 38, 0, "0014205000", "050050201400", 4},  // carry into 100 kHz
        {"0014195000", 3, 40, 0, "0014194000", "050040191400", 3},
        {"0014195000", 7, 55, 1, "0074195000", "050050197400", 6},  // typed 7, auto advance
        {"0014195000", 7, 55, 0, "0074195000", "050050197400", 7},
        {"0014195000", 2, 65, 1, "0014195000", "050050191400", 1},   // a letter resends unchanged
        {"0014195000", 3, 101, 0, "0014195000", "050050191400", 3},  // keypad 5 is digit 5
        {"0014195000", 3, 96, 0, "0014190000", "050000191400", 3},   // keypad 0
        {"0014195000", 4, 38, 1, "0014205000", "050050201400", 4},   // arrows never advance
        {"0014000000", 3, 40, 0, "0013999000", "050090991300", 3},   // borrow through three digits
        {"0014195000", 8, 40, 0, "0914195000", "050050191409", 8},   // 100 MHz digit wraps alone
        {"0999999999", 0, 38, 0, "0000000000", "050000000000", 0},   // carry out of 100 MHz is lost
        {"", 5, 51, 0, "0000300000", "050000300000", 5},             // empty text edits from zero
        {"0014195000", 8, 37, 0, "0014195000", "", 8},               // left stops at 8
        {"0014195000", 0, 39, 0, "0014195000", "", 0},               // right stops at 0
        {"0014195000", 0, 13, 1, "0014195000", "", 0},
        {"0014195000", 4, 37, 0, "0014195000", "", 5},
        {"0014195000", 4, 13, 0, "0014195000", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " digit " + std::to_string(c.selected) + " key " +
                     std::to_string(c.key));
        port.writes.clear();
        digits.FreqText = c.start;
        ASSERT_TRUE(LoadEditDigits(digits));
        digits.SelectedDigit = c.selected;
        digits.LastKeyCode = c.key;
        options.AutoAdvance = c.autoAdvance;
        editor.DigitEditStep();
        EXPECT_EQ(digits.FreqText, c.freqText);
        EXPECT_EQ(sent(), std::string(c.command).empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.command});
        EXPECT_EQ(digits.SelectedDigit, c.selectedAfter);
    }
}

TEST_F(DigitEditorTest, SelectionMovesItsMarker) {
    digits.SelectedDigit = 4;
    digits.LastKeyCode = 37;
    editor.DigitEditStep();
    EXPECT_EQ(frequencyView.calls, (std::vector<std::string>{"marker 5 on", "marker 4 off"}));
    frequencyView.calls.clear();
    digits.LastKeyCode = 39;
    editor.DigitEditStep();
    EXPECT_EQ(frequencyView.calls, (std::vector<std::string>{"marker 4 on", "marker 5 off"}));
}

TEST_F(DigitEditorTest, DialLockAndMemoryTransferBlockEditing) {
    for (int blocker = 0; blocker < 2; ++blocker) {
        session.statusHub().edit().DialLocked = blocker == 0;
        session.core().linkState().MemoryTransferActive = blocker == 1;
        digits.FreqText = "0014195000";
        ASSERT_TRUE(LoadEditDigits(digits));
        digits.SelectedDigit = 4;
        for (int key : {38, 37, 53}) {
            digits.LastKeyCode = key;
            editor.DigitEditStep();
        }
        EXPECT_EQ(digits.FreqText, "0014195000");
        EXPECT_EQ(digits.SelectedDigit, 4);
        EXPECT_TRUE(sent().empty());
        EXPECT_TRUE(frequencyView.calls.empty());
    }
}

TEST_F(DigitEditorTest, AnEditIsTheSessionsFrequencyAtOnce) {
    digits.FreqText = "0014195000";
    ASSERT_TRUE(LoadEditDigits(digits));
    digits.SelectedDigit = 3;
    digits.LastKeyCode = 38;
    editor.DigitEditStep();
    EXPECT_EQ(session.status().frequencyHz, 14'196'000u);
}

TEST(DigitModelLoad, FromFreqText) {
    DigitModel model;
    model.FreqText = "0014195000";
    ASSERT_TRUE(LoadEditDigits(model));
    EXPECT_EQ(model.EditDigits, (std::array<int, 10>{0, 0, 0, 5, 9, 1, 4, 1, 0, 0}));

    model.FreqText = "";
    ASSERT_TRUE(LoadEditDigits(model));
    EXPECT_EQ(model.EditDigits, (std::array<int, 10>{}));

    model.EditDigits[3] = 7;
    model.FreqText = "00141950A0";  // not decimal: the caller must stop
    EXPECT_FALSE(LoadEditDigits(model));
    EXPECT_EQ(model.EditDigits[3], 7);

    model.FreqText = "14195000";  // places 9 and 10 have no digit
    EXPECT_FALSE(LoadEditDigits(model));
    EXPECT_EQ(model.EditDigits[3], 7);
}

}  // namespace
}  // namespace veldrin::test
