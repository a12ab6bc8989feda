// The memory manager's writes to the radio, command by command: the upload of changed and of all
// memories, Clear Rig Memory and Delete from Rig, what the operator hears when the radio refuses
// or says nothing, and the window closed in the middle of a transfer.
#include <algorithm>

#include "EditFixture.h"
#include "unit/support/SessionAccess.h"

namespace veldrin {
namespace {

using test::Ic7000At;
using test::Ic746At;

// Adds nothing to EditFixture: each test opens a list for one model with open(), calls the
// manager's handlers, and reads the results from writes(), view, port, timer1, selection and the
// files named by file().
class MemWrites : public test::EditFixture {};

// With no row marked the upload has nothing to send, but it still sorts the list (channel 9 was
// given first and ends second), rewrites the memch file and hands control back: the label reads "
// Upload 0 ", polling restarts and the transfer flag is cleared.
TEST_F(MemWrites, ChangedMemoriesWithNoMarkSendsNothingYetSortsAndWritesTheFile) {
    open("IC-746PRO", {Ic746At("0009", "0000504501", "NINE"), Ic746At("0002", "0000504501", "TWO")});
    // Removed first, so the file check below can only pass if the upload wrote the file anew.
    std::filesystem::remove(file(MemchFileName));
    manager->onUploadChanged();
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(labels(), (std::vector<std::string>{"2", "9"}));
    // The file now starts with channel 2's record, the lower address, matching the sorted list.
    EXPECT_EQ(test::FileText(file(MemchFileName)).substr(0, 5), "0002;");
    EXPECT_EQ(view.texts[MemControl::lblMemWr], " Upload 0 ");
    EXPECT_TRUE(timer1.active) << "polling runs again";
    EXPECT_FALSE(CoreOf(session).linkState().MemoryTransferActive);
    EXPECT_TRUE(view.isEnabled(MemControl::mnuExit, false));
}

// Three rows give six writes, two per row in list order, so indexes 2 and 3 are both row A12.
TEST_F(MemWrites, AllMemoriesSendsEveryRowTwiceAndEndsAtTheBlankRow) {
    const std::string a12 = Ic7000At("010012", "0000504501", "TWELVE");
    open("IC-7000", {Ic7000At("010001", "0000504501", "ONE"), a12, Ic7000At("020007", "0000050700", "B7")});
    manager->onUploadAll();
    ASSERT_EQ(writes().size(), 6u);
    // A write is "1A00", the six-digit address and the record after "address;": substr(7) drops
    // "010012;". Its length of 98 is 4 + 6 + 88, where 88 is the 95-character IC-7000 record less
    // those 7 characters.
    EXPECT_EQ(writes()[2], "1A00" + std::string("010012") + a12.substr(7));
    EXPECT_EQ(writes()[3], writes()[2]);
    EXPECT_EQ(writes()[2].size(), 4u + 6u + 88u);
    // The label keeps the last address sent, "020007", shown without its leading zero.
    EXPECT_EQ(view.texts[MemControl::lblMemWr], " Upload 20007 ");
    EXPECT_EQ(labels(), (std::vector<std::string>{"A1", "A12", "B7"}));
    const std::string memch = test::FileText(file(MemchFileName));
    // One line per record in the memch file.
    EXPECT_EQ(std::count(memch.begin(), memch.end(), '\n'), 3);
    // A full upload leaves no row marked, each of rows 1 to 600 checked, and its result reports
    // complete.
    for (int row = 1; row <= 600; ++row) EXPECT_FALSE(manager->list().rowChanged(row)) << row;
    EXPECT_TRUE(manager->lastUpload().complete());
}

TEST_F(MemWrites, TheIc756ProIIICommandIsAlsoPutIntoTxtT) {
    const test::RecordSide a = test::FmSide("0000050700");
    open("IC-756PROIII", {test::Ic756ProIIIRecord("0003", "00", a, "THREE")});
    manager->onUploadAll();
    ASSERT_EQ(writes().size(), 2u);
    // The IC-756PROIII record is 55 characters; less "0003;" that leaves 50, and "1A00" plus the
    // address "0003" make the 58-character write, which also appears in txtT.
    EXPECT_EQ(writes()[0].size(), 58u);
    EXPECT_EQ(view.texts[MemControl::txtT], writes()[0]);
}

TEST_F(MemWrites, ARadioThatRefusesOrSaysNothingIsNeverReportedAsSuccess) {
    open("IC-746PRO", {Ic746At("0001", "0000504501", "ONE"), Ic746At("0002", "0000504501", "TWO")});
    // Each failed pass must name the channels in one message and keep the marks; only a radio that
    // answers clears them, and then nothing is shown.
    port.refuseAll = true;
    manager->onUploadAll();
    EXPECT_EQ(manager->lastUpload().refused, (std::vector<std::string>{"1", "2"}));
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("refused these channels: 1, 2."), std::string::npos) << view.messages[0];
    EXPECT_NE(view.messages[0].find("stay marked as changed"), std::string::npos);
    EXPECT_TRUE(manager->list().rowChanged(1));
    EXPECT_TRUE(manager->list().rowChanged(2));

