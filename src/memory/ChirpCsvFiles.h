#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "link/RadioModels.h"
#include "platform/SafeFile.h"

namespace veldrin {

class MemoryList;

struct CsvExportResult {
    FileResult source;  // reading "memch.txt" (always ok for the list on screen)
    FileResult file;    // writing the CSV; on failure an existing file stays as it was
    int channels = 0;
    std::vector<std::string> leftOut;  // "A7: why": channels CHIRP could not read
};

// Every record of "memch.txt" in `appFolder`, read with the model's layout, as a CHIRP CSV.
CsvExportResult ExportWorkingListCsv(const std::filesystem::path& appFolder, RadioModelBit model,
                                     const std::filesystem::path& csv);

// The list as the memory manager shows it, unsaved changes included. A row that still shows the
// record it was loaded from carries that record along.
CsvExportResult ExportListCsv(const MemoryList& list, RadioModelBit model, const std::filesystem::path& csv);

struct CsvImportResult {
    FileResult source;     // reading the CSV
    std::string unusable;  // why nothing was imported although the file could be read
    FileResult lastCopy;   // "memch.txt" kept as "memch_last.txt" (fails without a "memch.txt")
    FileResult file;       // "memch.txt" written
    int channels = 0;
    std::vector<std::string> refused;  // rows the model cannot take, and why
    std::vector<std::string> notes;    // rows taken with a change
    std::vector<std::string> records;  // the channels taken, as "memch.txt" lines

    bool written() const { return file.ok; }
};

// The channels of a CHIRP CSV as records of the model (`records`, `refused`, `notes`), or why none
// can be taken (`source`, `unusable`); nothing is written.
CsvImportResult ReadChirpCsvFile(const std::filesystem::path& csv, RadioModelBit model);

// Replaces "memch.txt" with the channels of a CHIRP CSV, the old list kept as "memch_last.txt".
// Nothing is written when the file cannot be read, is no CHIRP CSV, no row of it can be stored,
// or the old list cannot be kept.
CsvImportResult ImportCsvToWorkingList(const std::filesystem::path& csv,
                                       const std::filesystem::path& appFolder, RadioModelBit model);

}  // namespace veldrin
