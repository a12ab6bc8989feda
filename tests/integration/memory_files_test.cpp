// The memory list files and the safe file writer on real files in a temporary folder.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MemoryRecord.h"
#include "MemoryStore.h"
#include "memory/MemoryList.h"
#include "memory/SavedListFile.h"
#include "memory/WorkingListFile.h"
#include "platform/SafeFile.h"
#include "unit/memory/RecordBuilders.h"
#include "unit/support/FileBytes.h"

namespace veldrin {
namespace {

namespace fs = std::filesystem;
using testing::Contents;
using testing::Put;

// Collects the names of the entries directly in folder and sorts them, so tests can compare whole
// listings; a temporary file left behind by a writer shows up as an extra name.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration order is unspecified, so without sorting the comparison with a fixed
    // vector could fail at random.
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps only the nine permission bits, so setuid, setgid and sticky bits never enter a comparison;
// rw-r--r-- gives 0644. fs::status follows links, so for a link this is the mode of its target.
unsigned Mode(const fs::path& path) { return static_cast<unsigned>(fs::status(path).permissions()) & 0777u; }

// Makes writes beyond `bytes` fail as on a full disk (EFBIG), for the life of the object.
class FileSizeLimit {
public:
    // Lowers only the soft limit (rlim_cur) and copies the hard limit from the saved one. With
    // SIGXFSZ ignored, a write past the limit returns an error instead of the signal's default
    // action ending the test process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the saved limit and then the saved handler, so code after the scope writes without
    // a cap again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    // The limits in force before the constructor ran, restored by the destructor.
    rlimit old_{};
    // The SIGXFSZ disposition that the constructor replaced with SIG_IGN.
    void (*oldHandler_)(int) = nullptr;
};

class TempFolder : public ::testing::Test {
protected:
    // mkdtemp rewrites the XXXXXX in the buffer, so after the call pattern holds the new folder's
    // path, unique to each test. The code under test works in "app"; "outside" is a sibling where
    // nothing should appear unless a test puts it there.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "veldrin-mem-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "app";
        outside = root / "outside";
        fs::create_directories(folder);
        fs::create_directories(outside);
    }
    // Errors are ignored so a failed cleanup cannot turn a passed test into a failed one;
    // remove_all deletes links themselves, not what they point to.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root, folder, outside;
};

// ---- the safe file writer ----

using SafeFile = TempFolder;

// The first write creates the file with 0644. The second write must carry over the 0640 set in
// between, so the mode comes from the file being replaced. The final listing shows that no
// temporary name remains.
TEST_F(SafeFile, ReplacesTheWholeFileKeepsItsModeAndLeavesNoTemporaryFile) {
    const fs::path target = folder / "memch.txt";
    ASSERT_TRUE(WriteFileSafely(target, "first\r\n"));
    EXPECT_EQ(Contents(target), "first\r\n");
    EXPECT_EQ(Mode(target), 0644u);

    fs::permissions(target, static_cast<fs::perms>(0640));
    ASSERT_TRUE(WriteFileSafely(target, "second"));
    EXPECT_EQ(Contents(target), "second");
    EXPECT_EQ(Mode(target), 0640u);

    ASSERT_TRUE(CopyFileSafely(target, folder / "memch_bu.txt"));
    EXPECT_EQ(Contents(folder / "memch_bu.txt"), "second");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"memch.txt", "memch_bu.txt"}));
}

// Both the direct write and the copy of a 262144-byte file go past the 4096-byte cap. Each must
// fail, and the target must still hold its old ten bytes with no temporary file beside it.
TEST_F(SafeFile, AFailingWriteLeavesTheOldFileWhole) {
    const fs::path target = folder / "memch.txt";
    Put(target, "OLD LIST\r\n");
    const std::string big(256 * 1024, 'N');
    // The copy source lies outside folder, so the final listing of folder holds the target alone.
    Put(outside / "big.txt", big);
    FileResult written, copied;
    {
        FileSizeLimit limit(4096);  // the disk fills up half-way through the new file
        written = WriteFileSafely(target, big);
        copied = CopyFileSafely(outside / "big.txt", target);
    }
    EXPECT_FALSE(written);
    // The error text carries the system's message for EFBIG, passed up from the failing write.
    EXPECT_NE(written.error.find("File too large"), std::string::npos) << written.error;
    EXPECT_FALSE(copied);
    EXPECT_EQ(Contents(target), "OLD LIST\r\n");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"memch.txt"});
}

