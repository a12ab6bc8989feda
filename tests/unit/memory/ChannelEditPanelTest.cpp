// The memory manager's edit panel: New Item and its free channel, Append, Insert/Update, the
// in-place Edit with its pickers, Delete from List and the frequency boxes.
#include "EditFixture.h"

namespace veldrin {
namespace {

using test::Ic7000At;
using test::Ic746At;

// The tests below use the fixture's doubles unchanged, because EditPanel adds no members, so every
// test starts from the state the fixture sets up.
class EditPanel : public test::EditFixture {};

// Each case fills a grid with only Channel cells and asks for the first free label. Banked lists
// are searched bank by bank from number 1, and unbanked lists give an empty bank.
TEST(FindFreeChannel, TakesTheFirstLabelNotInTheListComparingWholeLabels) {
    struct Case {
        std::vector<std::string> labels;
        bool banked;
        std::optional<std::pair<std::string, int>> free;
    };
    std::vector<std::string> bankA, all;
    for (int n = 1; n <= 99; ++n) bankA.push_back("A" + std::to_string(n));
    for (int n = 1; n <= 99; ++n) all.push_back(std::to_string(n));
    // Worked cases: A1, A2, A10 gives A3, since A10 matches neither A1 nor A3. A10 alone gives A1,
    // and a full bank A1 to A99 moves on to B1. Unbanked 1, 2, 4 gives bank "" and 3, and all of 1
    // to 99 leaves no free channel.
    const Case cases[] = {
        {{"A1", "A2", "A10"}, true, std::pair{"A", 3}},
        {{"A10"}, true, std::pair{"A", 1}},
        {bankA, true, std::pair{"B", 1}},
        {{"1", "2", "4"}, false, std::pair{"", 3}},
        {all, false, std::nullopt},
    };
    for (const Case& c : cases) {
        MemoryGrid grid;
        for (const std::string& label : c.labels) {
            MemRow row;
            row[ColChannel] = label;
            // Inserting at rowCount() appends, so the grid holds the labels in the case's order.
            grid.insertRow(row, grid.rowCount());
        }
        const std::optional<FreeChannel> free = FindFreeChannel(grid, c.banked);
        // The label count is streamed to help tell which case failed.
        ASSERT_EQ(free.has_value(), c.free.has_value()) << c.labels.size();
        // Bank and number are compared only when a channel was both expected and found, since the
        // ASSERT above ends the test when presence differs.
        if (free) {
            EXPECT_EQ(free->bank, c.free->first);
            EXPECT_EQ(free->number, c.free->second);
        }
    }
}

TEST_F(EditPanel, NewItemFillsTheDefaultsAndProposesTheFirstFreeChannel) {
    // Channels A1, A2 and A10 are taken, so the first free label is A3, shown as bank A with
    // digits 0 and 3.
    open("IC-7000", {Ic7000At("010001", "0000504501", "A"), Ic7000At("010002", "0000504501", "B"),
                     Ic7000At("010010", "0000504501", "C")});
    // Old Skip and Name texts are planted to show which fields New Item resets: Name is emptied,
    // while Skip is left as it was.
    view.texts[MemControl::cmbSkip] = "Y";
    view.texts[MemControl::txtName] = "OLD";
    panel->onNewItem();
    // The last height given to the view is the full panel height, so New Item opens the panel.
    EXPECT_EQ(view.heights.back(), MemPanelViewHeight);
    EXPECT_EQ(view.texts[MemControl::cmbBNew], "A");
    EXPECT_EQ(view.texts[MemControl::cmbNewD1], "0");
    EXPECT_EQ(view.texts[MemControl::cmbNewD2], "3");
    EXPECT_EQ(view.texts[MemControl::txtName], "");
    EXPECT_EQ(view.texts[MemControl::cmbMoA], "LSB");
    EXPECT_EQ(view.texts[MemControl::cmbFilter], "2");
    EXPECT_EQ(view.texts[MemControl::cmbToneFR], "88.5");
    EXPECT_EQ(view.texts[MemControl::cmbDPol], "NN");
    EXPECT_EQ(view.texts[MemControl::cmbSkip], "Y") << "Scan keeps its text";
    // New Item only fills the panel, so the memory list still counts as unchanged.
    EXPECT_TRUE(manager->list().memoryListUnchanged());
}

TEST_F(EditPanel, NewItemOnAFullListSaysSoAndKeepsTheChannelFields) {
    std::vector<std::string> records;
    // Ninety-nine IC-746PRO records at addresses 0001 to 0099 leave no free channel, as the
    // all-numbers case of FindFreeChannel shows for an unbanked list.
    for (int n = 1; n <= 99; ++n) {
        // Four digits plus the terminating null fill the five bytes exactly, so %04d never
        // truncates for 1 to 99.
        char address[5];
        std::snprintf(address, sizeof address, "%04d", n);
        records.push_back(Ic746At(address, "0000504501", "X"));
    }
    open("IC-746PRO", records);
    // Digits typed before New Item must survive the refusal, so no proposed channel overwrites
    // them.
    view.texts[MemControl::cmbNewD1] = "4";
    view.texts[MemControl::cmbNewD2] = "2";
    panel->onNewItem();
    EXPECT_EQ(view.messages, std::vector<std::string>{AllOccupiedMessage});
    EXPECT_EQ(view.texts[MemControl::cmbNewD1], "4");
    EXPECT_EQ(view.texts[MemControl::cmbNewD2], "2");
}

TEST_F(EditPanel, AppendRefusesWhatItCannotStoreWithItsMessageAndChangesNothing) {
    struct Case {
        std::string model, bank, d1, d2, freq, message;
    };
    // Each case lacks one thing: a frequency, the first digit, the bank, a free channel or a
    // digit. Channel 01 is taken on both models, matching A1 on the IC-7000 and label 1 on the
    // IC-746PRO, where the bank box takes no part in the match.
    const Case cases[] = {
        {"IC-7000", "A", "0", "5", "", NoFrequencyMessage},
        {"IC-7000", "A", "", "5", "7050000", NoChannelMessage},
        {"IC-7000", "", "0", "5", "7050000", NoChannelMessage},
        {"IC-7000", "A", "0", "1", "7050000", ChannelOccupiedMessage},
        {"IC-746PRO", "A", "0", "1", "7050000", ChannelOccupiedMessage},  // 01 against the label 1
        {"IC-746PRO", "A", "x", "1", "7050000", NoChannelMessage},
    };
    for (const Case& c : cases) {
        // Resetting the view drops the previous case's message, so each case sees exactly one.
        view = test::EditWindowView{};
        // The list holds one channel, number 1, in the model's own address form.
        open(c.model, {c.model == "IC-7000" ? Ic7000At("010001", "0000504501", "A")
                                            : Ic746At("0001", "0000504501", "A")});
        fillPanel(c.bank, c.d1, c.d2, c.freq);
        // Labels are captured first, so the check after Append proves no row was added or
        // replaced.
        const std::vector<std::string> before = labels();
        panel->onAppend();
        EXPECT_EQ(view.messages, std::vector<std::string>{c.message}) << c.model << " " << c.d1 << c.d2;
        EXPECT_EQ(labels(), before);
        // No writes means nothing was sent to the radio.
        EXPECT_TRUE(writes().empty());
        EXPECT_TRUE(manager->list().memoryListUnchanged());
    }
}

TEST_F(EditPanel, AValueTheRadioCannotStoreIsRefusedWithTheCellBeforeItIsListedOrSent) {
    struct Case {
        std::string model;
        MemControl control;
        std::string text;
        std::string says;
    };
    // Each case puts one bad value into one panel control. The expected text is matched as a
    // substring, so a case may give only the start of the message.
    const Case cases[] = {
        {"IC-7000", MemControl::cmbFilter, "4", "the Filter cell \"4\" is no filter (1, 2 or 3)"},
        {"IC-7000", MemControl::cmbFilter, "A", "the Filter cell \"A\""},
        {"IC-7000", MemControl::cmbBNew, "[",
         "the channel label \"[5\" names no bank of the IC-7000 (A to E)"},
        {"IC-7000", MemControl::txtFrA, "1", "the Freq A cell \"1\" is outside the IC-7000's bands"},
        {"IC-7000", MemControl::cmbToneFR, "101.0",
         "the Reptr cell \"101.0\" is none of the 50 standard tones"},
        {"IC-746PRO", MemControl::cmbMoA, "WFM", "the Mode A cell \"WFM\" is no mode the IC-746PRO stores"},
        {"IC-746PRO", MemControl::txtFrB, "420000000", "the Freq B cell \"420000000\" is outside"},
        {"IC-756PROIII", MemControl::cmbTone, "DTCS",
         "the Tone cell \"DTCS\" is no tone type the IC-756PROIII"},
    };
    for (const Case& c : cases) {
        // Append and Insert/Update must both run the same storability check before touching the
        // list.
        for (const bool append : {true, false}) {
            SCOPED_TRACE(c.model + " " + c.text + (append ? " Append" : " Insert/Update"));
            // A fresh view keeps messages from earlier rounds out of the count of one.
            view = test::EditWindowView{};
            const bool banked = c.model == "IC-7000";
            // Only the IC-756PROIII record is built from this side; the other two models take the
            // same frequency through their short helpers.
            const test::RecordSide hf = test::FmSide("0000050700");  // 7.05 MHz, FM
            open(c.model, {banked                   ? Ic7000At("010001", "0000050700", "A")
                           : c.model == "IC-746PRO" ? Ic746At("0001", "0000050700", "A")
                                                    : test::Ic756ProIIIRecord("0001", "00", hf, "A")});
            // The list file's text is kept, so the end of the round can show the file was not
            // rewritten.
            const std::string memch = test::FileText(file(MemchFileName));
            manager->onGridClick(1, ColName);  // the panel shows channel 1
            // D2 set to 5 aims the new channel at 5, which is why the bank case reads the label
            // "[5".
            view.texts[MemControl::cmbNewD2] = "5";
            view.texts[c.control] = c.text;
            append ? panel->onAppend() : panel->onInsertUpdate();
            ASSERT_EQ(view.messages.size(), 1u);
            EXPECT_NE(view.messages[0].find("cannot store this channel: " + c.says), std::string::npos)
                << view.messages[0];
            // The list still holds only channel 1 and the trailing blank row.
            EXPECT_EQ(labels(), (std::vector<std::string>{banked ? "A1" : "1", ""}));
            // gtest builds the streamed message only when the expectation fails, so front() is
            // read only when a write exists.
            EXPECT_TRUE(writes().empty()) << writes().front();
            EXPECT_EQ(test::FileText(file(MemchFileName)), memch);
            EXPECT_TRUE(manager->list().memoryListUnchanged());
        }
    }
}

TEST_F(EditPanel, InsertUpdateOfAChannelReadFromTheRadioSendsBackWhatThePanelDoesNotShow) {
    // Only the name changes below, so the record sent and stored must equal the one read in every
    // other value, including side B's own.
    test::RecordSide a = test::FmSide("0000504501");
    test::RecordSide b = a;  // the B side's own filter, duplex, tone type, tones and DTCS
    b.modeFilter = "0502";
    b.dupTone = "21";
    b.reptr = "001000";
    b.tsql = "001318";
    b.dtcs = "110754";
    const std::string record = test::Ic7000Record("010005", "00", a, b, "FIVE");
    open("IC-7000", {record});
    manager->onGridClick(rowOf("A5"), ColName);
    view.texts[MemControl::txtName] = "UPDATED";
    panel->onInsertUpdate();

    const std::string expected = test::Ic7000Record("010005", "00", a, b, "UPDATED");
    // substr(7) drops the six-character address and the semicolon, leaving the data that the write
    // carries after "1A00" and the address.
    const std::string data = expected.substr(7);
    // Two commands go out, and the first carries the whole record.
    ASSERT_EQ(writes().size(), 2u);
    EXPECT_EQ(writes()[0], "1A00010005" + data);
    // The list file must hold the updated record as a CRLF-ended line.
    EXPECT_NE(test::FileText(file(MemchFileName)).find(expected + "\r\n"), std::string::npos);
}

TEST_F(EditPanel, AppendOfChannel00StoresChannel01SendsItTwiceAndWritesTheListFile) {
    open("IC-746PRO", {Ic746At("0003", "0000504501", "C")});
    // Digits 0 and 0 ask for channel 00, with Freq B left empty.
    fillPanel("A", "0", "0", "7050000");
    view.texts[MemControl::cmbMoA] = "USB";
    view.texts[MemControl::txtName] = "NEW";
    panel->onAppend();
    // Channel 00 is stored as 01, and the panel's D2 shows the stored number afterwards.
    EXPECT_EQ(view.texts[MemControl::cmbNewD2], "1");
    EXPECT_EQ(view.texts[MemControl::txtFrB], "7050000") << "an empty Freq B takes Freq A";
    // The new channel 1 lands before 3 in the list.
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "3"}));
    const int row = rowOf("1");
    EXPECT_EQ(grid().cell(row, ColFreqB), "7050000");
    ASSERT_EQ(writes().size(), 2u);
    // Both commands are the same write. The first 20 characters are the command with address 0001,
    // then "00", then 7050000 Hz as 0000050700.
    EXPECT_EQ(writes()[0], writes()[1]);
    EXPECT_EQ(writes()[0].substr(0, 8 + 12), "1A000001000000050700");
    EXPECT_NE(test::FileText(file(MemchFileName)).find("0001;00000005070001"), std::string::npos);
    // The list is marked changed, yet the row itself is not.
    EXPECT_FALSE(manager->list().memoryListUnchanged());
    EXPECT_FALSE(manager->list().rowChanged(row)) << "the radio took it";
}

