#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "link/RadioModels.h"
#include "memory/ChirpCsvFiles.h"
#include "memory/MemoryList.h"
#include "memory/SavedListFile.h"
#include "memory/WorkingListFile.h"

namespace veldrin {

// The memory list as a document: the list in memory and the files it is kept in ("memch.txt" and
// its copies in the program's folder, lists saved on the PC, CHIRP's CSV), every one written
// through SafeFile. The memory manager's window logic shows it and asks the operator; the radio's
// transfers hand it what they brought. What it writes it keeps in memory: nothing reads back a
// file it has just written.
class MemoryDocument {
public:
    explicit MemoryDocument(std::string appFolder) : folder_(std::move(appFolder)) {}

    MemoryList& list() { return list_; }
    const MemoryList& list() const { return list_; }
    const std::string& folder() const { return folder_; }
    // The folder where lists are saved on the PC.
    std::string savedListsFolder() const;

    // The list from "memch.txt" (LoadWorkingList).
    ReadMemFileResult loadWorkingList(RadioModelBit model);
    // The list into "memch.txt" (WriteMemFile).
    WriteMemFileResult writeWorkingList(RadioModelBit model);
    // `records` as the list, "memch.txt" untouched (a read that lacks channels, for a look).
    void show(const std::vector<std::string>& records, RadioModelBit model);
    // `records` (a whole read of the radio, a CHIRP import) become "memch.txt" and the list
    // (ReplaceWorkingListFile); the list shows them as given even when the file could not be
    // written, so "Exit" can write them again.
    ReplaceResult replaceWorkingList(const std::vector<std::string>& records, RadioModelBit model);
    // The radio's memories were cleared: "memch.txt" is kept as "memch_last.txt" and removed (a
    // list that cannot be kept stays), and the list is empty.
    void clearWorkingList();
    // "Undo all changes in PC": "memch_bu.txt" back over "memch.txt", then the list from it.
    ReadMemFileResult undoAllChanges(RadioModelBit model);

    SaveToPcResult saveTo(const std::filesystem::path& chosen) { return SaveToPc(list_, chosen); }
    LoadFromPcResult loadFrom(const std::filesystem::path& chosen) { return LoadFromPc(list_, chosen); }
    CsvExportResult exportCsv(const std::filesystem::path& csv, RadioModelBit model) const {
        return ExportListCsv(list_, model, csv);
    }

private:
    std::string folder_;
    MemoryList list_;
};

}  // namespace veldrin