// A crash before commit() leaves at most a hidden temporary file; the target is always either
// the old file or the complete new one.
TEST_F(SafeFile, UntilCommitTheTargetIsTheOldFile) {
    // The writer works in three steps: open, write any number of times, then commit. Only commit
    // puts the new bytes at the target name.
    const fs::path target = folder / "memch.txt";
    Put(target, "OLD");
    {
        SafeFileWriter writer(target);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write("NEW HALF"));
        // The temporary file sits in the target's folder, so the commit is a rename within one
        // file system. A leading dot hides it, and mode 0600 lets only its owner read it.
        const fs::path temporary = writer.temporaryPath();
        EXPECT_EQ(temporary.parent_path(), folder);
        EXPECT_EQ(temporary.filename().string().front(), '.');
        EXPECT_EQ(Mode(temporary), 0600u);
        EXPECT_EQ(Contents(target), "OLD");
    }  // the writer stops here without commit, as one that fails half-way does
    // Destroying the writer without a commit removed the temporary file, as the listing shows, and
    // left the target untouched.
    EXPECT_EQ(Contents(target), "OLD");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"memch.txt"});

    SafeFileWriter writer(target);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write("NEW "));
    ASSERT_TRUE(writer.write("WHOLE"));
    // Writes append to each other, so "NEW " and "WHOLE" end up as "NEW WHOLE".
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(Contents(target), "NEW WHOLE");
    // After commit the temporary path is cleared, since the file now lives at the target name.
    EXPECT_TRUE(writer.temporaryPath().empty());
}

TEST_F(SafeFile, PlantedLinksAreReplacedOrAvoidedButNeverFollowed) {
    const fs::path victim = outside / "victim.txt";
    Put(victim, "precious");
    const fs::path target = folder / "memch.txt";
    // The target name is made a link to a file outside the folder.
    fs::create_symlink(victim, target);

    // A link at the target's own name: the rename replaces the link itself.
    ASSERT_TRUE(WriteFileSafely(target, "list"));
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(Contents(target), "list");
    EXPECT_EQ(Contents(victim), "precious");

    // Links at the temporary names the writer draws, one to a file and one to nowhere.
    fs::create_symlink(victim, folder / "planted1");
    fs::create_symlink(outside / "made-through-link", folder / "planted2");
    std::vector<std::string> names{"planted1", "planted2", "fresh"};
    // The name source hands out "planted1", then "planted2", then "fresh" for every later call,
    // because the front is erased only while more than one name is left. The writer must pass over
    // both names already taken by links.
    SafeFileWriter writer(target, [&] {
        std::string name = names.front();
        if (names.size() > 1) names.erase(names.begin());
        return name;
    });
    ASSERT_TRUE(writer.open());
    // Both planted names were skipped, and the third name was used.
    EXPECT_EQ(writer.temporaryPath(), folder / "fresh");
    ASSERT_TRUE(writer.write("second list"));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(Contents(target), "second list");

    // Every name taken by a link: the writer gives up.
    SafeFileWriter blocked(target, [] { return std::string("planted1"); });
    // This source always returns a name taken by a link, so every attempt fails; open ends with an
    // error instead of trying forever.
    const FileResult refused = blocked.open();
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error.empty());

    EXPECT_EQ(Contents(victim), "precious");
    // planted2 pointed to a name that did not exist. Had the writer opened through it,
    // made-through-link would now exist in outside.
    EXPECT_EQ(Names(outside), std::vector<std::string>{"victim.txt"});
    EXPECT_TRUE(fs::is_symlink(folder / "planted1"));
    EXPECT_TRUE(fs::is_symlink(folder / "planted2"));
    EXPECT_EQ(Contents(target), "second list");
}