    port.refuseAll = false;
    port.silent = true;
    view.messages.clear();
    // Upload Changed still finds both rows because the refused pass left them marked.
    manager->onUploadChanged();
    EXPECT_EQ(manager->lastUpload().unanswered, (std::vector<std::string>{"1", "2"}));
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("did not answer for these channels: 1, 2."), std::string::npos);

    port.silent = false;
    view.messages.clear();
    // Both rows were still marked after the unanswered pass; now the radio answers, so the marks
    // go and no message is shown.
    manager->onUploadChanged();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(manager->list().rowChanged(1));
}

TEST_F(MemWrites, ARowThatGivesNoRecordIsNamedKeptMarkedAndTheOthersAreStillSent) {
    open("IC-746PRO", {Ic746At("0001", "0000504501", "ONE"), Ic746At("0002", "0000504501", "TWO")});
    grid().setCell(1, ColTsql, "88");  // a tone without its decimal
    manager->onUploadAll();
    // ToneField refuses "88", as the codec test shows, so row 1 gives no record; notRecords names
    // it by channel, "1: " and then the reason, while row 2 still goes out twice.
    ASSERT_EQ(manager->lastUpload().notRecords.size(), 1u);
    EXPECT_EQ(manager->lastUpload().notRecords[0].substr(0, 3), "1: ");
    EXPECT_EQ(writes().size(), 2u) << "row 2 still went";
    // rowOf finds rows by label, since the upload may have sorted them.
    EXPECT_TRUE(manager->list().rowChanged(rowOf("1")));
    EXPECT_FALSE(manager->list().rowChanged(rowOf("2")));
}

TEST_F(MemWrites, ClearRigMemoryAskedNoSendsNothingAndYesClearsEveryBankOfTheIc7000) {
    open("IC-7000", {Ic7000At("010001", "0000504501", "ONE")});
    // No answer is queued for this first question, which counts as No: nothing is sent and the
    // grid keeps its rows.
    manager->onClearRigMemory();
    EXPECT_EQ(view.questions.back(), "Clear Rig Memory|Clear All Memories ?");
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(grid().rowCount(), 3);

    const std::string oldList = test::FileText(file(MemchFileName));
    view.answers = {true};
    manager->onClearRigMemory();
    // Yes clears banks 01 to 05 channel by channel with "1A00" + address + "FF". Index 99 is bank
    // 02's first channel, so each bank has 99 channels and 5 × 99 = 495 writes.
    ASSERT_EQ(writes().size(), 495u);
    EXPECT_EQ(writes().front(), "1A00010001FF");
    EXPECT_EQ(writes()[99], "1A00020001FF");
    EXPECT_EQ(writes().back(), "1A00050099FF");
    // The old list is copied to the last-list file before memch is emptied, and the grid loses one
    // row.
    EXPECT_EQ(test::FileText(file(MemchLastFileName)), oldList);
    EXPECT_EQ(test::FileText(file(MemchFileName)), "");
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_TRUE(timer1.active);
    for (MemControl menu : {MemControl::mnuExit, MemControl::mnuFiles, MemControl::mnuLst, MemControl::mnuUp})
        EXPECT_TRUE(view.isEnabled(menu, false));
}

TEST_F(MemWrites, AWindowClosedDuringClearRigMemoryStopsItAndGivesBackTheMenus) {
    open("IC-746PRO", {Ic746At("0001", "0000504501", "ONE")});
    const std::string oldList = test::FileText(file(MemchFileName));
    view.answers = {true};
    // Called while the clear runs: it checks that Exit is held disabled and, after the tenth
    // write, double-clicks once to close the window.
    view.duringTransfer = [&] {
        EXPECT_FALSE(view.isEnabled(MemControl::mnuExit, true));
        // The operator double-clicks the channel once ten are cleared: the window closes.
        if (writes().size() == 10 && view.closed == 0) manager->onGridDoubleClick(1);
    };
    manager->onClearRigMemory();
    EXPECT_EQ(view.closed, 1);
    // Closing stops the clear before the eleventh channel and gives back polling and the transfer
    // state; unlike the finished clear above, memch is left as it was.
    EXPECT_EQ(writes().size(), 10u) << "the clear stops at the next channel";
    EXPECT_TRUE(timer1.active);
    EXPECT_FALSE(CoreOf(session).linkState().MemoryTransferActive);
    EXPECT_FALSE(manager->transferRunning());
    EXPECT_EQ(test::FileText(file(MemchFileName)), oldList) << "a clear cut short leaves the files";
}

