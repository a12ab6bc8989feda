/*
 * Checks the frequency-and-mode logic of FrequencyCodes through the shared fixture, whose
 * recording view keeps every picture, marker and indicator it is told to show and whose send
 * callback collects commands in sent. Decoding turns BCD reply data into digits.FreqText and the
 * nine shown positions. The edit tests copy FreqText into EditDigits with LoadEditDigits, then set
 * SelectedDigit and LastKeyCode before each DigitEditStep.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"

namespace veldrin {
namespace {

using Frequency = test::LinkLogicFixture;

// Bytes come least significant first: 00 50 19 14 00 read backwards is 00 14 19 50 00, so FreqText
// becomes 0014195000, and the nine shown positions blank the zeros before the first nonzero digit,
// giving -14195000.
TEST_F(Frequency, DecodeTurnsBcdDataIntoDigitsAndBlanksLeadingZeros) {
    struct Case {
        const char* data;
        const char* freqText;
        const char* shown;  // '-' marks a hidden position
    } cases[] = {
        {"0000504501", "0145500000", "145500000"},
        {"0040070700", "0007074000", "--7074000"},
        {"0050470000", "0000475000", "---475000"},
        {"0000050000", "0000050000", "----50000"},
        {"0050191400", "0014195000", "-14195000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        frequency.DecodeFrequency(c.data);
        EXPECT_EQ(digits.FreqText, c.freqText);
        EXPECT_EQ(frequencyView.shown(), c.shown);
    }
}

TEST_F(Frequency, LeadingZerosOptionKeepsEveryPosition) {
    options.ShowLeadingZeros = 1;
    frequency.DecodeFrequency("0000050000");
    EXPECT_EQ(frequencyView.shown(), "000050000");
}

TEST_F(Frequency, ZeroFrequencyChangesNothingAndPicturesAreOnlyReplacedWhenTheyDiffer) {
    frequency.DecodeFrequency("0050191400");
    // Clearing here keeps only the calls of the decodes below: all-zero and empty data make none,
    // and 0060191400 differs from 0050191400 only in the 1 kHz digit, view position 5, so exactly
    // one picture is replaced.
    frequencyView.calls.clear();
    frequency.DecodeFrequency("0000000000");
    frequency.DecodeFrequency("");
    EXPECT_EQ(digits.FreqText, "0014195000");
    EXPECT_TRUE(frequencyView.calls.empty());

    frequency.DecodeFrequency("0060191400");  // only the 1 kHz digit changes
    EXPECT_EQ(frequencyView.calls, (std::vector<std::string>{"digit 5=6"}));
}

TEST_F(Frequency, ModeDataSetPictureCodesAndFilterIndicator) {
    struct Case {
        const char* data;
        int picture;  // expected picture afterwards
        const char* mode;
        int filterShown;  // 0: none
    } cases[] = {
        {"0302", 3, "03", 2}, {"0500", 3, "05", 0}, {"1701", 3, "17", 1},
        {"0803", 8, "08", 3}, {"0004", 8, "00", 0}, {"0001", 0, "00", 1},
    };
    // Rows run in order on one fixture, so a row that leaves the picture alone expects the
    // previous row's: 0500 and 1701 keep 3, 0004 keeps 8, while 0001 sets 0. ModeCode takes the
    // first byte, and only a filter byte of 1 to 3 shows an indicator.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        frequency.ConfMode(c.data);
        EXPECT_EQ(frequencyView.modePicture, c.picture);
        EXPECT_EQ(radio.ModeCode, c.mode);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(frequencyView.filterVisible[k], k == c.filterShown) << k;
    }
}

// Each row starts from 14 195 000 Hz: power of ten, key, auto advance; new text, command, selection after.
TEST_F(Frequency, DigitEditStepTable) {
    // Key codes are the usual virtual-key numbers: 37 to 40 arrows, 13 Enter, 48 to 57 digits, 96
    // to 105 keypad digits. SelectedDigit is the power of ten, so up on digit 4 adds 10 000 Hz: 14
    // 195 000 becomes 14 205 000, sent as 05 plus 0050201400.
    struct Case {
        const char* start;
        int selected, key, autoAdvance;
        const char* freqText;
        const char* command;  // "" when nothing is sent
        int selectedAfter;
    } cases[] = {
        {"0014195000", 4, 38, 0, "0014205000", "050050201400", 4},   // carry into 100 kHz
        {"0014195000", 3, 40, 0, "0014194000", "050040191400", 3},
        {"0014195000", 7, 55, 1, "0074195000", "050050197400", 6},   // typed 7, auto advance
        {"0014195000", 7, 55, 0, "0074195000", "050050197400", 7},
        {"0014195000", 2, 65, 1, "0014195000", "050050191400", 1},   // a letter resends unchanged
        {"0014195000", 3, 101, 0, "0014195000", "050050191400", 3},  // keypad 5 is digit 5
        {"0014195000", 3, 96, 0, "0014190000", "050000191400", 3},   // keypad 0
        {"0014195000", 4, 38, 1, "0014205000", "050050201400", 4},   // arrows never advance
        {"0014000000", 3, 40, 0, "0013999000", "050090991300", 3},   // borrow through three digits
        {"0014195000", 8, 40, 0, "0914195000", "050050191409", 8},   // 100 MHz digit wraps alone
        {"0999999999", 0, 38, 0, "0000000000", "050000000000", 0},   // carry out of 100 MHz is lost
        {"", 5, 51, 0, "0000300000", "050000300000", 5},            // empty text edits from zero
        {"0014195000", 8, 37, 0, "0014195000", "", 8},              // left stops at 8
        {"0014195000", 0, 39, 0, "0014195000", "", 0},              // right stops at 0
        {"0014195000", 0, 13, 1, "0014195000", "", 0},
        {"0014195000", 4, 37, 0, "0014195000", "", 5},
        {"0014195000", 4, 13, 0, "0014195000", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " digit " + std::to_string(c.selected) + " key " + std::to_string(c.key));
        sent.clear();
        digits.FreqText = c.start;
        // A failed load leaves EditDigits as they were, so each row must load its own start text
        // before the step.
        ASSERT_TRUE(LoadEditDigits(digits));
        digits.SelectedDigit = c.selected;
        digits.LastKeyCode = c.key;
        options.AutoAdvance = c.autoAdvance;
        frequency.DigitEditStep();
        EXPECT_EQ(digits.FreqText, c.freqText);
        EXPECT_EQ(sent, std::string(c.command).empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.command});
        EXPECT_EQ(digits.SelectedDigit, c.selectedAfter);
    }
}

// Moving the selection turns the new marker on before the old one off.
TEST_F(Frequency, SelectionMovesItsMarker) {
    digits.SelectedDigit = 4;
    digits.LastKeyCode = 37;
    frequency.DigitEditStep();
    EXPECT_EQ(frequencyView.calls, (std::vector<std::string>{"marker 5 on", "marker 4 off"}));
    frequencyView.calls.clear();
    digits.LastKeyCode = 39;
    frequency.DigitEditStep();
    EXPECT_EQ(frequencyView.calls, (std::vector<std::string>{"marker 4 on", "marker 5 off"}));
}

// Pass 0 locks the dial, pass 1 marks a memory transfer; either one makes the arrows and a typed 5
// change nothing, send nothing and draw nothing.
TEST_F(Frequency, DialLockAndMemoryReadBlockEditing) {
    for (int blocker = 0; blocker < 2; ++blocker) {
        radio.DialLocked = blocker == 0;
        link.MemoryTransferActive = blocker == 1;
        digits.FreqText = "0014195000";
        ASSERT_TRUE(LoadEditDigits(digits));
        digits.SelectedDigit = 4;
        for (int key : {38, 37, 53}) {
            digits.LastKeyCode = key;
            frequency.DigitEditStep();
        }
        EXPECT_EQ(digits.FreqText, "0014195000");
        EXPECT_EQ(digits.SelectedDigit, 4);
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(frequencyView.calls.empty());
    }
}

// Typing 1 into the 10 MHz digit sets position 1's picture yet keeps it hidden; only the next
// decoded reply, 17 074 000 Hz, shows it.
TEST_F(Frequency, EditedLeadingPositionStaysHiddenUntilTheNextReply) {
    frequency.DecodeFrequency("0040070700");  // 7.074.000, positions 0 and 1 hidden
    ASSERT_TRUE(LoadEditDigits(digits));
    digits.SelectedDigit = 7;
    digits.LastKeyCode = 49;
    frequency.DigitEditStep();
    EXPECT_EQ(frequencyView.shown(), "--7074000");
    EXPECT_EQ(frequencyView.digitImage[1], 1);
    frequency.DecodeFrequency("0040071700");
    EXPECT_EQ(frequencyView.shown(), "-17074000");
}

// EditDigits[k] holds the digit of ten to the k, so the text is read backwards. Empty text loads
// zeros; a hex digit or an eight-character text fails and leaves the array untouched.
TEST(DigitModelLoad, FromFreqText) {
    DigitModel model;
    model.FreqText = "0014195000";
    ASSERT_TRUE(LoadEditDigits(model));
    EXPECT_EQ(model.EditDigits, (std::array<int, 10>{0, 0, 0, 5, 9, 1, 4, 1, 0, 0}));

    model.FreqText = "";
    ASSERT_TRUE(LoadEditDigits(model));
    EXPECT_EQ(model.EditDigits, (std::array<int, 10>{}));

    model.EditDigits[3] = 7;
    model.FreqText = "00141950A0";  // BCD data with a hex digit: the caller must stop
    EXPECT_FALSE(LoadEditDigits(model));
    EXPECT_EQ(model.EditDigits[3], 7);

    model.FreqText = "14195000";  // from a reply of four bytes: places 9 and 10 have no digit
    EXPECT_FALSE(LoadEditDigits(model));
    EXPECT_EQ(model.EditDigits[3], 7);
}

}  // namespace
}  // namespace veldrin