TEST_F(EditPanel, InsertUpdateReplacesTheClickedChannelOrInsertsAnotherBesideIt) {
    // A5 and A9 are listed, and the first update keeps channel A5, only renaming it.
    open("IC-7000", {Ic7000At("010005", "0000504501", "FIVE"), Ic7000At("010009", "0000504501", "NINE")});
    manager->onGridClick(rowOf("A5"), ColName);
    view.texts[MemControl::txtName] = "UPDATED";
    panel->onInsertUpdate();
    EXPECT_EQ(labels(), (std::vector<std::string>{"A5", "A9"}));
    EXPECT_EQ(grid().cell(rowOf("A5"), ColName), "UPDATED");

    // With A5 clicked again and D2 changed to 6, the panel names a channel not in the list.
    // Insert/Update therefore adds A6 between A5 and A9 instead of replacing A5.
    manager->onGridClick(rowOf("A5"), ColName);
    view.texts[MemControl::cmbNewD2] = "6";
    panel->onInsertUpdate();
    EXPECT_EQ(labels(), (std::vector<std::string>{"A5", "A6", "A9"}));
    // Each Insert/Update sends two writes, so the two calls make four.
    EXPECT_EQ(writes().size(), 4u);
}

TEST_F(EditPanel, InsertUpdateOfTheOnlyRowReplacesItAndChannel00IsRefused) {
    open("IC-746PRO", {Ic746At("0004", "0000504501", "FOUR")});
    manager->onSortList();  // the blank row is gone: the channel is the only row
    ASSERT_EQ(labels(), std::vector<std::string>{"4"});
    // Insert/Update on the only row, clicked, replaces it in place with the new Freq A.
    manager->onGridClick(1, ColFreqA);
    view.texts[MemControl::txtFrA] = "7050000";
    panel->onInsertUpdate();
    EXPECT_EQ(labels(), std::vector<std::string>{"4"});
    EXPECT_EQ(grid().cell(1, ColFreqA), "7050000");

    // Insert/Update refuses channel 00, while Append turns 00 into 01.
    view.texts[MemControl::cmbNewD1] = "0";
    view.texts[MemControl::cmbNewD2] = "0";
    // The first update's commands are cleared, so the check below sees only this call.
    port.commands.clear();
    panel->onInsertUpdate();
    EXPECT_EQ(view.messages, std::vector<std::string>{NoChannelMessage});
    EXPECT_TRUE(writes().empty());
}