TEST_F(SafeFile, WhatCannotBeReplacedOrReadIsRefusedWithAReason) {
    // A missing parent folder puts the system's "No such file" message into the error.
    const FileResult noFolder = WriteFileSafely(folder / "missing" / "memch.txt", "x");
    EXPECT_FALSE(noFolder);
    EXPECT_NE(noFolder.error.find("No such file"), std::string::npos) << noFolder.error;

    // The target name is a directory that is not empty. The write fails, the directory and its
    // content stay, and no temporary file remains.
    fs::create_directories(folder / "memch.txt" / "inside");
    const FileResult overFolder = WriteFileSafely(folder / "memch.txt", "x");
    EXPECT_FALSE(overFolder);
    EXPECT_TRUE(fs::is_directory(folder / "memch.txt" / "inside"));
    EXPECT_EQ(Names(folder), std::vector<std::string>{"memch.txt"});

    Put(folder / "target.txt", "kept");
    EXPECT_FALSE(CopyFileSafely(folder / "absent.txt", folder / "target.txt"));
    // Opening a FIFO for reading waits for a writer, so the copy must refuse it rather than hang.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(CopyFileSafely(folder / "pipe", folder / "target.txt"));  // refused, not blocked on
    EXPECT_EQ(Contents(folder / "target.txt"), "kept");

    std::string contents;
    EXPECT_FALSE(ReadSmallFile(folder / "pipe", contents));
    // The third argument caps the size. "kept" has 4 bytes, so a cap of 3 fails and a cap of 4
    // succeeds: the cap is inclusive.
    EXPECT_FALSE(ReadSmallFile(folder / "target.txt", contents, 3));
    EXPECT_TRUE(ReadSmallFile(folder / "target.txt", contents, 4));
    EXPECT_EQ(contents, "kept");
}

// ---- the list files ----

std::string Ic7000Channel(const std::string& address, const std::string& name,
                          const std::string& freq = "0000504501") {
    // Builds a record line with test::Ic7000Record from the given address, name and A-side
    // frequency; the B side comes from FixedBSide with its flag set to true.
    test::RecordSide side;
    side.freq = freq;
    return test::Ic7000Record(address, "00", side, test::FixedBSide(side, true), name);
}

// Builds a record line with test::Ic746ProRecord from default side values, naming it "CH" followed
// by the address.
std::string Ic746ProChannel(const std::string& address) {
    const test::RecordSide side;
    return test::Ic746ProRecord(address, "00", side, test::FixedBSide(side, false), "CH" + address);
}

class MemFiles : public TempFolder {
protected:
    // Path of the working list file in the app folder.
    fs::path memch() const { return folder / MemchFileName; }

    // Reads column c from row 1 on, skipping the header row 0 but keeping the blank row at the
    // end, which is why expected columns end in "".
    std::vector<std::string> column(int c) const {
        std::vector<std::string> cells;
        for (int row = 1; row < list.grid().rowCount(); ++row) cells.push_back(list.grid().cell(row, c));
        return cells;
    }
    // Every grid row, header included, for comparing a whole list before and after a call.
    std::vector<MemRow> rows() const {
        std::vector<MemRow> all;
        for (int row = 0; row < list.grid().rowCount(); ++row) all.push_back(list.grid().row(row));
        return all;
    }

    MemoryList list;
};

TEST_F(MemFiles, ReadMemFileSkipsEmptyLinesAndKeepsTheOrder) {
    const std::string a1 = Ic7000Channel("010001", "ONE"), b7 = Ic7000Channel("020007", "TWO");
    const std::string e99 = Ic7000Channel("050099", "THREE");
    // Leading, repeated and trailing empty lines are skipped, whatever the line end.
    Put(memch(), "\r\n" + a1 + "\r\n\r\n\r\n" + b7 + "\n\n" + e99);  // CR LF, LF and no end at all
    const ReadMemFileResult read = LoadWorkingList(list, folder, IC7000);
    ASSERT_TRUE(read.file) << read.file.error;
    EXPECT_EQ(read.recordsLoaded, 3);
    // Grid row 2 holds the second record, since row 1 is A1. The address 020007 shows as "B7",
    // 010001 as "A1" and 050099 as "E99".
    EXPECT_EQ(list.memRecord(2), b7);
    EXPECT_EQ(column(ColChannel), (std::vector<std::string>{"A1", "B7", "E99", ""}));

    // With the file gone the load fails, and the list keeps only the rows the load prepared.
    fs::remove(memch());
    const ReadMemFileResult missing = LoadWorkingList(list, folder, IC7000);
    EXPECT_FALSE(missing.file);
    EXPECT_EQ(list.grid().rowCount(), 2);  // the header and the blank row, as prepared
    EXPECT_EQ(list.grid().cell(0, ColFreqA), "Freq A");
}

