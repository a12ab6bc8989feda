// The picker popups of the memory editor: what each leaves in its result variable, which results
// keep their value from one showing to the next, and the frequency entry's boxes.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "panel/FrequencyEntry.h"
#include "panel/PickerPopups.h"
#include "panel/PickerResults.h"

namespace veldrin {
namespace {

// The popups answer from a script; the lists that report each choice run `whileOpen`.
class ScriptedPickers : public PickerPopupsView {
public:
    // The scripted answer of every list shown through pickFromList; nullopt plays a list closed
    // without a choice.
    std::optional<int> position;
    // A copy of the entries last offered, so a test can check the exact text of a list.
    std::vector<std::string> lastEntries;
    // Every popup in the order shown, with its window name and place, including the ones that
    // choose nothing.
    std::vector<std::pair<std::string, PopupPlace>> shown;
    // Runs inside the tone-frequency or DTCS showing, so choices are reported before the show call
    // returns, as they would be from a modal window.
    std::function<void()> whileOpen;

    // Records the showing only; what the entry leaves behind is FrequencyEntry's work, tested
    // further down.
    void showFrequencyEntry(PopupPlace place) override { shown.emplace_back("frmInvulFreq", place); }
    std::optional<int> pickFromList(const std::string& window, const std::vector<std::string>& entries,
                                    PopupPlace place) override {
        shown.emplace_back(window, place);
        lastEntries = entries;
        return position;
    }
    void showToneFrequencyList(PopupPlace place) override {
        shown.emplace_back("frmToneFr", place);
        if (whileOpen) whileOpen();
    }
    void showDtcsLists(PopupPlace place) override {
        shown.emplace_back("frmDtcs", place);
        if (whileOpen) whileOpen();
    }
};

class Pickers : public ::testing::Test {
protected:
    PickerResults results;
    ScriptedPickers view;
    // Built from `results` by reference; members initialise in declaration order, so `results` and
    // `view` already exist here.
    PickerPopups pickers{results};
    void SetUp() override { pickers.attachView(&view); }
};

TEST_F(Pickers, DuplexAndToneTypeAreSetAtEveryClosingWithTheirOwnValueForNoChoice) {
    struct Case {
        std::optional<int> position;
        const char* duplex;
        const char* toneType;
    };
    // Position 3 is past the three duplex entries, so openDuplex reports no choice and leaves "0",
    // as a closing without a choice does, while the tone list still has a fourth entry and yields
    // DTCS.
    const Case cases[] = {
        {0, "Sim", "FM"}, {1, "Dup-", "TONE"},       {2, "Dup+", "TSQL"},
        {3, "0", "DTCS"}, {std::nullopt, "0", "FM"},
    };
    for (const Case& c : cases) {
        view.position = c.position;
        // A value no list can give, so each check proves the closing wrote its result, even when
        // nothing was chosen.
        results.PickedDuplex = results.PickedToneType = "before";
        // Whether a choice was made: an entry of the list, not the value for none.
        EXPECT_EQ(pickers.openDuplex({100, 200}), c.position.value_or(-1) >= 0 && *c.position < 3);
        EXPECT_EQ(pickers.openToneType({100, 200}), c.position.has_value());
        EXPECT_EQ(results.PickedDuplex, c.duplex);
        EXPECT_EQ(results.PickedToneType, c.toneType);
    }
    // The tone list reads "TQSL" in its third line and yields "TSQL".
    EXPECT_EQ(view.lastEntries, (std::vector<std::string>{"FM", "TONE", "TQSL", "DTCS"}));
    // The first showing of the test is the duplex list, in window frmDub at the place it was
    // opened at.
    EXPECT_EQ(view.shown.front(), (std::pair<std::string, PopupPlace>{"frmDub", {100, 200}}));
}

TEST_F(Pickers, ARadioWithoutDtcsIsNotOfferedIt) {
    // Only three entries are offered without DTCS, so position 3 counts as no choice and the tone
    // type falls back to "FM".
    view.position = 3;
    pickers.openToneType({}, false);
    EXPECT_EQ(view.lastEntries, (std::vector<std::string>{"FM", "TONE", "TQSL"}));
    EXPECT_EQ(results.PickedToneType, "FM");
}

TEST_F(Pickers, ToneFrequencyIsWrittenAtEachChoiceAndKeptWhenTheNextShowingChoosesNothing) {
    pickers.openToneFrequency({});
    EXPECT_EQ(results.PickedToneFreq, "") << "empty before the first choice ever";
    // Two clicks in one showing: each writes the result at once, and the last one wins.
    view.whileOpen = [&] {
        pickers.onToneFrChosen("100.0");
        EXPECT_EQ(results.PickedToneFreq, "100.0") << "written at once, before the window closes";
        pickers.onToneFrChosen("88.5");
    };
    pickers.openToneFrequency({});
    EXPECT_EQ(results.PickedToneFreq, "88.5");
    view.whileOpen = nullptr;
    pickers.openToneFrequency({});
    EXPECT_EQ(results.PickedToneFreq, "88.5");
}

TEST_F(Pickers, DtcsJoinsTheLastCodeAndPolarityChosenSinceTheProgramStarted) {
    // Only a polarity is chosen, so the code part stays empty rather than taking the list's
    // starting text.
    view.whileOpen = [&] { pickers.onDtcsPolarityChosen("RN"); };
    pickers.openDtcs({});
    EXPECT_EQ(results.PickedDtcs, "RN") << "the starting text 023 counts only once chosen";
    view.whileOpen = [&] { pickers.onDtcsCodeChosen("754"); };
    pickers.openDtcs({});
    EXPECT_EQ(results.PickedDtcs, "754RN");
    view.whileOpen = nullptr;
    pickers.openDtcs({});
    EXPECT_EQ(results.PickedDtcs, "754RN");
}

// --- frmInvulFreq ---

class ScriptedEntry : public FrequencyEntryView {
public:
    std::map<FreqBox, std::string> boxes;
    FreqBox focus = FreqBox::Mhz;
    std::vector<std::string> messages;
    int closes = 0;
    // Set by the fixture's SetUp; setBoxText and closeWindow call back into it.
    FrequencyEntry* entry = nullptr;