TEST_F(EditPanel, EditNeedsAClickFirstThenEmptiesTheCellForTyping) {
    open("IC-7000", {Ic7000At("010001", "0000504501", "ABC")});
    // Edit without a clicked row only asks for a selection, and it sets RowPicked.
    panel->onEdit();
    EXPECT_EQ(view.messages, std::vector<std::string>{SelectMemoryFirstMessage});
    EXPECT_TRUE(manager->state().RowPicked);

    manager->onGridClick(1, ColName);
    // For the Name cell, Edit saves the cell's text, padded to nine characters. It then empties
    // the cell, starts cell editing and marks the row changed.
    panel->onEdit();
    EXPECT_EQ(grid().cell(1, ColName), "");
    EXPECT_EQ(manager->state().SavedCellText, "ABC      ");
    EXPECT_TRUE(manager->state().CellEditActive);
    EXPECT_TRUE(manager->list().rowChanged(1));
    // Each key press goes into the emptied cell, and no picker window opens for a name.
    for (char key : std::string("NEW NAME")) manager->onGridKeyPress(key);
    EXPECT_EQ(grid().cell(1, ColName), "NEW NAME");
    EXPECT_TRUE(pickerWindows.opened.empty());
}

TEST_F(EditPanel, EditOfAModeCellWritesTheChosenNameIntoTheCellOnly) {
    open("IC-7000", {Ic7000At("010001", "0000504501", "ABC")});
    manager->onGridClick(1, ColModeA);
    // The 3000 given to the mouse-down shows up in the mode list's place as 2000 + 3000.
    manager->onGridMouseDown(true, 3000);
    // The panel's own mode box holds FM, to show the picked mode goes into the cell only.
    view.texts[MemControl::cmbMoA] = "FM";
    selectionView.modeToPick = 1;  // USB
    panel->onEdit();
    EXPECT_EQ(grid().cell(1, ColModeA), "USB");
    EXPECT_EQ(view.texts[MemControl::cmbMoA], "FM");
    EXPECT_EQ(results.PickedModeName, "USB");
    EXPECT_FALSE(results.CellEditActive) << "the panel's own mode list sets the radio's mode again";
    EXPECT_TRUE(port.commands.empty()) << "nothing goes to the radio";
    ASSERT_EQ(selectionView.modePlaces.size(), 1u);
    EXPECT_EQ(selectionView.modePlaces[0], (PopupPlace{1000 + QuickSelectHeight, 2000 + 3000}));
}