// Of 605 lines, the first 600 are loaded and 5 are counted as left out. The grid then has 602
// rows: the header, 600 channels and the blank row. Row 600 holds the 600th record, whose name
// "600" is padded to nine characters.
TEST_F(MemFiles, ReadMemFileLoadsAtMost600RecordsAndCountsTheRest) {
    std::string text;
    for (int i = 1; i <= 605; ++i) text += Ic7000Channel("010001", std::to_string(i)) + "\r\n";
    Put(memch(), text);
    const ReadMemFileResult read = LoadWorkingList(list, folder, IC7000);
    EXPECT_EQ(read.recordsLoaded, 600);
    EXPECT_EQ(read.recordsLeftOut, 5);
    EXPECT_EQ(list.grid().rowCount(), 602);
    EXPECT_EQ(list.grid().cell(600, ColName), "600      ");
}

TEST_F(MemFiles, WriteMemFileWritesTheRowsBeforeTheBlankRowAndAfterASortEveryRow) {
    const std::vector<std::string> records = {Ic7000Channel("020001", "B", "0000050700"),
                                              Ic7000Channel("010012", "A12"), Ic7000Channel("010002", "A2")};
    Put(memch(), records[0] + "\r\n" + records[1] + "\r\n" + records[2] + "\r\n");
    LoadWorkingList(list, folder, IC7000);
    // The first write stops at the blank row, so it leaves this row out and writes the three
    // loaded records unchanged.
    list.grid().insertRow("A1\t145500000", list.grid().rowCount());  // behind the blank row

    WriteMemFileResult written = WriteMemFile(list, folder, IC7000);
    ASSERT_TRUE(written.file) << written.file.error;
    EXPECT_EQ(written.linesWritten, 3);
    EXPECT_EQ(Contents(memch()), records[0] + "\r\n" + records[1] + "\r\n" + records[2] + "\r\n");

    // After sorting by channel, the row that sat behind the blank row is written too, making four
    // lines. records[0] has address 020001, shown as B1, so the order is A1, A2, A12, B1, and A12
    // starts at 2 × 97 = 194 bytes.
    list.sortList(ColChannel);
    written = WriteMemFile(list, folder, IC7000);
    EXPECT_EQ(written.linesWritten, 4);
    const std::string text = Contents(memch());
    EXPECT_EQ(text.substr(0, 8), "010001;0");
    EXPECT_EQ(text.find(records[1]), 2 * 97u);        // A1, A2, A12, B1: lines of 95 characters and CR LF
    EXPECT_EQ(list.grid().cell(1, ColModeA), "LSB");  // completed in the grid by the write
    EXPECT_EQ(list.grid().cell(1, ColFilter), "3");
}

