// The memory manager's logic: set-up per model, the quick select, the grid's clicks and keys,
// closing, the list files and the read of the radio, against a recording view and a scripted radio.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RecordBuilders.h"
#include "RecordingMemoryView.h"
#include "memory/MemoryManager.h"
#include "memory/PanelLists.h"
#include "memory/WorkingListFile.h"
#include "panel/MemorySelection.h"
#include "session/RadioSession.h"
#include "session/core/MemoryTransfer.h"
#include "settings/Options.h"
#include "unit/control/ProgramFixture.h"
#include "unit/support/ControlFakes.h"
#include "unit/support/FakeTimer.h"
#include "unit/support/FileBytes.h"
#include "unit/support/SessionAccess.h"

namespace veldrin {
namespace {

namespace fs = std::filesystem;
using test::RecordSide;
using testing::Contents;
using testing::Put;

// Fills only the frequency, mode-and-filter and duplex/tone fields; every other field keeps the
// value a default-built RecordSide gives it.
RecordSide Side(const std::string& freq, const std::string& modeFilter, const std::string& dupTone = "00") {
    RecordSide side;
    side.freq = freq;
    side.modeFilter = modeFilter;
    side.dupTone = dupTone;
    return side;
}

// Builds an IC-7000 record whose side A uses mode/filter "0503" and the given DTCS, with side B
// derived from side A by FixedBSide. The click test passes "100023" and expects the panel to show
// code "023" with polarity "RN".
std::string Ic7000(const std::string& address, const std::string& freq, const std::string& name,
                   const std::string& dtcs = "000023") {
    RecordSide a = Side(freq, "0503");
    a.dtcs = dtcs;
    return test::Ic7000Record(address, "00", a, test::FixedBSide(a, true), name);
}

// Same shape for the IC-746PRO with mode/filter "0102"; FixedBSide gets false here where the
// IC-7000 builder passes true.
std::string Ic746(const std::string& address, const std::string& freq, const std::string& name) {
    const RecordSide a = Side(freq, "0102");
    return test::Ic746ProRecord(address, "00", a, test::FixedBSide(a, false), name);
}

// Returns what follows the first ';', the reply the radio gives for that address: "0012;XYZ" gives
// "XYZ". Without a ';', find yields npos, npos + 1 wraps to 0, and the whole record comes back.
std::string Data(const std::string& record) { return record.substr(record.find(';') + 1); }

// Each test builds its own session, options, selection, temporary folder and recording view, so no
// file or view record is carried from one test into another.
class MemManager : public ::testing::Test {
protected:
    test::RadioLikePort port;
    test::FakeTimer timer1;
    RadioSession session{port, timer1};
    Options options;
    MemorySelection selection;
    test::TempFolder folder;
    test::RecordingMemoryView view;
    std::unique_ptr<MemoryManager> manager;

    // A known starting number lets tests see whether a command touched it: a double-click on the
    // blank row must leave "101" in place.
    void SetUp() override { selection.MemChannelNumber = "101"; }

    fs::path file(const char* name) const { return folder.path() / name; }

    // Each record ends in CRLF, the line end the tests later expect back in memch.txt, for example
    // one + "\r\n".
    void writeMemch(const std::vector<std::string>& records) {
        std::string text;
        for (const std::string& record : records) text += record + "\r\n";
        Put(file(MemchFileName), text);
    }

    // The manager is built only once unless a test resets it. A second call re-attaches the view
    // and runs onLoad again on the same manager, as the exit test does to reopen after closing.
    MemoryManager& open(const std::string& model, const std::string& caption = "A01") {
        options.RadioModel = model;
        // The model is set before construction and before onLoad, so set-up and the quick-select
        // preset both see the new model.
        if (!manager)
            manager = std::make_unique<MemoryManager>(
                MemoryManager::Parts{session, options, selection, folder.path().string()});
        manager->attachView(&view);
        manager->onLoad(caption);
        return *manager;
    }

    MemoryGrid& grid() { return manager->list().grid(); }
    // Starts at row 1 because row 0 holds the headers. The trailing blank row, when there is one,
    // shows up as "".
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (int row = 1; row < grid().rowCount(); ++row) out.push_back(grid().cell(row, ColChannel));
        return out;
    }

    // The radio holds `records` and reports every other channel of the range empty.
    void radioHolds(const std::vector<std::string>& records, int banks, int channels, bool banked) {
        // First marks every address in the range empty with "FF", so every channel the read asks
        // for gets an answer. A banked address is "0", the bank, then four channel digits: bank 3,
        // channel 2 gives "030002"; an unbanked one is "0002".
        for (int bank = 1; bank <= banks; ++bank)
            for (int channel = 1; channel <= channels; ++channel) {
                char address[16];
                if (banked)
                    std::snprintf(address, sizeof address, "0%d%04d", bank, channel);
                else
                    std::snprintf(address, sizeof address, "%04d", channel);
                // Keys are "1A00" plus the address, the request the read is expected to send for
                // that channel.
                port.data[std::string("1A00") + address] = "FF";
            }
        // These run after the empty marks, so a record's reply overwrites the "FF" stored under
        // its own address.
        for (const std::string& record : records)
            port.data["1A00" + record.substr(0, record.find(';'))] = Data(record);
    }