TEST_F(EditPanel, AModeTheRadioCannotStoreIsNotTakenIntoTheCell) {
    open("IC-746PRO", {Ic746At("0001", "0000504501", "ABC")});
    manager->onGridClick(1, ColModeA);
    // The IC-746PRO cannot store the picked mode, so the cell keeps FM and one message names WFM.
    selectionView.modeToPick = 5;  // WFM
    panel->onEdit();
    EXPECT_EQ(grid().cell(1, ColModeA), "FM");
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("cannot store WFM"), std::string::npos);
}

TEST_F(EditPanel, EditPickersFillTheirCellAndANeverChosenResultGivesTheOldTextBack) {
    open("IC-7000", {Ic7000At("010001", "0000504501", "ABC")});
    struct Case {
        int column;
        const char* window;
        std::optional<int> choice;
        std::string cell;
    };
    // The cases run in order on one row, so the second Shift case sees the Dup+ left by the first.
    // A picker left without a choice therefore keeps the cell.
    const Case cases[] = {
        {ColShift, "frmDub", 2, "Dup+"},
        {ColShift, "frmDub", std::nullopt, "Dup+"},  // left without a choice: the cell stays
        {ColTone, "frmTone", 2, "TSQL"},
        {ColReptr, "frmToneFr", std::nullopt, "88.5"},
        {ColDtcs, "frmDtcs", std::nullopt, "023NN"},
    };
    for (const Case& c : cases) {
        manager->onGridClick(1, c.column);
        // Each edit starts from a list marked changed, so the final check shows the last no-choice
        // picker marking it unchanged again.
        manager->list().setMemoryListUnchanged(false);
        // The picker double returns this choice, or none.
        pickerWindows.listChoice = c.choice;
        panel->onEdit();
        EXPECT_EQ(pickerWindows.opened.back(), c.window);
        EXPECT_EQ(grid().cell(1, c.column), c.cell) << c.window;
    }
    // frmToneFr and frmDtcs were never chosen in: the cells kept their texts, and the list counts
    // as unchanged again.
    EXPECT_TRUE(manager->list().memoryListUnchanged());
}