// Grid rows in order: 0001, 0002, the added row labelled 5, 0004, 0000, 0003. Writing stops at the
// 0000 label, so 0003 is never written. Row 2, whose Reptr cell cannot be converted, keeps its old
// line, and the added row has no old line, so it is left out. That leaves three lines.
TEST_F(MemFiles, WriteMemFileStopsAtALabelOfZerosAndLeavesOutRowsItCannotConvert) {
    Put(memch(), Ic746ProChannel("0001") + "\r\n" + Ic746ProChannel("0002") + "\r\n" +
                     Ic746ProChannel("0004") + "\r\n" + Ic746ProChannel("0000") + "\r\n" +
                     Ic746ProChannel("0003") + "\r\n");
    LoadWorkingList(list, folder, IC746PRO);
    list.grid().setCell(2, ColReptr, "88");  // no decimal sign: no tone field can be made of it
    // A row made of cells alone, with the same fault.
    list.grid().insertRow("5\t7050000\t\tLSB\tLSB\t\t\t\t3\t88", 3);
    const WriteMemFileResult written = WriteMemFile(list, folder, IC746PRO);
    ASSERT_TRUE(written.file);
    // Channel 2 keeps the line it was read from, as the radio still holds it; channel 5 had none.
    EXPECT_EQ(Contents(memch()), Ic746ProChannel("0001") + "\r\n" + Ic746ProChannel("0002") + "\r\n" +
                                     Ic746ProChannel("0004") + "\r\n");
    EXPECT_EQ(written.linesWritten, 3);
    ASSERT_EQ(written.rowsKeptAsBefore.size(), 1u);
    EXPECT_EQ(written.rowsKeptAsBefore[0].substr(0, 3), "2: ");
    EXPECT_NE(written.rowsKeptAsBefore[0].find("Reptr"), std::string::npos);
    ASSERT_EQ(written.rowsLeftOut.size(), 1u);
    // Messages begin with the row's channel label, not its grid position: the added row sits at
    // grid row 3 but is reported as "5: ".
    EXPECT_EQ(written.rowsLeftOut[0].substr(0, 3), "5: ");
    EXPECT_NE(written.rowsLeftOut[0].find("Reptr"), std::string::npos);
}

TEST_F(MemFiles, WriteMemFileThatCannotWriteKeepsTheOldFileAndSaysSo) {
    const std::string old = Ic746ProChannel("0001") + "\r\n" + Ic746ProChannel("0002") + "\r\n";
    Put(memch(), old);
    LoadWorkingList(list, folder, IC746PRO);
    list.grid().setCell(1, ColName, "CHANGED");
    WriteMemFileResult written;
    {
        FileSizeLimit limit(100);  // room for one line of 99 bytes, not two
        written = WriteMemFile(list, folder, IC746PRO);
    }
    EXPECT_FALSE(written.file);
    EXPECT_FALSE(written.file.error.empty());
    EXPECT_EQ(Contents(memch()), old);
    // No temporary file is left beside the working list after the failed write.
    EXPECT_EQ(Names(folder), std::vector<std::string>{MemchFileName});
}

// The simulator's radios encode and decode records on their own; what the list writes back must
// mean the same channel to them.
TEST_F(MemFiles, ListsReadFromTheSimulatedRadiosGoBackWithTheSameChannels) {
    // Pairs each simulator model with the program's model bit for the same radio.
    const struct {
        sim::Model sim;
        RadioModelBit model;
    } models[] = {{sim::Model::IC7000, IC7000},
                  {sim::Model::IC746PRO, IC746PRO},
                  {sim::Model::IC756PROIII, IC756PROIII}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.model);
        // Fills the simulated memory with sample channels and dumps them as list text, which
        // becomes the working list.
        sim::MemoryStore radio(m.sim);
        radio.loadSamples();
        std::ostringstream dump;
        radio.dumpText(dump);
        Put(memch(), dump.str());
        LoadWorkingList(list, folder, m.model);
        const WriteMemFileResult written = WriteMemFile(list, folder, m.model);
        ASSERT_TRUE(written.file);
        EXPECT_TRUE(written.rowsLeftOut.empty());

        std::istringstream before(dump.str());
        std::istringstream after(Contents(memch()));
        std::string original, rewritten;
        int lines = 0;
        while (std::getline(before, original)) {
            ASSERT_TRUE(std::getline(after, rewritten));
            // getline splits at LF only, so every rewritten line must still end in the CR of its
            // CR LF.
            ASSERT_EQ(rewritten.back(), '\r');
            rewritten.pop_back();
            SCOPED_TRACE(original);
            // The label up to and including the first semicolon must come back unchanged. The hex
            // data after it is compared by what the simulator decodes from it, field by field, not
            // byte by byte.
            const std::size_t semicolon = original.find(';');
            EXPECT_EQ(rewritten.substr(0, semicolon + 1), original.substr(0, semicolon + 1));
            const auto was = sim::decodeChannel(m.sim, *sim::fromHex(original.substr(semicolon + 1)));
            const auto data = sim::fromHex(rewritten.substr(semicolon + 1));
            ASSERT_TRUE(data.has_value());
            const auto is = sim::decodeChannel(m.sim, *data);
            ASSERT_TRUE(was && is) << "the simulated radio refuses the record";
            EXPECT_EQ(is->split, was->split);
            EXPECT_EQ(is->selected, was->selected);
            EXPECT_EQ(is->name, was->name);
            EXPECT_EQ(is->a.frequency, was->a.frequency);
            EXPECT_EQ(is->a.mode, was->a.mode);
            EXPECT_EQ(is->a.filter, was->a.filter);
            EXPECT_EQ(is->a.duplex, was->a.duplex);
            EXPECT_EQ(is->a.toneType, was->a.toneType);
            EXPECT_EQ(is->a.repeaterTone, was->a.repeaterTone);
            EXPECT_EQ(is->a.squelchTone, was->a.squelchTone);
            // The B side is compared only for the other two models.
            if (m.model != IC756PROIII) {
                EXPECT_EQ(is->b.frequency, was->b.frequency);
                EXPECT_EQ(is->b.mode, was->b.mode);
            }
            ++lines;
        }
        // Each original line had a rewritten counterpart, and their count matches the lines the
        // write reports.
        EXPECT_EQ(lines, written.linesWritten);
    }
}

