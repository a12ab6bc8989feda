/*
 * Moves the memory list between the grid and "memch.txt". ReadMemFile loads the file's non-empty
 * lines as records and checks each against the model. WriteMemFile turns grid rows back into
 * record lines and replaces the file in one write. Undo and replace copy a kept file into place
 * before reloading or writing. The list's unreadable mark is set or cleared by every read, and
 * while it is set WriteMemFile refuses to write, so a file the operator never saw is not
 * overwritten.
 */
#include "memory/WorkingListFile.h"

#include "memory/MemoryList.h"
#include "memory/StorableRecord.h"
#include "memory/TextLines.h"

namespace veldrin {

ReadMemFileResult ReadMemFile(MemoryList& list, const std::filesystem::path& appFolder, RadioModelBit model) {
    ReadMemFileResult result;
    const std::filesystem::path path = appFolder / MemchFileName;
    std::error_code error;
    // Only a name that is not there at all is a missing list; a dangling link is something else.
    result.missing = !std::filesystem::exists(std::filesystem::symlink_status(path, error));
    if (result.missing) {
        result.file = FileResult::failure(std::string("there is no ") + MemchFileName);
        // A missing file clears the mark, so the first write may create the list.
        list.setWorkingFileUnreadable({});
        return result;
    }
    std::string contents;
    // A file larger than WorkingListFileLimit fails here and is marked unreadable below.
    result.file = ReadSmallFile(path, contents, WorkingListFileLimit);
    if (!result.file) {
        list.setWorkingFileUnreadable(result.file.error);
        return result;
    }
    list.setWorkingFileUnreadable({});
    // Empty lines count too, so the numbers in messages match the line an editor shows.
    int lineNumber = 0;
    ForEachLine(contents, [&](std::string_view line) {
        ++lineNumber;
        if (line.empty()) return;
        // Once MaxRecords are loaded, later lines are only counted.
        if (result.recordsLoaded >= MemoryList::MaxRecords) {
            ++result.recordsLeftOut;
            return;
        }
        const std::string record(line);
        // Records are numbered from 1 and kept even when the model cannot store them; the check
        // below only reports them.
        list.setMemRecord(++result.recordsLoaded, record);
        if (const std::string problem = RecordProblem(record, model); !problem.empty()) {
            const std::string label = RecordToRow(record, model)[ColChannel];
            result.recordsNotStorable.push_back("line " + std::to_string(lineNumber) + " (" + label +
                                                "): " + problem);
        }
    });
    // The list is shown once, after every line is read.
    list.showMemList(model);
    return result;
}

ReadMemFileResult LoadWorkingList(MemoryList& list, const std::filesystem::path& appFolder,
                                  RadioModelBit model) {
    // ReadMemFile expects a prepared list, so prepare runs first.
    list.prepare();
    return ReadMemFile(list, appFolder, model);
}

WriteMemFileResult WriteMemFile(MemoryList& list, const std::filesystem::path& appFolder,
                                RadioModelBit model) {
    WriteMemFileResult result;
    if (!list.workingFileUnreadable().empty()) {
        result.file = FileResult::failure(std::string(MemchFileName) + " could not be read (" +
                                          list.workingFileUnreadable() + ") and is kept as it is");
        return result;
    }
    std::string contents;
    const MemoryGrid& grid = list.grid();
    // Rows are read from 1 on.
    for (int row = 1; row < grid.rowCount(); ++row) {
        const std::string label = grid.cell(row, ColChannel);
        if (label.empty()) break;
        // For these two models the first label whose address is "0000" ends the list.
        if ((model == IC746PRO || model == IC756PROIII) && RecordAddress(label, model) == "0000") break;
        const MemRecord record = list.rowToRecord(row, model);
        if (!record.valid) {
            const std::string& earlier = grid.record(row);
            // An invalid row falls back to the record it was loaded from, but only if the model
            // can store that record; otherwise the row is left out.
            if (!earlier.empty() && RecordProblem(earlier, model).empty()) {
                contents += earlier + LineEnd;
                ++result.linesWritten;
                result.rowsKeptAsBefore.push_back(label + ": " + record.problem);
            } else {
                result.rowsLeftOut.push_back(label + ": " + record.problem);
            }
            continue;
        }
        contents += record.line() + LineEnd;
        ++result.linesWritten;
    }
    result.file = WriteFileSafely(appFolder / MemchFileName, contents);
    // After a failed write nothing reached the file, so the count reports zero lines.
    if (!result.file) result.linesWritten = 0;
    return result;
}

UndoResult UndoAllChangesInPc(MemoryList& list, const std::filesystem::path& appFolder, RadioModelBit model) {
    UndoResult result;
    // The reload below runs even when this copy fails, reading whatever "memch.txt" holds.
    result.restore = CopyFileSafely(appFolder / MemchBackupFileName, appFolder / MemchFileName);
    // false marks the list as changed.
    list.setMemoryListUnchanged(false);
    result.reload = LoadWorkingList(list, appFolder, model);
    return result;
}

}  // namespace veldrin

namespace veldrin {

std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string contents;
    for (const std::string& line : lines) contents += line + LineEnd;
    return contents;
}

ReplaceResult ReplaceWorkingListFile(const std::filesystem::path& appFolder,
                                     const std::vector<std::string>& records) {
    ReplaceResult result;
    const std::filesystem::path memch = appFolder / MemchFileName;
    std::error_code error;
    // An error while checking counts as no list, and without a list a failed copy does not stop
    // the write.
    const bool hadList = std::filesystem::exists(memch, error);
    result.lastCopy = CopyFileSafely(memch, appFolder / MemchLastFileName);
    // The list before is kept first; a list that cannot be kept is not replaced.
    if (hadList && !result.lastCopy) {
        result.file =
            FileResult::failure("the list before could not be kept in " + std::string(MemchLastFileName) +
                                " (" + result.lastCopy.error + ")");
        return result;
    }
    result.file = WriteFileSafely(memch, JoinedLines(records));
    return result;
}

}  // namespace veldrin