TEST_F(EditPanel, AListLeftWithoutAChoiceChangesNeitherTheCellNorTheMarks) {
    open("IC-7000", {Ic7000At("010001", "0000504501", "ABC")});
    // A mode chosen earlier must not come back when the mode list is left without a choice.
    manager->onGridClick(1, ColModeB);
    // USB is picked into Mode B first, so a leftover mode would show in the later no-choice edits.
    selectionView.modeToPick = 1;  // USB
    panel->onEdit();
    ASSERT_EQ(grid().cell(1, ColModeB), "USB");
    // Row and list marks are reset after the pick, so the no-choice edits must leave them exactly
    // so.
    manager->list().setRowChanged(1, false);
    manager->list().setMemoryListUnchanged(true);

    const struct {
        int column;
        const char* window;
    } cases[] = {{ColModeA, "frmMode"}, {ColShift, "frmDub"}, {ColTone, "frmTone"}};
    // Both doubles are told to return no choice.
    selectionView.modeToPick.reset();
    pickerWindows.listChoice.reset();
    for (const auto& c : cases) {
        manager->onGridClick(1, c.column);
        const std::string before = grid().cell(1, c.column);
        panel->onEdit();
        // Mode A opens the mode list rather than a picker window, so only the other columns check
        // the window's name.
        if (c.column != ColModeA) {
            EXPECT_EQ(pickerWindows.opened.back(), c.window);
        }
        EXPECT_EQ(grid().cell(1, c.column), before) << c.window;
        EXPECT_FALSE(manager->list().rowChanged(1)) << c.window;
        EXPECT_TRUE(manager->list().memoryListUnchanged()) << c.window;
    }
    // There are two mode list openings: the USB pick into Mode B and the no-choice edit of Mode A.
    EXPECT_EQ(selectionView.modePlaces.size(), 2u) << "the mode list was opened";

    // An earlier change of the list stays a change.
    manager->list().setMemoryListUnchanged(false);
    // With the list already changed, a no-choice edit must not mark it unchanged.
    manager->onGridClick(1, ColShift);
    panel->onEdit();
    EXPECT_FALSE(manager->list().memoryListUnchanged());
}