// A blank row as SaveToPc writes it: 14 semicolons, so 15 empty cells, the same count as in the
// record lines below.
const std::string kBlankLine = ";;;;;;;;;;;;;;\r\n";

TEST_F(MemFiles, SaveToPcWritesEveryRowAndLoadFromPcBringsThemBack) {
    Put(memch(), Ic7000Channel("010001", "ONE") + "\r\n" + Ic7000Channel("020007", "TWO") + "\r\n");
    LoadWorkingList(list, folder, IC7000);
    // Marks the list as changed, so the save's clearing of the mark can be checked.
    list.setMemoryListUnchanged(false);
    const fs::path saved = folder / "memory" / "two.mem";
    fs::create_directories(saved.parent_path());
    Put(saved, std::string(5000, 'X') + "\r\n");  // an older, longer file of the same name

    const SaveToPcResult result = SaveToPc(list, saved);
    ASSERT_TRUE(result.file) << result.file.error;
    EXPECT_TRUE(list.memoryListUnchanged());
    // The longer file is replaced whole: only the three lines remain, the last being the blank
    // row.
    EXPECT_EQ(Contents(saved),
              "A1;145500000;;FM;FM;;Sim;ONE      ;3;88.5;88.5;023NN;FM;;\r\n"
              "B7;145500000;;FM;FM;;Sim;TWO      ;3;88.5;88.5;023NN;FM;;\r\n" +
                  kBlankLine);
    // The save also puts the cursor on row 1, column Freq A.
    EXPECT_EQ(list.grid().currentRow(), 1);
    EXPECT_EQ(list.grid().currentColumn(), ColFreqA);

    const std::vector<MemRow> before = rows();
    MemoryList other;
    other.prepare();
    // rowsLoaded counts the two channels and the blank row; with the header they match the four
    // rows of the saved list.
    const LoadFromPcResult loaded = LoadFromPc(other, saved);
    ASSERT_TRUE(loaded.file);
    EXPECT_EQ(loaded.rowsLoaded, 3);
    for (int row = 0; row < 4; ++row) EXPECT_EQ(other.grid().row(row), before[row]) << row;
}

// An empty path counts as cancelled, and a missing folder fails. A 20-byte cap is shorter than one
// line, so that write fails too. None of the three clears the changed mark or disturbs old.mem,
// and no temporary file remains.
TEST_F(MemFiles, SaveToPcCancelledOrFailingChangesNothing) {
    Put(memch(), Ic7000Channel("010001", "ONE") + "\r\n");
    LoadWorkingList(list, folder, IC7000);
    list.setMemoryListUnchanged(false);

    EXPECT_TRUE(SaveToPc(list, fs::path()).cancelled);
    EXPECT_FALSE(SaveToPc(list, folder / "missing" / "x.mem").file);
    Put(folder / "old.mem", "old contents");
    SaveToPcResult full;
    {
        FileSizeLimit limit(20);
        full = SaveToPc(list, folder / "old.mem");
    }
    EXPECT_FALSE(full.file);
    EXPECT_EQ(Contents(folder / "old.mem"), "old contents");
    EXPECT_FALSE(list.memoryListUnchanged());
    EXPECT_EQ(Names(folder), (std::vector<std::string>{MemchFileName, "old.mem"}));
}

