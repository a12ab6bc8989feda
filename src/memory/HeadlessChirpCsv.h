#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace veldrin {

class SettingsStore;

// How an export or import of a CHIRP CSV without a window ends, as the program's exit status.
enum HeadlessCsvExit : int {
    CsvComplete = 0,     // every channel written
    CsvNotPossible = 1,  // unknown model, unreadable or unusable file, nothing could be written
    CsvIncomplete = 4,   // written, but some rows were left out; each is named on standard error
};

struct HeadlessCsvParts {
    SettingsStore& settings;  // the stored radio model says which record layout "memch.txt" has
    std::filesystem::path appFolder;
    std::function<void(const std::string&)> print;       // the summary, one line each
    std::function<void(const std::string&)> printError;  // why it failed, and each row left out
};

// `veldrin --export-csv FILE`: "memch.txt" as a CHIRP CSV.
int ExportCsvHeadless(const HeadlessCsvParts& parts, const std::filesystem::path& csv);

// `veldrin --import-csv FILE`: a CHIRP CSV replaces "memch.txt", the old list kept as
// "memch_last.txt".
int ImportCsvHeadless(const HeadlessCsvParts& parts, const std::filesystem::path& csv);

}  // namespace veldrin