    std::vector<std::string> memoryCommands() const {
        std::vector<std::string> out;
        // rfind with start position 0 only matches at the very start, so this keeps the commands
        // beginning with "1A0" and drops every other traffic the port saw.
        for (const std::string& command : port.commands)
            if (command.rfind("1A0", 0) == 0) out.push_back(command);
        return out;
    }
};

// --- set-up per model ---

TEST_F(MemManager, EachModelGetsItsControlsColumnsAndCallButtons) {
    // bankChoice covers the four bank controls, call1 and call2 the two call buttons, readBank the
    // read's bank choice, and singleSide whether the side-B columns are hidden.
    struct Case {
        std::string model;
        bool bankChoice, call1, call2, readBank;
        bool singleSide;
    };
    const Case cases[] = {
        {"IC-7000", true, true, true, true, false},
        {"IC-746PRO", false, true, false, false, false},
        {"IC-756PROIII", false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // A fresh view per case, so heights, widths and texts recorded for one model cannot
        // satisfy the checks for the next.
        view = test::RecordingMemoryView();
        // Dropping the manager makes open build a new one for this case's model.
        manager.reset();
        open(c.model);
        EXPECT_TRUE(selection.MemoryManagerOpen);
        EXPECT_TRUE(manager->list().memoryListUnchanged());
        EXPECT_TRUE(selection.ChannelSelectPending);
        // The window opens at list height; a grid click later switches it to panel height.
        EXPECT_EQ(view.heights.back(), MemListViewHeight);
        for (MemControl bankControl :
             {MemControl::Label2, MemControl::cmbBank, MemControl::Label3, MemControl::cmbBNew}) {
            EXPECT_EQ(view.isVisible(bankControl, false), c.bankChoice);
            EXPECT_EQ(view.isEnabled(bankControl, false), c.bankChoice);
        }
        EXPECT_EQ(view.isEnabled(MemControl::cmdCall1, true), c.call1);
        EXPECT_EQ(view.isEnabled(MemControl::cmdCall2, false), c.call2);
        for (MemControl readBank : {MemControl::lblReadMemBank, MemControl::cmbRB, MemControl::lblFrTo})
            EXPECT_EQ(view.isVisible(readBank, true), c.readBank);
        // Only when the model hides the read's bank choice is that choice also fixed to "All".
        if (!c.readBank) {
            EXPECT_EQ(view.texts[MemControl::cmbRB], "All");
        }
        // The range label follows options.MaxChannelsPerBank: the fixture's default Options give
        // 99 here, and "12" further down gives "From 1 to 12".
        EXPECT_EQ(view.texts[MemControl::lblFrTo], "From 1 to 99");
        // A single-sided model hides the side-B frequency and mode, split, shift and DTCS columns
        // by giving them width 0; every other column keeps its width from MemColumnWidths.
        for (int column = 0; column < MemColumns; ++column) {
            const bool hidden =
                c.singleSide && (column == ColFreqB || column == ColModeB || column == ColSplit ||
                                 column == ColShift || column == ColDtcs);
            EXPECT_EQ(view.columnWidths[column],
                      hidden ? 0 : MemColumnWidths[static_cast<std::size_t>(column)])
                << column;
        }
        EXPECT_EQ(view.isVisible(MemControl::txtFrB, true), !c.singleSide);
        EXPECT_EQ(view.isVisible(MemControl::Label17, true), !c.singleSide);
        // Two rows: the header row and one blank row for typing, because memch.txt does not exist
        // yet.
        EXPECT_EQ(grid().rowCount(), 2);
        EXPECT_EQ(grid().cell(0, ColFreqA), "Freq A");
    }

    // A model text the program does not know keeps the controls as the window starts with them,
    // apart from the read's bank choice, which it hides as for the IC-746PRO.
    view = test::RecordingMemoryView();
    manager.reset();
    // A setting other than the default, so the label below can only have come from the option.
    options.MaxChannelsPerBank = "12";
    open("Other");
    // count is 0 when the manager never set that control at all, which is stronger than a value
    // that merely matches the default.
    EXPECT_FALSE(view.visible.count(MemControl::cmbBank));
    EXPECT_FALSE(view.enabled.count(MemControl::cmdCall2));
    EXPECT_FALSE(view.isVisible(MemControl::cmbRB, true));
    EXPECT_EQ(view.texts[MemControl::lblFrTo], "From 1 to 12");
}

// The preset follows the selection's three-digit number: "C12" on the IC-7000 gives "312", bank
// index 2 (bank C) and digits "1" and "2". "C2", "C1" and "Call" leave "101", which is then shown
// as bank A, digits "0" and "1". The IC-746PRO has no bank choice, so bank stays -1 and "05"
// becomes "005".
TEST_F(MemManager, OpeningPresetsTheQuickSelectFromThePanelsChannelLabel) {
    struct Case {
        std::string model, caption, number;
        int bank;
        std::string d1, d2;
    };
    const Case cases[] = {
        {"IC-7000", "A01", "101", 0, "0", "1"},   {"IC-7000", "C12", "312", 2, "1", "2"},
        {"IC-7000", "C2", "101", 0, "0", "1"},    {"IC-7000", "C1", "101", 0, "0", "1"},
        {"IC-746PRO", "05", "005", -1, "0", "5"}, {"IC-746PRO", "Call", "101", 0, "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model + " " + c.caption);
        manager.reset();
        // The previous case may have rewritten the number, so each case starts again from "101".
        selection.MemChannelNumber = "101";
        open(c.model, c.caption);
        EXPECT_EQ(selection.MemChannelNumber, c.number);
        EXPECT_EQ(view.bank, c.bank);
        EXPECT_EQ(view.texts[MemControl::cmbChD1], c.d1);
        EXPECT_EQ(view.texts[MemControl::cmbChD2], c.d2);
    }
    // Without a channel number nothing is preset.
    manager.reset();
    view = test::RecordingMemoryView();
    // With no number, not even a label such as "B33" leads to a preset, and no digit box is given
    // text.
    selection.MemChannelNumber.clear();
    open("IC-7000", "B33");
    EXPECT_TRUE(selection.MemChannelNumber.empty());
    EXPECT_FALSE(view.texts.count(MemControl::cmbChD1));
}

// --- quick select and call channels ---

TEST_F(MemManager, SelectAndCallChannelsSetTheSelectionAndClose) {
    // The bank index plus one leads the number on the IC-7000: index 2 with digits "0" and "7"
    // gives "307". Digits "0" and "0" give channel 01 on both IC-7000 ("101") and IC-756PROIII
    // ("01"). The IC-746PRO builds "42" with no padding.
    struct Case {
        std::string model;
        int bank;
        std::string d1, d2;
        std::string number;
    };
    for (const Case& c : {Case{"IC-7000", 0, "0", "0", "101"}, Case{"IC-7000", 2, "0", "7", "307"},
                          Case{"IC-7000", 1, "1", "2", "212"}, Case{"IC-746PRO", 0, "4", "2", "42"},
                          Case{"IC-756PROIII", 0, "0", "0", "01"}}) {
        SCOPED_TRACE(c.model + " " + c.number);
        manager.reset();
        view = test::RecordingMemoryView();
        open(c.model);
        // A call channel is chosen before the select, so the test can show that a plain select
        // clears it.
        selection.MemSelectCommand = CallChannel::Ic7000First;
        view.bank = c.bank;
        view.texts[MemControl::cmbChD1] = c.d1;
        view.texts[MemControl::cmbChD2] = c.d2;
        manager->onSelect();
        EXPECT_EQ(selection.MemChannelNumber, c.number);
        EXPECT_FALSE(selection.MemSelectCommand);
        EXPECT_EQ(view.closed, 1);
        EXPECT_TRUE(selection.ChannelSelectPending);
        EXPECT_FALSE(selection.MemoryManagerOpen);
    }

    // chosen is the call channel each button should select. When it is empty, the model has no
    // such button action, and the window must stay open.
    struct Call {
        std::string model;
        bool second;
        std::optional<CallChannel> chosen;  // nothing: nothing happens
    };
    for (const Call& c :
         {Call{"IC-7000", false, CallChannel::Ic7000First}, Call{"IC-7000", true, CallChannel::Ic7000Second},
          Call{"IC-746PRO", false, CallChannel::Ic746Pro}, Call{"IC-746PRO", true, {}},
          Call{"IC-756PROIII", false, {}}, Call{"IC-756PROIII", true, {}}}) {
        SCOPED_TRACE(c.model + (c.second ? " Call2" : " Call1"));
        manager.reset();
        view = test::RecordingMemoryView();
        // Without this reset, the cases that expect nothing would compare against the channel a
        // previous case left behind.
        selection.MemSelectCommand.reset();
        open(c.model);
        c.second ? manager->onCall2() : manager->onCall1();
        EXPECT_EQ(selection.MemSelectCommand, c.chosen);
        // The window closes only when a call channel was actually chosen.
        EXPECT_EQ(view.closed, c.chosen ? 1 : 0);
    }
}

// --- the grid ---

TEST_F(MemManager, DoubleClickGoesToTheRowsChannelAndTheBlankRowStaysOpen) {
    // Address "010005" is shown as "A5" and "020007" as "B7": the bank's digit becomes its letter.
    writeMemch({Ic7000("010005", "0000504501", "A FIVE"), Ic7000("020007", "0000504501", "B SEVEN")});
    open("IC-7000");
    ASSERT_EQ(labels(), (std::vector<std::string>{"A5", "B7", ""}));

    // Row 3 follows the two data rows. Double-clicking it neither closes the window nor changes
    // the selected number.
    manager->onGridDoubleClick(3);  // the trailing blank row
    EXPECT_EQ(view.closed, 0);
    EXPECT_EQ(selection.MemChannelNumber, "101");

    // Set beforehand so the test shows that going to a row's channel drops any pending
    // call-channel choice.
    selection.MemSelectCommand = CallChannel::Ic7000Second;
    // Row 2 is B7, which becomes number "207": bank 2, channel 07.
    manager->onGridDoubleClick(2);
    EXPECT_EQ(selection.MemChannelNumber, "207");
    EXPECT_FALSE(selection.MemSelectCommand);
    EXPECT_EQ(view.closed, 1);

    manager.reset();
    view = test::RecordingMemoryView();
    // An unbanked IC-746PRO address "0012" comes back as "12", with no bank digit and no leading
    // zero.
    writeMemch({Ic746("0012", "0000050700", "TWELVE")});
    open("IC-746PRO", "01");
    manager->onGridDoubleClick(1);
    EXPECT_EQ(selection.MemChannelNumber, "12");
}

TEST_F(MemManager, ClickShowsThePanelFilledFromTheRow) {
    // The second record, bank C channel 12, checks later that a click on another row refills the
    // bank and both digits.
    writeMemch({Ic7000("010005", "0000504501", "NAME", "100023"), Ic7000("030012", "0000050700", "X")});
    open("IC-7000");
    manager->onGridClick(1, ColName);
    EXPECT_TRUE(manager->state().RowPicked);
    EXPECT_EQ(manager->state().ClickedRow, 1);
    EXPECT_EQ(manager->state().ClickedColumn, ColName);
    // A click on a row switches the window to panel height, where the edit panel is filled from
    // that row.
    EXPECT_EQ(view.heights.back(), MemPanelViewHeight);
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_EQ(grid().currentColumn(), ColName);
    const EditPanelFields& p = view.panel;
    EXPECT_EQ(p.cmbBNew, "A");
    EXPECT_EQ(p.cmbNewD1, "0");
    EXPECT_EQ(p.cmbNewD2, "5");
    EXPECT_EQ(p.txtFrA, "145500000");
    EXPECT_EQ(p.txtName, "NAME");  // the row holds NAME and five blanks
    EXPECT_EQ(grid().cell(1, ColName), "NAME     ");
    EXPECT_EQ(p.cmbDFr, "023");
    EXPECT_EQ(p.cmbDPol, "RN");
    EXPECT_EQ(p.cmbMoA, "FM");
    EXPECT_EQ(p.cmbFilter, "3");

    // Clicking row 2 replaces the panel's bank and digits with those of C12.
    manager->onGridClick(2, ColFreqA);
    EXPECT_EQ(view.panel.cmbBNew, "C");
    EXPECT_EQ(view.panel.cmbNewD1, "1");
    EXPECT_EQ(view.panel.cmbNewD2, "2");

    // onEnd only returns to list height; the window stays open.
    manager->onEnd();
    EXPECT_EQ(view.heights.back(), MemListViewHeight);
    EXPECT_EQ(view.closed, 0);

    manager.reset();
    writeMemch({Ic746("0005", "0000050700", "FIVE")});
    open("IC-746PRO", "01");
    // On the unbanked IC-746PRO the digits come from the last two of "0005", whichever column is
    // clicked.
    manager->onGridClick(1, 0);
    EXPECT_EQ(view.panel.cmbNewD1, "0");
    EXPECT_EQ(view.panel.cmbNewD2, "5");
}

TEST_F(MemManager, AClickRestoresACellThatAnEditLeftEmptyUnlessSomethingWasTyped) {
    writeMemch({Ic7000("010001", "0000504501", "ONE"), Ic7000("010002", "0000050700", "TWO")});
    open("IC-7000");
    MemoryWindowState& state = manager->state();

    // As the in-place edit leaves a cell: emptied, its text saved.
    auto editName = [&] {
        state.CellEditActive = true;
        state.RowPicked = true;
        state.EditRow = 1;
        state.EditCol = ColName;
        state.SavedCellText = grid().cell(1, ColName);
        grid().setCell(1, ColName, "");
        grid().setCurrentCell(1, ColName);
    };
    editName();
    // With nothing typed, the click elsewhere puts the saved text back, with its padding to nine
    // characters, and ends the edit: EditRow returns to 0.
    manager->onGridClick(2, ColFreqA);
    EXPECT_EQ(grid().cell(1, ColName), "ONE      ");
    EXPECT_EQ(state.EditRow, 0);
    EXPECT_FALSE(state.CellEditActive);

    editName();
    // Once a key has been typed, the emptied cell is taken as the new value. The click keeps "Z",
    // leaves EditRow at 1 and marks the list changed.
    manager->onGridKeyPress('Z');
    manager->onGridClick(2, ColFreqA);
    EXPECT_EQ(grid().cell(1, ColName), "Z");
    EXPECT_EQ(state.EditRow, 1);
    EXPECT_FALSE(manager->list().memoryListUnchanged());
}

TEST_F(MemManager, TypingActsOnlyDuringAnEditAndEachColumnTakesItsOwnKeys) {
    writeMemch({Ic7000("010001", "0000504501", "ONE")});
    open("IC-7000");
    MemoryWindowState& state = manager->state();
    // Each call resets the unchanged flag, so a case's changed result comes from its own keys
    // alone, and returns what the cell holds afterwards.
    auto typeInto = [&](int column, const std::string& start, const std::string& keys) {
        grid().setCell(1, column, start);
        grid().setCurrentCell(1, column);
        manager->list().setMemoryListUnchanged(true);
        // The cast keeps a byte such as 0x7f positive on platforms where char is signed.
        for (char key : keys) manager->onGridKeyPress(static_cast<unsigned char>(key));
        return grid().cell(1, column);
    };

    // Outside an edit nothing happens.
    EXPECT_EQ(typeInto(ColFreqA, "7", "0"), "7");
    EXPECT_TRUE(manager->list().memoryListUnchanged());

    state.CellEditActive = true;
    state.RowPicked = true;
    struct Case {
        int column;
        std::string start, keys, result;
        bool changed;
    };
    // Frequency A takes digits only, up to nine ("7x05" gives "705", the x dropped), and Name
    // stops at nine characters. Filter takes some digits and not others, only into an empty cell.
    // A refused key may still mark the list changed, as "x" in Mode A does.
    const Case cases[] = {
        {ColFreqA, "", "7x05", "705", true},
        {ColFreqA, "123456789", "0", "123456789", false},  // a tenth digit is turned away
        {ColName, "ABCDEFGH", "IJ", "ABCDEFGHI", true},    // the tenth character is refused
        {ColName, "", "~", "~", true},
        {ColName, "", "\x7f", "", false},  // DEL: the radios refuse a name holding it
        {ColName, "", "\x1f", "", false},
        {ColFilter, "", "4", "", false},
        {ColFilter, "", "2", "2", true},
        {ColFilter, "1", "2", "1", false},  // only into an empty cell
        {ColSplit, "", "y", "y", true},
        {ColScan, "", "q", "", true},  // not turned away, nothing appended, the list counts as changed
        {ColScan, "Y", "N", "Y", false},
        {ColModeA, "FM", "x", "FM", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + c.keys);
        EXPECT_EQ(typeInto(c.column, c.start, c.keys), c.result);
        EXPECT_EQ(manager->list().memoryListUnchanged(), !c.changed);
    }
    // Backspace takes the last character and nothing else.
    EXPECT_EQ(typeInto(ColFreqA, "145", "\b"), "14");
    EXPECT_TRUE(manager->list().memoryListUnchanged());
}

TEST_F(MemManager, RightPressOpensThePopupAndPointerPositionsAreKept) {
    open("IC-7000");
    // A left press opens no popup.
    manager->onGridMouseDown(false, 300);
    EXPECT_EQ(view.popups, 0);
    // A right press opens the popup and keeps its x, 1500, as PopupX.
    manager->onGridMouseDown(true, 1500);
    EXPECT_EQ(view.popups, 1);
    EXPECT_EQ(manager->state().PopupX, 1500);
    // Moves only record the pointer's y; no popup is opened.
    manager->onGridMouseMove(2250);
    EXPECT_EQ(manager->state().PointerY, 2250);
}

// --- list commands ---

TEST_F(MemManager, SortListSortsByTheClickedColumnByValueAndWritesTheList) {
    // The three frequencies are listed so that sorting by value reverses channel order.
    writeMemch({Ic7000("010001", "0000001400", "FOURTEEN"), Ic7000("010002", "0000050700", "SEVEN"),
                Ic7000("010003", "0000800100", "ONE")});
    open("IC-7000");
    // The click sets ClickedColumn, which the next sort uses as its key.
    manager->onGridClick(1, ColFreqA);
    manager->onSortList();
    EXPECT_EQ(labels(), (std::vector<std::string>{"A3", "A2", "A1"}));  // 1.8, 7.05, 14 MHz; no blank row
    // The sort sets ClickedColumn back to 0, so the next sort without a new click is by channel.
    EXPECT_EQ(manager->state().ClickedColumn, 0);
    const std::string written = Contents(file(MemchFileName));
    // memch.txt is rewritten in sorted order, starting with A3's address. Exactly three line ends
    // means no line for a blank row.
    EXPECT_EQ(written.substr(0, 7), "010003;");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 3);
    // Having just been written, the list counts as unchanged.
    EXPECT_TRUE(manager->list().memoryListUnchanged());

    manager->onSortList();  // no click since: by channel
    EXPECT_EQ(labels(), (std::vector<std::string>{"A1", "A2", "A3"}));
    const std::string byChannel = Contents(file(MemchFileName));
    EXPECT_EQ(byChannel.substr(0, 7), "010001;");

    // Clear List empties the grid and touches no file.
    manager->onClearList();
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(grid().cell(0, ColScan), "Scan");
    EXPECT_EQ(grid().cell(1, ColChannel), "");
    EXPECT_EQ(Contents(file(MemchFileName)), byChannel);
    EXPECT_EQ(view.columnWidths[ColFreqB], MemColumnWidths[ColFreqB]);
}

TEST_F(MemManager, ExitWritesAChangedListThenAsksAndClosesWithoutSelecting) {
    writeMemch({Ic7000("010001", "0000504501", "ONE")});
    open("IC-7000");
    // A changed-row flag, so the test can show that exit clears it.
    manager->list().setRowChanged(1, true);
    manager->state().CellEditActive = true;
    manager->state().RowPicked = true;
    grid().setCurrentCell(1, ColSplit);
    // "Y" in Split during an active edit is what makes the list count as changed here.
    manager->onGridKeyPress('Y');  // split on: the list counts as changed
    manager->onExit();
    // The changed list is written to memch.txt before any question; the split entry shows in the
    // record's first data digits.
    EXPECT_EQ(Contents(file(MemchFileName)).substr(0, 9), "010001;10");
    EXPECT_EQ(view.questions,
              (std::vector<std::string>{"Memory list is changed|                  Save list ?"}));
    EXPECT_TRUE(view.dialogs.empty());  // answered No
    EXPECT_FALSE(selection.ChannelSelectPending);
    EXPECT_FALSE(manager->state().RowPicked);
    EXPECT_FALSE(manager->list().rowChanged(1));
    // Exit sets ClearRigAbort, clears RowPicked, CellEditActive and the row flag, and leaves
    // ChannelSelectPending false because no channel was chosen.
    EXPECT_TRUE(manager->state().ClearRigAbort);
    EXPECT_FALSE(manager->state().CellEditActive);
    EXPECT_FALSE(selection.MemoryManagerOpen);
    EXPECT_EQ(view.closed, 1);

    // Unchanged: nothing written, nothing asked.
    const auto stamp = fs::last_write_time(file(MemchFileName));
    view = test::RecordingMemoryView();
    // The manager was not reset, so this reloads the same manager after its exit.
    open("IC-7000");
    manager->onExit();
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(fs::last_write_time(file(MemchFileName)), stamp);
}

TEST_F(MemManager, ClosingAChangedListAsksAndYesSavesItOnThePc) {
    writeMemch({Ic7000("010001", "0000504501", "ONE")});
    open("IC-7000");
    manager->list().setMemoryListUnchanged(false);
    // Answers "Yes" to the save question, and gives the save dialog a file in the "memory" folder
    // it offers.
    view.answers = {true};
    view.chosenFiles = {(folder.path() / "memory" / "saved.mem").string()};
    // The folder must exist for the chosen file to be written.
    fs::create_directories(folder.path() / "memory");
    // Going to a row's channel closes the window, which is when the changed list prompts the save.
    manager->onGridDoubleClick(1);
    EXPECT_EQ(view.dialogs, (std::vector<std::string>{"save Save MemoryFile on PC|" +
                                                      (folder.path() / "memory").string()}));
    // The PC file holds grid text: the label "A1", then frequency A as the grid shows it,
    // separated by ';'.
    EXPECT_EQ(Contents(folder.path() / "memory" / "saved.mem").substr(0, 13), "A1;145500000;");
    // After saving, the close goes on: A1 is selected as "101" and a channel select is pending.
    EXPECT_EQ(selection.MemChannelNumber, "101");
    EXPECT_TRUE(selection.ChannelSelectPending);
}

TEST_F(MemManager, SavingCellsAListCannotCarryCountsThemInWords) {
    writeMemch({Ic7000("010001", "0000504501", "ONE"), Ic7000("010002", "0000050700", "TWO")});
    open("IC-7000");
    fs::create_directories(folder.path() / "memory");
    auto saveMessage = [&] {
        view.messages.clear();
        view.chosenFiles = {(folder.path() / "memory" / "saved.mem").string()};
        manager->onSaveToPc();
        // Anything but exactly one message returns a marker that fails both checks and is printed
        // with them.
        return view.messages.size() == 1 ? view.messages[0] : std::string("<no single message>");
    };
    // A ';' inside a cell conflicts with the field separator. The message counts such cells, with
    // "cell"/"it was" for one and "cells"/"they were" for two.
    grid().setCell(1, ColName, "A;B");
    const std::string one = saveMessage();
    EXPECT_EQ(one.rfind("1 cell held a", 0), 0u) << one;
    EXPECT_NE(one.find("; it was saved"), std::string::npos) << one;
    grid().setCell(2, ColName, "C;D");
    const std::string two = saveMessage();
    EXPECT_EQ(two.rfind("2 cells held a", 0), 0u) << two;
    EXPECT_NE(two.find("; they were saved"), std::string::npos) << two;
}

TEST_F(MemManager, LoadFromPcCancelledOrUnreadableKeepsTheListAndExitThenKeepsTheFile) {
    const std::vector<std::string> records = {Ic7000("010001", "0000504501", "ONE"),
                                              Ic7000("010002", "0000050700", "TWO")};
    writeMemch(records);
    const std::string before = Contents(file(MemchFileName));
    open("IC-7000");
    // Marks the list changed, so the exit at the end writes the kept list back out.
    manager->list().setMemoryListUnchanged(false);  // an edit before the load

    // No chosen file means the dialog is cancelled: the grid keeps A1, A2 and the blank row.
    manager->onLoadFromPc();  // cancelled
    EXPECT_EQ(labels(), (std::vector<std::string>{"A1", "A2", ""}));
    view.chosenFiles = {(folder.path() / "missing.mem").string()};
    // A missing file leaves the list as it was and shows one message saying so.
    manager->onLoadFromPc();
    EXPECT_EQ(labels(), (std::vector<std::string>{"A1", "A2", ""}));
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("kept as it was"), std::string::npos);

    manager->onExit();
    // The exit writes the changed list back, and the bytes equal the original memch.txt, so the
    // kept rows reproduce it exactly.
    EXPECT_EQ(Contents(file(MemchFileName)), before);

    // A file of short lines, extra fields and another model's rows loads as it stands.
    view = test::RecordingMemoryView();
    open("IC-7000");
    // A short line, a line with extra fields, an empty line and a three-field line. The empty line
    // adds no row, and after this load no blank row trails the three.
    Put(folder.path() / "odd.mem",
        "7;14200000;\r\nB3;7050000;;USB;;;;NAME;2;;;;;;extra;fields;\r\n\r\n12;145;x\r\n");
    view.chosenFiles = {(folder.path() / "odd.mem").string()};
    manager->onLoadFromPc();
    EXPECT_EQ(labels(), (std::vector<std::string>{"7", "B3", "12"}));
    EXPECT_EQ(grid().cell(2, ColName), "NAME");
    EXPECT_EQ(grid().cell(3, ColFreqA), "145");
    // Rows the IC-7000 cannot store are named; they stay in the list to be put right.
    ASSERT_EQ(view.messages.size(), 1u);
    // Each row the IC-7000 cannot store is named on its own line of one message, by label and
    // reason.
    EXPECT_NE(view.messages[0].find("\n7: the channel label \"7\" names no bank of the IC-7000 (A to E)"),
              std::string::npos)
        << view.messages[0];
    EXPECT_NE(view.messages[0].find("\n12: the channel label \"12\""), std::string::npos);
    // B3 is a valid IC-7000 label, so its row is not named.
    EXPECT_EQ(view.messages[0].find("B3:"), std::string::npos);
}

TEST_F(MemManager, UndoAllChangesBringsBackTheListOfProgramStart) {
    writeMemch({Ic7000("010001", "0000504501", "START")});
    // The backup holds the START list; memch.txt is then overwritten with LATER, which is what the
    // window opens with.
    fs::copy_file(file(MemchFileName), file(MemchBackupFileName));
    writeMemch({Ic7000("020002", "0000050700", "LATER")});
    open("IC-7000");
    EXPECT_EQ(labels(), (std::vector<std::string>{"B2", ""}));
    // The click switches to the panel, so the test can also show that undo returns to list height.
    manager->onGridClick(1, 1);
    manager->onUndoAllChanges();
    EXPECT_EQ(labels(), (std::vector<std::string>{"A1", ""}));
    // Undo copies the backup over memch.txt and reloads it, leaving the list marked as changed.
    EXPECT_EQ(Contents(file(MemchFileName)), Contents(file(MemchBackupFileName)));
    EXPECT_FALSE(manager->list().memoryListUnchanged());
    EXPECT_EQ(view.heights.back(), MemListViewHeight);
}

// --- reading the radio ---

TEST_F(MemManager, ReadAllAsksReadsTheBankRangeWithTheBarAndReloadsTheList) {
    // An old list in bank E, which the read must move to MemchLastFileName.
    writeMemch({Ic7000("050099", "0000504501", "OLD")});
    const std::string old = Contents(file(MemchFileName));
    const std::vector<std::string> onRadio = {Ic7000("030002", "0000050700", "C TWO"),
                                              Ic7000("030004", "0000504501", "C FOUR")};
    // Five banks of four channels, all empty except C2 and C4.
    radioHolds(onRadio, 5, 4, true);
    options.MaxChannelsPerBank = "4";
    open("IC-7000");
    // Polling is running before the read; it must be running again afterwards.
    timer1.active = true;
    view.texts[MemControl::cmbRB] = "C";
    std::vector<bool> transferActive, exitEnabled;
    // The view calls this hook five times during the read. Each time the test records whether a
    // memory transfer is flagged and whether Exit is enabled.
    view.duringRead = [&] {
        transferActive.push_back(CoreOf(session).linkState().MemoryTransferActive);
        exitEnabled.push_back(view.isEnabled(MemControl::mnuExit, true));
    };
    manager->onReadAllRigMemories();

    EXPECT_TRUE(view.questions.empty()) << "the list was not changed: there is nothing to save first";
    // Only bank C's four channels are requested, between an opening and a closing command.
    EXPECT_EQ(memoryCommands(), (std::vector<std::string>{"1A05009200", "1A00030001", "1A00030002",
                                                          "1A00030003", "1A00030004", "1A05009201"}));
    // Each step is the frame divided by four channels times five banks: bank C alone ends at one fifth.
    std::vector<std::string> bar = {"show", "1"};
    for (int done = 1; done <= 4; ++done)
        bar.push_back(
            std::to_string(1 + static_cast<int>(std::lround(ReadProgressFrameWidth * done / 20.0))));
    bar.push_back("hide");
    EXPECT_EQ(view.progress, bar);
    EXPECT_EQ(bar[5], std::to_string(1 + ReadProgressFrameWidth / 5));
    // During every step the transfer flag is set and Exit is disabled; afterwards the flag is
    // cleared, Exit is enabled again and polling is back on.
    EXPECT_EQ(transferActive, std::vector<bool>(5, true));
    EXPECT_EQ(exitEnabled, std::vector<bool>(5, false));
    EXPECT_FALSE(CoreOf(session).linkState().MemoryTransferActive);
    EXPECT_TRUE(timer1.active);
    EXPECT_TRUE(view.isEnabled(MemControl::mnuExit, false));
    // The wait pointer is shown once and hidden once.
    EXPECT_EQ(view.waitPointer, (std::vector<bool>{true, false}));

    // memch.txt becomes the radio's records in read order, and the previous memch.txt is kept as
    // MemchLastFileName.
    EXPECT_EQ(Contents(file(MemchFileName)), onRadio[0] + "\r\n" + onRadio[1] + "\r\n");
    EXPECT_EQ(Contents(file(MemchLastFileName)), old);
    EXPECT_EQ(labels(), (std::vector<std::string>{"C2", "C4", ""}));
    // A freshly read list counts as changed.
    EXPECT_FALSE(manager->list().memoryListUnchanged());
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(MemManager, SaveListFirstIsAskedOnlyForAChangedListAndACancelledSaveCancelsTheRead) {
    const std::string kept = Ic746("0001", "0000050700", "KEPT");
    writeMemch({kept});
    // One unbanked bank of three channels, with something only in channel 2.
    radioHolds({Ic746("0002", "0000050700", "ON RADIO")}, 1, 3, false);
    options.MaxChannelsPerBank = "3";
    open("IC-746PRO", "01");
    const std::string question = std::string(ListChangedTitle) + "|" + SaveListFirstQuestion;

    // Changed, "Yes", and the save dialog cancelled: no read, the list and the files as they were.
    grid().setCell(1, ColName, "EDITED");
    manager->list().setMemoryListUnchanged(false);
    // "Yes" to saving first. With no chosen file, the save dialog is cancelled, so the read is
    // dropped too.
    view.answers = {true};
    manager->onReadAllRigMemories();
    EXPECT_EQ(view.questions, std::vector<std::string>{question});
    EXPECT_EQ(view.dialogs.size(), 1u);
    EXPECT_TRUE(memoryCommands().empty());
    EXPECT_EQ(grid().cell(1, ColName), "EDITED");
    EXPECT_EQ(Contents(file(MemchFileName)), kept + "\r\n");
    // A cancelled read creates no MemchLastFileName.
    EXPECT_FALSE(fs::exists(file(MemchLastFileName)));

    // "Yes" and a save that cannot be written: no read either.
    view.questions.clear();
    view.answers = {true};
    // The folder does not exist, so the save fails and the read must not start.
    view.chosenFiles = {(folder.path() / "no-such-folder" / "list.mem").string()};
    manager->onReadAllRigMemories();
    EXPECT_TRUE(memoryCommands().empty());
    EXPECT_EQ(grid().cell(1, ColName), "EDITED");

    // "Yes" and saved: the list is in its file, then the radio is read.
    view.answers = {true};
    view.chosenFiles = {(folder.path() / "saved.mem").string()};
    manager->onReadAllRigMemories();
    EXPECT_NE(Contents(folder.path() / "saved.mem").find("EDITED"), std::string::npos);
    EXPECT_FALSE(memoryCommands().empty());
    // After a successful save the read runs and the grid shows the radio's single channel.
    EXPECT_EQ(labels(), (std::vector<std::string>{"2", ""}));

    // "No" reads at once; a list nobody touched since it was saved asks nothing.
    port.commands.clear();
    manager->list().setMemoryListUnchanged(false);
    view.questions.clear();
    view.answers = {false};
    manager->onReadAllRigMemories();
    EXPECT_EQ(view.questions, std::vector<std::string>{question});
    EXPECT_FALSE(memoryCommands().empty());
    // An unchanged list reads without asking first.
    manager->list().setMemoryListUnchanged(true);
    view.questions.clear();
    manager->onReadAllRigMemories();
    EXPECT_TRUE(view.questions.empty());
}

TEST_F(MemManager, ASilentOrRefusingRadioKeepsTheListAndTheFileAndSaysSo) {
    writeMemch({Ic7000("010001", "0000504501", "KEEP")});
    const std::string old = Contents(file(MemchFileName));
    options.MaxChannelsPerBank = "3";
    open("IC-7000");
    // Set with setCell only, so the list still counts as unchanged; the failed read must leave
    // both grid and flag alone.
    grid().setCell(1, ColName, "EDITED");  // not yet written anywhere
    timer1.active = false;                 // polling was not running: it stays stopped

    port.silent = true;
    manager->onReadAllRigMemories();
    // Every request still sent, each channel asked three times; the closing sweep gives up on a
    // radio that does not answer after as many requests as make it missing.
    EXPECT_EQ(memoryCommands().size(), 2u + 15u * MemoryTries + SweepPasses * NoReplyLimit);
    EXPECT_EQ(Contents(file(MemchFileName)), old);
    EXPECT_FALSE(fs::exists(file(MemchLastFileName)));
    EXPECT_EQ(grid().cell(1, ColName), "EDITED");
    EXPECT_TRUE(manager->list().memoryListUnchanged());
    EXPECT_EQ(view.messages, (std::vector<std::string>{RadioDidNotAnswerMessage}));
    // Polling was stopped before the read and stays stopped.
    EXPECT_FALSE(timer1.active);
    EXPECT_TRUE(view.isEnabled(MemControl::mnuExit, false));

    port.silent = false;
    // Now the radio answers but refuses every request, which gets its own message and also leaves
    // memch.txt as it was.
    port.refuseAll = true;
    view.messages.clear();
    manager->onReadAllRigMemories();
    EXPECT_EQ(Contents(file(MemchFileName)), old);
    EXPECT_EQ(view.messages, (std::vector<std::string>{RadioRefusedMessage}));
}

TEST_F(MemManager, ARadioWithEveryChannelEmptyGivesAnEmptyListAndChannelsWithoutAnswerAreNamed) {
    writeMemch({Ic746("0001", "0000050700", "OLD")});
    options.MaxChannelsPerBank = "5";
    // Every channel of the one bank answers "FF", meaning empty.
    radioHolds({}, 1, 5, false);
    open("IC-746PRO", "01");
    manager->onReadAllRigMemories();
    // An all-empty radio is a complete read, so memch.txt becomes empty, only the blank row is
    // shown, and no message appears.
    EXPECT_EQ(Contents(file(MemchFileName)), "");
    EXPECT_EQ(labels(), (std::vector<std::string>{""}));
    EXPECT_TRUE(view.messages.empty());
}

// A read that lacks channels (after their retries) never replaces the list by itself: two cut
// reads in a row would otherwise leave the whole list in no file at all.
TEST_F(MemManager, AnIncompleteReadIsShownNamedAndKeptOnlyWhenTheOperatorChooses) {
    const std::string old = Ic746("0001", "0000050700", "OLD");
    writeMemch({old});
    options.MaxChannelsPerBank = "5";
    const std::string one = Ic746("0002", "0000050700", "TWO");
    radioHolds({one}, 1, 5, false);
    // Channel 4 never answers, so each read lacks exactly one of five channels.
    port.silentFor = {"1A000004"};
    open("IC-746PRO", "01");
    // Two reads answered No in a row. Neither may replace memch.txt or create MemchLastFileName,
    // and the grid still shows the file's list.
    for (int read = 0; read < 2; ++read) {
        view.questions.clear();
        manager->onReadAllRigMemories();  // answered No
        ASSERT_EQ(view.questions.size(), 1u);
        EXPECT_EQ(view.questions[0].substr(0, view.questions[0].find('\n')),
                  "Read is incomplete|1 of 5 channels gave no answer: 4.");
        EXPECT_EQ(Contents(file(MemchFileName)), old + "\r\n");
        EXPECT_FALSE(fs::exists(file(MemchLastFileName)));
        EXPECT_EQ(labels(), (std::vector<std::string>{"1", ""})) << "the list as memch.txt holds it";
    }

    // "Yes" keeps the incomplete read: the one channel found goes into memch.txt, and the old list
    // moves to MemchLastFileName.
    view.answers = {true};
    manager->onReadAllRigMemories();
    EXPECT_EQ(Contents(file(MemchFileName)), one + "\r\n");
    EXPECT_EQ(Contents(file(MemchLastFileName)), old + "\r\n");
    EXPECT_EQ(labels(), (std::vector<std::string>{"2", ""}));
}

TEST_F(MemManager, ARadioReadThatCannotBeSavedStaysOnScreenAndExitTriesAgain) {
    const std::string one = Ic746("0002", "0000050700", "TWO");
    options.MaxChannelsPerBank = "3";
    radioHolds({one}, 1, 3, false);
    open("IC-746PRO", "01");
    // A folder at memch.txt's path makes writing the read fail.
    fs::create_directory(file(MemchFileName));  // nothing can replace a folder
    manager->onReadAllRigMemories();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("memch.txt could not be written"), std::string::npos);
    EXPECT_EQ(labels(), (std::vector<std::string>{"2", ""}));
    // The read stays on screen and the list counts as changed, so the exit below tries to write it
    // again.
    EXPECT_FALSE(manager->list().memoryListUnchanged());

    // With the folder gone, the exit's write succeeds.
    fs::remove(file(MemchFileName));
    manager->onExit();
    EXPECT_EQ(Contents(file(MemchFileName)), one + "\r\n");
}

TEST(PanelLists, TonesAndCodesAreTheStandardListsInRisingOrder) {
    EXPECT_STREQ(CtcssTones.front(), "67.0");
    EXPECT_STREQ(CtcssTones.back(), "254.1");
    // Tones must rise strictly as numbers, not merely as text.
    for (std::size_t i = 1; i < CtcssTones.size(); ++i)
        EXPECT_LT(std::stod(CtcssTones[i - 1]), std::stod(CtcssTones[i])) << i;
    EXPECT_STREQ(DtcsCodes.front(), "023");
    EXPECT_STREQ(DtcsCodes.back(), "754");
    for (std::size_t i = 1; i < DtcsCodes.size(); ++i) {
        // The codes are compared as text, which matches numeric order for codes of equal length,
        // and each must use octal digits only.
        EXPECT_LT(std::string(DtcsCodes[i - 1]), std::string(DtcsCodes[i])) << i;
        EXPECT_EQ(std::string(DtcsCodes[i]).find_first_not_of("01234567"), std::string::npos) << DtcsCodes[i];
    }
}

}  // namespace
}  // namespace veldrin