TEST_F(EditPanel, EditOfAFrequencyCellOpensTheEntryAtThePointerAndFillsBoxAndCell) {
    open("IC-7000", {Ic7000At("010001", "0000504501", "ABC")});
    manager->onGridClick(1, ColFreqA);
    // The pointer position 2400 set by the move becomes the entry window's first coordinate.
    manager->onGridMouseMove(2400);
    view.texts[MemControl::txtFrA] = "145500000";
    // The entry double returns this as the typed frequency.
    pickerWindows.enteredFrequency = "145525000";
    panel->onEdit();
    // The entry starts from the panel's Freq A box text, not from the cell.
    EXPECT_EQ(results.FreqToEdit, "145500000");
    EXPECT_EQ(pickerWindows.places.back(), (PopupPlace{2400, FreqEntryLeftA}));
    // The entered value goes into both the cell and the Freq A box.
    EXPECT_EQ(grid().cell(1, ColFreqA), "145525000");
    EXPECT_EQ(view.texts[MemControl::txtFrA], "145525000");
}

TEST_F(EditPanel, TheFrequencyBoxesOpenTheEntryAndWarnOncePerLetter) {
    // The list is empty, so the frequency boxes work without any channel.
    open("IC-7000", {});
    view.texts[MemControl::txtFrB] = "7050000";
    pickerWindows.enteredFrequency = "14070000";
    // True picks the B box: the entry starts from Freq B's text and opens at the fixed top and B's
    // left position.
    panel->onFreqBoxClick(true);
    EXPECT_EQ(results.FreqToEdit, "7050000");
    EXPECT_EQ(pickerWindows.places.back(), (PopupPlace{FreqEntryTop, FreqEntryLeftB}));
    EXPECT_EQ(view.texts[MemControl::txtFrB], "14070000");

    view.texts[MemControl::txtFrA] = "14x";
    // False picks the A box. "14x" gives one warning for its one letter, then "14xy" gives two
    // more, three in all.
    panel->onFreqBoxChanged(false);
    EXPECT_EQ(view.messages.size(), 1u);
    view.texts[MemControl::txtFrA] = "14xy";
    panel->onFreqBoxChanged(false);
    EXPECT_EQ(view.messages.size(), 3u);
    EXPECT_EQ(view.texts[MemControl::txtFrA], "14xy") << "the text itself is kept";

    // Copy A to B copies the box text as it stands, letters included.
    panel->onCopyAToB();
    EXPECT_EQ(view.texts[MemControl::txtFrB], "14xy");
}

