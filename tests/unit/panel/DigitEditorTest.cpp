/*
 * Checks the digit editor, which turns one key on the selected display digit into a new frequency,
 * one frequency command to the radio and a new selection. The starting frequency comes from the
 * session status, set directly by radioAt or left by a dispatched reply. DigitEditStep writes its
 * result straight back into that status and sends it through the recording port, whose frames
 * sent() returns. Dial lock or a memory transfer stops every key, including selection moves. The
 * last test checks the key-to-action mapping of DigitActionForKey on its own.
 */
#include <gtest/gtest.h>

#include "unit/panel/PanelFixture.h"
#include "unit/support/SessionAccess.h"

namespace veldrin::test {
namespace {

using DigitEditorTest = PanelFixture;
// An empty optional: radioAt then leaves the status without a frequency, and the edit counts from
// zero, so key 51 at power 5 gives 300 000.
constexpr std::optional<std::uint64_t> NoReport;

// Each row: the radio's frequency, power of ten, key, auto advance; the frequency afterwards,
// command, selection after.
TEST_F(DigitEditorTest, DigitEditStepTable) {
    struct Case {
        std::optional<std::uint64_t> start;
        // selected is a power of ten, 0 for 1 Hz up to 8 for 100 MHz. autoAdvance goes into
        // options.AutoAdvance; when it is 1, typed digits and resends move the selection one power
        // lower (7 to 6, 2 to 1), but arrow steps do not.
        int selected, key, autoAdvance;
        std::uint64_t frequencyAfter;
        const char* command;  // "" when nothing is sent
        // Key 37 raises the selected power and 39 or 13 lower it, held within 0 to 8; these moves
        // change no frequency and send nothing.
        int selectedAfter;
    } cases[] = {
        {14'195'000, 4, 38, 0, 14'205'000, "050050201400", 4},  // carry into 100 kHz
        {14'195'000, 3, 40, 0, 14'194'000, "050040191400", 3},
        {14'195'000, 7, 55, 1, 74'195'000, "050050197400", 6},  // typed 7, auto advance
        {14'195'000, 7, 55, 0, 74'195'000, "050050197400", 7},
        {14'195'000, 2, 65, 1, 14'195'000, "050050191400", 1},      // a letter resends unchanged
        {14'195'000, 3, 101, 0, 14'195'000, "050050191400", 3},     // keypad 5 is digit 5
        {14'195'000, 3, 96, 0, 14'190'000, "050000191400", 3},      // keypad 0
        {14'195'000, 4, 38, 1, 14'205'000, "050050201400", 4},      // arrows never advance
        {14'000'000, 3, 40, 0, 13'999'000, "050090991300", 3},      // borrow through three digits
        {14'195'000, 8, 40, 0, 914'195'000, "050050191409", 8},     // 100 MHz digit wraps alone
        {999'999'999, 0, 38, 0, 0, "050000000000", 0},              // carry out of 100 MHz is lost
        {1'214'195'000, 4, 38, 0, 214'205'000, "050050201402", 4},  // the 1 GHz digit is not edited
        {NoReport, 5, 51, 0, 300'000, "050000300000", 5},           // no report yet: edits from zero
        {14'195'000, 8, 37, 0, 14'195'000, "", 8},                  // left stops at 8
        {14'195'000, 0, 39, 0, 14'195'000, "", 0},                  // right stops at 0
        {14'195'000, 0, 13, 1, 14'195'000, "", 0},
        {14'195'000, 4, 37, 0, 14'195'000, "", 5},
        {14'195'000, 4, 13, 0, 14'195'000, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start.value_or(0)) + " digit " + std::to_string(c.selected) + " key " +
                     std::to_string(c.key));
        // Drops the frames recorded for earlier rows, so each row expects at most its own single
        // command.
        port.writes.clear();
        radioAt(c.start);
        editor.select(c.selected);
        options.AutoAdvance = c.autoAdvance;
        editor.DigitEditStep(c.key);
        // A missing frequency compares as 0; in the carry row, 999 999 999 stepped up at power 0
        // becomes 0 and sends 050000000000.
        EXPECT_EQ(session.status().frequencyHz.value_or(0), c.frequencyAfter);
        // The command is 05 followed by the frequency in digit pairs, lowest pair first:
        // 050050201400 holds 00 50 20 14 00, which reads back as 0014205000, 14 205 000 Hz.
        EXPECT_EQ(sent(), std::string(c.command).empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.command});
        EXPECT_EQ(editor.SelectedDigit(), c.selectedAfter);
    }
}

// Marker numbers follow the power of ten: key 37 at power 4 turns marker 5 on before it turns
// marker 4 off, and 39 reverses that.
TEST_F(DigitEditorTest, SelectionMovesItsMarker) {
    editor.select(4);
    editor.DigitEditStep(37);
    EXPECT_EQ(frequencyView.calls, (std::vector<std::string>{"marker 5 on", "marker 4 off"}));
    frequencyView.calls.clear();
    editor.DigitEditStep(39);
    EXPECT_EQ(frequencyView.calls, (std::vector<std::string>{"marker 4 on", "marker 5 off"}));
}

TEST_F(DigitEditorTest, DialLockAndMemoryTransferBlockEditing) {
    for (int blocker = 0; blocker < 2; ++blocker) {
        // Each pass sets one blocker and clears the other, so pass 0 checks dial lock alone and
        // pass 1 checks memory transfer alone.
        session.statusHub().edit().DialLocked = blocker == 0;
        CoreOf(session).linkState().MemoryTransferActive = blocker == 1;
        radioAt(14'195'000);
        editor.select(4);
        // A step, a selection move and a typed 5 are all refused: no frame, no marker call, and
        // both the frequency and the selection stay as they were.
        for (int key : {38, 37, 53}) editor.DigitEditStep(key);
        EXPECT_EQ(session.status().frequencyHz, 14'195'000u);
        EXPECT_EQ(editor.SelectedDigit(), 4);
        EXPECT_TRUE(sent().empty());
        EXPECT_TRUE(frequencyView.calls.empty());
    }
}

// radioAt fills the status without a reply, so no position has been blanked yet. The edit blanks
// none either, which is why the display shows 014196000 with its leading 0.
TEST_F(DigitEditorTest, AnEditIsTheSessionsFrequencyAtOnceAndShownWithoutBlanking) {
    radioAt(14'195'000);
    editor.select(3);
    editor.DigitEditStep(38);
    EXPECT_EQ(session.status().frequencyHz, 14'196'000u);
    EXPECT_EQ(frequencyView.shown(), "014196000");
    EXPECT_EQ(frequency.shownFrequency(), 14'196'000u);
}

// The second up-step starts from the newer report, 7 000 000, so it gives 7 010 000 and sends
// 050000010700.
TEST_F(DigitEditorTest, EachEditStartsFromTheRadiosLatestReport) {
    frequencyReply("0050191400");  // 14 195 000 Hz
    editor.select(4);
    editor.DigitEditStep(38);
    frequencyReply("0000000700");  // the radio moved on to 7 000 000 Hz meanwhile
    editor.DigitEditStep(38);
    EXPECT_EQ(sent(), (std::vector<std::string>{"050050201400", "050000010700"}));
}

// Keys 48 to 57 and 96 to 105 type 0 to 9. Keys 38 and 40 step the digit, and 37, 39 and 13 move
// the selection. Every other key, including 58, 95 and 106 just outside the digit ranges, resends.
TEST(DigitActionForKey, KeysAndWhatTheyDo) {
    using Kind = DigitAction::Kind;
    const struct {
        int key;
        DigitAction action;
    } cases[] = {
        {38, DigitAction::step(StepDirection::Up)},
        {40, DigitAction::step(StepDirection::Down)},
        {37, {Kind::SelectHigher}},
        {39, {Kind::SelectLower}},
        {13, {Kind::SelectLower}},
        {48, DigitAction::type(0)},
        {57, DigitAction::type(9)},
        {96, DigitAction::type(0)},
        {105, DigitAction::type(9)},
        {58, {Kind::Resend}},  // between the two rows of digits
        {95, {Kind::Resend}},
        {106, {Kind::Resend}},
        {65, {Kind::Resend}},
        {0, {Kind::Resend}},
    };
    for (const auto& c : cases) EXPECT_EQ(DigitActionForKey(c.key), c.action) << c.key;
}

}  // namespace
}  // namespace veldrin::test