TEST_F(MemFiles, ASemicolonOrLineBreakInACellCannotShiftTheCellsOfTheSavedLine) {
    list.prepare();
    // insertRow takes the cells as one tab-separated string.
    list.grid().insertRow("A1\t145500000\t\tFM\t\t\t\tA;B\t3", 1);
    list.grid().insertRow("A2\t145500000\t\tFM\t\t\t\tX\r\nY\t2", 2);
    const fs::path saved = folder / "names.mem";
    const SaveToPcResult result = SaveToPc(list, saved);
    ASSERT_TRUE(result.file);
    // Both names were altered: ";" becomes ":", and CR and LF each become a space, so "X\r\nY"
    // comes back as "X  Y". The Filter cell after each name stays in its own column.
    EXPECT_EQ(result.cellsAltered, 2);

    MemoryList other;
    other.prepare();
    ASSERT_TRUE(LoadFromPc(other, saved).file);
    EXPECT_EQ(other.grid().rowCount(), 4);
    EXPECT_EQ(other.grid().cell(1, ColName), "A:B");
    EXPECT_EQ(other.grid().cell(1, ColFilter), "3");
    EXPECT_EQ(other.grid().cell(2, ColName), "X  Y");
    EXPECT_EQ(other.grid().cell(2, ColFilter), "2");
}

TEST_F(MemFiles, LoadFromPcTakesShortLongForeignAndDamagedLinesWithoutHarm) {
    Put(memch(), Ic746ProChannel("0001") + "\r\n");
    LoadWorkingList(list, folder, IC746PRO);
    list.setRowChanged(1, true);
    const std::string longName(1 << 20, 'L');
    // The explicit length 7 keeps the embedded NUL bytes; a string built from a plain char pointer
    // would end at the first one.
    const std::string junk("\x00\xff\x01;\x80\x00;", 7);
    const fs::path file = folder / "odd.mem";
    Put(file,
        "A1;145500000;;FM;;\r\n"                       // five cells only
        "\r\n"                                         // skipped
        "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;\r\n"  // extra fields dropped
        "B3;7050000;;LSB;LSB;;Sim;" +
            longName + ";3;;;;;;\n" +            // a very long cell
            junk + "\r" +                        // binary junk, CR alone
            std::string(300000, 'Z') + "\r\n");  // a long line without ";"
    const LoadFromPcResult loaded = LoadFromPc(list, file);
    ASSERT_TRUE(loaded.file) << loaded.file.error;
    // Five rows: the short line, the line of 16 fields, the B3 line, the junk line and the line of
    // Z's. The empty line is not counted, and a lone LF or a lone CR each ends a line.
    EXPECT_EQ(loaded.rowsLoaded, 5);
    EXPECT_EQ(list.grid().row(1), (MemRow{"A1", "145500000", "", "FM", ""}));
    // The 14th field of the over-long line lands in ColScan.
    EXPECT_EQ(list.grid().cell(2, ColScan), "14");
    EXPECT_EQ(list.grid().cell(3, ColName), longName);
    EXPECT_EQ(list.grid().cell(4, 0), std::string("\x00\xff\x01", 3));
    EXPECT_EQ(list.grid().cell(4, 1), std::string("\x80\x00", 2));
    // The 300000-character line without a separator gives an empty row.
    EXPECT_EQ(list.grid().row(5), MemRow{});
    // The cursor goes to the first loaded row.
    EXPECT_EQ(list.grid().currentRow(), 1);

    // Loading changes neither the marks, the loaded records, the flag nor the working list file.
    EXPECT_TRUE(list.rowChanged(1));
    EXPECT_EQ(list.memRecord(1), Ic746ProChannel("0001"));
    EXPECT_TRUE(list.memoryListUnchanged());
    EXPECT_EQ(Contents(memch()), Ic746ProChannel("0001") + "\r\n");

    // Rows of another model's list are refused one by one when written, never half converted.
    const WriteMemFileResult written = WriteMemFile(list, folder, IC746PRO);
    ASSERT_TRUE(written.file);
    EXPECT_EQ(written.linesWritten, 0);
    EXPECT_EQ(written.rowsLeftOut.size(), 4u);  // A1, B3, the junk label and "1" with its mode "4"
    EXPECT_EQ(Contents(memch()), "");
}