TEST_F(MemWrites, AWindowClosedDuringAnUploadStopsItWritesTheFileAndLeavesNoMarks) {
    open("IC-746PRO", {Ic746At("0001", "0000504501", "ONE"), Ic746At("0002", "0000504501", "TWO")});
    // On closing, the view detaches itself from the manager, so the rest of the transfer runs
    // without a view.
    view.closing = [&] { manager->attachView(nullptr); };
    view.duringTransfer = [&] {
        // Once row 1 has gone out (its address shows), the operator double-clicks a row.
        if (view.closed == 0 && view.texts[MemControl::lblMemWr] == " Upload 1 ")
            manager->onGridDoubleClick(1);
    };
    manager->list().setRowChanged(1, true);
    manager->list().setRowChanged(2, true);
    manager->onUploadChanged();
    // Row 1 was sent twice before the double-click closed the window and row 2 never went out, yet
    // no row stays marked and the file still holds row 2's record.
    EXPECT_EQ(writes().size(), 2u) << "row 1 went out before the window closed, row 2 did not";
    EXPECT_TRUE(timer1.active);
    EXPECT_FALSE(CoreOf(session).linkState().MemoryTransferActive);
    EXPECT_FALSE(manager->transferRunning());
    for (int row = 1; row <= 600; ++row) EXPECT_FALSE(manager->list().rowChanged(row)) << row;
    EXPECT_NE(test::FileText(file(MemchFileName)).find("0002;"), std::string::npos);
    // The double-click on row 1 also selected its channel.
    EXPECT_EQ(selection.MemChannelNumber, "1");
}

TEST_F(MemWrites, DeleteFromRigClearsTheClickedChannelAndTheRowAsksToReadAndNoKeepsIt) {
    open("IC-7000", {Ic7000At("010001", "0000504501", "ONE"), Ic7000At("020007", "0000504501", "B7")});
    manager->onDeleteFromRig();
    // Without a prior click, nothing is sent and the operator is told to click first.
    EXPECT_EQ(view.messages, std::vector<std::string>{"First select a memory by Click"});
    EXPECT_TRUE(writes().empty());

    manager->onGridClick(rowOf("B7"), ColName);
    manager->onDeleteFromRig();
    // The clicked row B7 (address "020007") is cleared with "1A00" + address + "FF"; its row
    // leaves the grid and its record leaves memch.
    EXPECT_EQ(writes(), std::vector<std::string>{"1A00020007FF"});
    EXPECT_EQ(labels(), (std::vector<std::string>{"A1", ""}));
    EXPECT_EQ(test::FileText(file(MemchFileName)).find("020007;"), std::string::npos);
    // Next the operator is asked to read the memories back; with no answer queued nothing is read,
    // and the list counts as changed.
    EXPECT_EQ(view.questions.back(), "Memory list is changed|Read Memories from Rig ?");
    EXPECT_EQ(writes().size(), 1u) << "No reads nothing";
    EXPECT_FALSE(manager->list().memoryListUnchanged());

    // The blank row sends nothing, for every model.
    manager->onGridClick(2, ColName);
    manager->onDeleteFromRig();
    EXPECT_EQ(writes().size(), 1u);
}

TEST_F(MemWrites, DeleteFromRigThatTheRadioRefusesKeepsTheRow) {
    open("IC-746PRO", {Ic746At("0007", "0000504501", "SEVEN")});
    manager->onGridClick(1, ColName);
    port.refuseAll = true;
    manager->onDeleteFromRig();
    // IC-746PRO addresses have four digits, so the clear is "1A000007FF"; when it is refused the
    // row stays and one message names the channel.
    EXPECT_EQ(writes(), std::vector<std::string>{"1A000007FF"});
    EXPECT_EQ(labels(), (std::vector<std::string>{"7", ""}));
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("refused to clear channel 7"), std::string::npos);
}

}  // namespace
}  // namespace veldrin
