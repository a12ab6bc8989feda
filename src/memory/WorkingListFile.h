#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "link/RadioModels.h"
#include "platform/SafeFile.h"

namespace veldrin {

class MemoryList;

// The working list file and its two copies, all in the program's folder.
inline constexpr const char* MemchFileName = "memch.txt";           // the working list, one raw record a line
inline constexpr const char* MemchBackupFileName = "memch_bu.txt";  // as it was at program start
inline constexpr const char* MemchLastFileName = "memch_last.txt";  // as it was before the last read or clear
// What a read that lacked channels brought, when it ran without a window.
inline constexpr const char* MemchPartialFileName = "memch_partial.txt";

// The largest "memch.txt" the program reads. A full list is 600 lines of at most 99 characters
// (about 60 kB); 1 MB leaves room for any list made by hand, and a file beyond it is no list: it
// is not loaded, so that a wrong file cannot fill the memory, and not replaced either.
inline constexpr std::size_t WorkingListFileLimit = 1024 * 1024;

struct ReadMemFileResult {
    FileResult file;         // failure: no "memch.txt", or it cannot be read; the list is as prepared
    bool missing = false;    // there is no "memch.txt" at all (the first run): nothing to keep
    int recordsLoaded = 0;   // at most 600
    int recordsLeftOut = 0;  // records beyond the 600th, which the list cannot hold
    // Records the model cannot store ("line 3 (A5): the filter byte 04 ..."); they are shown all
    // the same, and no write takes them over until they are put right.
    std::vector<std::string> recordsNotStorable;
};

// `ReadMemFile`: fills `MemRecords` from "memch.txt" (empty lines skipped, the others unchanged,
// from index 1 up) and shows them with ShowMemList. Expects the list prepared. Only the first
// 600 records are loaded; the rest are counted so the window can say that they were left out.
// A "memch.txt" that exists but cannot be read (no permission, larger than WorkingListFileLimit,
// no regular file) leaves the list empty and marks the file unreadable in the list
// (MemoryList::workingFileUnreadable), which keeps every write from replacing it; a file that was
// read clears that mark.
ReadMemFileResult ReadMemFile(MemoryList& list, const std::filesystem::path& appFolder, RadioModelBit model);

// The list part of the window's set-up: prepare the list, then ReadMemFile.
ReadMemFileResult LoadWorkingList(MemoryList& list, const std::filesystem::path& appFolder,
                                  RadioModelBit model);

struct WriteMemFileResult {
    FileResult file;  // failure: "memch.txt" is kept whole as it was
    int linesWritten = 0;
    // Rows that give no record the model can store ("A5: the TSQL cell ..."): they are left
    // out of the file, the rows after them are written.
    std::vector<std::string> rowsLeftOut;
    // Such rows that were loaded from a record the model can store: that record stays in the
    // file instead, as the radio still holds it, while the row keeps its edit on screen.
    std::vector<std::string> rowsKeptAsBefore;
};

// `WriteMemFile`: rewrites "memch.txt" from list rows 1 on with RowToRecord (which completes
// blank mode and filter cells in the grid), one "address;data" line each, ending with CR LF. It
// stops at the first row whose channel cell is blank, and for the models without banks at a
// label of zeros (address 0000). The file is replaced in one step, never left half written.
// While the list marks "memch.txt" unreadable nothing is written: the operator has not seen what
// the file holds, and only the window's question lifts the mark.
WriteMemFileResult WriteMemFile(MemoryList& list, const std::filesystem::path& appFolder,
                                RadioModelBit model);

// What happened when the working list was replaced.
struct ReplaceResult {
    FileResult lastCopy;  // "memch.txt" kept as "memch_last.txt"; fails when there was no list yet
    FileResult file;      // "memch.txt" written; not attempted when the list before could not be kept
    bool written() const { return file.ok; }
};

// Replaces "memch.txt" with `records` (one line each, ending CR LF): the list before is kept in
// "memch_last.txt" first, and an existing list that cannot be kept is not replaced.
ReplaceResult ReplaceWorkingListFile(const std::filesystem::path& appFolder,
                                     const std::vector<std::string>& records);
// Lines as a list file holds them: each ending CR LF.
std::string JoinedLines(const std::vector<std::string>& lines);

struct UndoResult {
    FileResult restore;  // the copy of "memch_bu.txt" over "memch.txt"
    ReadMemFileResult reload;
};

// "Undo all changes in PC": "memch_bu.txt" replaces "memch.txt", the list counts as changed and
// is loaded again from "memch.txt". Without a readable "memch_bu.txt" the working list file stays
// as it is (nothing is deleted first) and the list is loaded from it.
UndoResult UndoAllChangesInPc(MemoryList& list, const std::filesystem::path& appFolder, RadioModelBit model);

}  // namespace veldrin