// Each source fails in its own way: no path (a cancel), an absent file, a FIFO and a directory.
// Every one leaves all rows, header included, as they were.
TEST_F(MemFiles, LoadFromPcCancelledOrUnreadableLeavesTheListAsItWas) {
    Put(memch(), Ic746ProChannel("0001") + "\r\n" + Ic746ProChannel("0002") + "\r\n");
    LoadWorkingList(list, folder, IC746PRO);
    const std::vector<MemRow> before = rows();
    ASSERT_EQ(mkfifo((folder / "pipe.mem").c_str(), 0600), 0);
    fs::create_directories(folder / "folder.mem");

    EXPECT_TRUE(LoadFromPc(list, fs::path()).cancelled);
    for (const char* name : {"absent.mem", "pipe.mem", "folder.mem"}) {
        SCOPED_TRACE(name);
        const LoadFromPcResult result = LoadFromPc(list, folder / name);
        EXPECT_FALSE(result.file);
        EXPECT_FALSE(result.file.error.empty());
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(MemFiles, LoadFromPcTakesAtMostSixHundredChannelsAndABlankRow) {
    std::string text;
    // 700 lines, each labelled with its own number from 1 to 700.
    for (int i = 1; i <= 700; ++i) text += std::to_string(i) + ";145500000;;FM;;;;;3;;;;;;\r\n";
    Put(folder / "many.mem", text);
    list.prepare();
    const LoadFromPcResult loaded = LoadFromPc(list, folder / "many.mem");
    // Of the 700 lines, 601 are loaded and the other 99 are counted as left out. With the header
    // the grid has 602 rows.
    EXPECT_EQ(loaded.rowsLoaded, 601);
    EXPECT_EQ(loaded.rowsLeftOut, 99);
    EXPECT_EQ(list.grid().rowCount(), 602);
}

// MemchBackupFileName holds the list from program start and memch the current one. The undo copies
// the former over the latter and reloads the grid from it.
TEST_F(MemFiles, UndoAllChangesInPcBringsBackTheListOfProgramStart) {
    const std::string atStart = Ic746ProChannel("0001") + "\r\n" + Ic746ProChannel("0002") + "\r\n";
    Put(folder / MemchBackupFileName, atStart);
    Put(memch(), Ic746ProChannel("0009") + "\r\n");
    LoadWorkingList(list, folder, IC746PRO);
    // Set first, so the undo's change of the flag to false can be seen.
    list.setMemoryListUnchanged(true);

    UndoResult undo = UndoAllChangesInPc(list, folder, IC746PRO);
    ASSERT_TRUE(undo.restore) << undo.restore.error;
    EXPECT_EQ(Contents(memch()), atStart);
    EXPECT_EQ(column(ColChannel), (std::vector<std::string>{"1", "2", ""}));
    EXPECT_FALSE(list.memoryListUnchanged());

    // Without a copy from program start the working list is kept, not deleted.
    fs::remove(folder / MemchBackupFileName);
    Put(memch(), Ic746ProChannel("0009") + "\r\n");
    // Without the backup the undo fails, and memch keeps channel 9. The grid then shows channel 9
    // rather than the 1 and 2 it held before the call, so the working file is loaded again.
    undo = UndoAllChangesInPc(list, folder, IC746PRO);
    EXPECT_FALSE(undo.restore);
    EXPECT_EQ(Contents(memch()), Ic746ProChannel("0009") + "\r\n");
    EXPECT_EQ(column(ColChannel), (std::vector<std::string>{"9", ""}));
}

}  // namespace
}  // namespace veldrin