TEST_F(EditPanel, DeleteFromListNeedsAClickAndKeepsTheOnlyRowWithItsFirstCellsEmptied) {
    open("IC-746PRO", {Ic746At("0001", "0000504501", "ONE"), Ic746At("0002", "0000504501", "TWO")});
    // Without a clicked row, the first Delete from List asks for a selection.
    manager->onDeleteFromList();
    EXPECT_EQ(view.messages, std::vector<std::string>{SelectMemoryFirstMessage});
    manager->onDeleteFromList();  // ClickedRow is 0: nothing goes
    // Both channels and the trailing blank row remain.
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "2", ""}));

    // Deleting the clicked row 2 removes channel 2 and marks the list changed.
    manager->onGridClick(2, ColName);
    manager->onDeleteFromList();
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", ""}));
    EXPECT_FALSE(manager->list().memoryListUnchanged());

    manager->onSortList();  // the blank row goes: "1" is the only row
    manager->onGridClick(1, ColName);
    manager->onDeleteFromList();
    // The row count stays 2, with the only channel still in row 1, so the row is kept.
    ASSERT_EQ(grid().rowCount(), 2);
    // Every cell from Channel to Split is emptied, while the Name cell keeps its padded text.
    for (int column = ColChannel; column <= ColSplit; ++column)
        EXPECT_EQ(grid().cell(1, column), "") << column;
    EXPECT_EQ(grid().cell(1, ColName), "ONE      ");
}

}  // namespace
}  // namespace veldrin