    std::string boxText(FreqBox box) const override {
        auto found = boxes.find(box);
        return found == boxes.end() ? std::string() : found->second;
    }
    void setBoxText(FreqBox box, const std::string& text) override {
        boxes[box] = text;
        if (entry) entry->onBoxChanged(box);  // as a text box reports every change
    }
    void focusBox(FreqBox box) override { focus = box; }
    void messageBox(const std::string& text) override { messages.push_back(text); }
    void closeWindow() override {
        ++closes;
        // Closing by Enter goes through the same onClose as any other closing, so it joins the
        // boxes the same way.
        entry->onClose();
    }

    // A key as the window passes it: first to the logic, then into the box it was pressed in.
    void type(FreqBox box, char key) {
        // The logic sees the key before the box changes, so on the third digit the box still holds
        // two characters.
        entry->onKeyPress(box, key == '\r' ? 13 : key);
        // Carriage return never lands in a box, and a box takes at most three characters, like a
        // text box with a length limit.
        if (key != '\r' && boxText(box).size() < 3) setBoxText(box, boxText(box) + key);
    }
};

class FreqEntry : public ::testing::Test {
protected:
    PickerResults results;
    ScriptedEntry view;
    FrequencyEntry entry{results, view};
    void SetUp() override { view.entry = &entry; }
    void open(const std::string& freq) {
        results.FreqToEdit = freq;
        // onOpen reads FreqToEdit, so it must be set first.
        entry.onOpen();
    }
    std::vector<std::string> boxes() {
        return {view.boxText(FreqBox::Mhz), view.boxText(FreqBox::Khz), view.boxText(FreqBox::Hz)};
    }
};

TEST_F(FreqEntry, OpeningSplitsTheFrequencyIntoTheThreeBoxes) {
    // The last three digits go to Hz and the three before them to kHz; for "30000", Hz gets "000",
    // kHz gets "30" and MHz is left empty.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"145500000", {"145", "500", "000"}},
        {"7050000", {"7", "050", "000"}},
        {"30000", {"", "30", "000"}},
        {"88", {"", "", "88"}},
        {"", {"", "", ""}},
    };
    for (const auto& [freq, expected] : cases) {
        // Each case starts from empty boxes, so a box left empty on purpose can't keep text from
        // the case before.
        view.boxes.clear();
        open(freq);
        EXPECT_EQ(boxes(), expected) << freq;
    }
}

TEST_F(FreqEntry, ClosingJoinsTheBoxesOrKeepsTheStartingFrequencyWhenNothingWasEntered) {
    struct Case {
        std::string start, mhz, khz, hz, entered;
    };
    // kHz and Hz are padded to three digits: "7","50","" gives 7 050 000. The all-zero
    // "0","000","" keeps the starting 3650000, and an empty MHz box adds nothing, giving "030000".
    const Case cases[] = {
        {"", "7", "50", "", "7050000"},         {"", "014", "070", "0", "14070000"}, {"", "", "", "", ""},
        {"3650000", "0", "000", "", "3650000"}, {"", "", "30", "000", "030000"},
    };
    for (const Case& c : cases) {
        results.FreqToEdit = c.start;
        view.boxes = {{FreqBox::Mhz, c.mhz}, {FreqBox::Khz, c.khz}, {FreqBox::Hz, c.hz}};
        // onClose reads the boxes straight from the view; no opening is needed first.
        entry.onClose();
        EXPECT_EQ(results.EnteredFreq, c.entered) << c.mhz << "|" << c.khz << "|" << c.hz;
    }
}

TEST_F(FreqEntry, TheFocusMovesOnAtTheThirdDigitOrEnterAndEnterInTheHzBoxCloses) {
    open("");
    for (char key : {'1', '4', '5'}) view.type(FreqBox::Mhz, key);
    EXPECT_EQ(view.focus, FreqBox::Khz);
    EXPECT_EQ(view.boxText(FreqBox::Mhz), "145") << "the third digit still lands in the MHz box";
    // A single digit leaves the focus where it is.
    view.type(FreqBox::Khz, '5');
    EXPECT_EQ(view.focus, FreqBox::Khz);
    view.type(FreqBox::Khz, '\r');
    EXPECT_EQ(view.focus, FreqBox::Hz);
    view.type(FreqBox::Hz, '\r');
    EXPECT_EQ(view.closes, 1);
    // The boxes "145", "5" and empty join to 145 005 000.
    EXPECT_EQ(results.EnteredFreq, "145005000");

    view.boxes.clear();
    view.focus = FreqBox::Mhz;
    // Enter after two digits moves the focus on and adds nothing to the box.
    for (char key : {'1', '4', '\r'}) view.type(FreqBox::Mhz, key);
    EXPECT_EQ(view.boxText(FreqBox::Mhz), "14");
    EXPECT_EQ(view.focus, FreqBox::Khz);
}

TEST_F(FreqEntry, ALetterSaysOnlyNumbersEmptiesItsBoxAndRefillsFromTheStartingFrequency) {
    open("7050000");
    // Assigned straight to the map, so onBoxChanged is not called and the logic never sees this
    // change.
    view.boxes[FreqBox::Mhz] = "14";  // typed over, before the letter
    // Goes through setBoxText, which reports the change; the letter brings the message, and every
    // box, MHz included, is refilled from 7050000.
    view.setBoxText(FreqBox::Khz, "05x");
    EXPECT_EQ(view.messages, std::vector<std::string>{OnlyNumbersMessage});
    EXPECT_EQ(boxes(), (std::vector<std::string>{"7", "050", "000"}));
}

}  // namespace
}  // namespace veldrin
