/*
 * Moves the memory list between files and CHIRP CSV text. The two exports gather channels (a row
 * plus, where known, its "memch.txt" record) and hand them to WriteCsv, which converts them and
 * writes the CSV. ExportWorkingListCsv pairs each non-blank line of "memch.txt" with the row it
 * decodes to; ExportListCsv looks each grid row's record up among those the list was loaded from.
 * ReadChirpCsvFile only reads, and ImportCsvToWorkingList calls it first and replaces "memch.txt"
 * only when it yields records.
 */
#include "memory/ChirpCsvFiles.h"

#include <map>
#include <system_error>

#include "memory/ChirpCsv.h"
#include "memory/MemoryList.h"
#include "memory/RecordCodec.h"
#include "memory/TextLines.h"
#include "memory/WorkingListFile.h"

namespace veldrin {

namespace {

// Both exports end here. source is set to success because the channels are already in hand.
// channels stays 0 unless the CSV was written, while leftOut is filled either way.
CsvExportResult WriteCsv(const std::vector<ChirpCsvChannel>& channels, RadioModelBit model,
                         const std::filesystem::path& csv) {
    CsvExportResult result;
    result.source = FileResult::success();
    const ChirpCsvExport exported = ExportChirpCsv(channels, model);
    result.leftOut = exported.leftOut;
    result.file = WriteFileSafely(csv, exported.text);
    if (result.file) result.channels = exported.channels;
    return result;
}

}  // namespace

CsvExportResult ExportWorkingListCsv(const std::filesystem::path& appFolder, RadioModelBit model,
                                     const std::filesystem::path& csv) {
    std::string contents;
    const FileResult read = ReadSmallFile(appFolder / MemchFileName, contents);
    // Without a readable "memch.txt" only source is set: nothing is written and channels stays 0.
    if (!read) {
        CsvExportResult result;
        result.source = read;
        return result;
    }
    std::vector<ChirpCsvChannel> channels;
    ForEachLine(contents, [&](std::string_view line) {
        // Blank lines are no channels. Every other line is kept whole as the record, beside the
        // row it decodes to with the model's layout.
        if (line.empty()) return;
        const std::string record(line);
        channels.push_back({RecordToRow(record, model), record});
    });
    return WriteCsv(channels, model, csv);
}

CsvExportResult ExportListCsv(const MemoryList& list, RadioModelBit model, const std::filesystem::path& csv) {
    // The records the list was loaded from, by the row they show.
    std::multimap<std::string, std::string> loaded;
    // Each record is keyed by its text before the first ";", the form RecordAddress gives for a
    // row's channel label. It is a multimap because records may share a key, and a record without
    // ";" is keyed by all of it.
    for (int index = 1; index <= MemoryList::MaxRecords; ++index) {
        const std::string& record = list.memRecord(index);
        if (!record.empty()) loaded.emplace(record.substr(0, record.find(';')), record);
    }
    const MemoryGrid& grid = list.grid();
    std::vector<ChirpCsvChannel> channels;
    // Rows from 1 on; row 0 of the grid is not exported.
    for (int row = 1; row < grid.rowCount(); ++row) {
        ChirpCsvChannel channel{grid.row(row), {}};
        const auto [first, last] = loaded.equal_range(RecordAddress(channel.row[ColChannel], model));
        for (auto it = first; it != last; ++it) {
            // A row takes a loaded record only when that record still decodes to exactly this row.
            // An edited row goes out with an empty record.
            if (RecordToRow(it->second, model) == channel.row) {
                channel.record = it->second;
                break;
            }
        }
        channels.push_back(std::move(channel));
    }
    return WriteCsv(channels, model, csv);
}

CsvImportResult ReadChirpCsvFile(const std::filesystem::path& csv, RadioModelBit model) {
    CsvImportResult result;
    std::string text;
    result.source = ReadSmallFile(csv, text);
    if (!result.source) return result;
    ChirpCsvImport imported = ImportChirpCsv(text, model);
    result.refused = imported.refused;
    result.notes = imported.notes;
    result.unusable = imported.unusable;
    // A CSV that parses but gives no record counts as unusable too, so ImportCsvToWorkingList
    // never replaces the list with an empty one.
    if (result.unusable.empty() && imported.records.empty())
        result.unusable = "none of its rows can be stored";
    // Records are handed on only when usable; refused and notes are kept in either case.
    if (result.unusable.empty()) result.records = std::move(imported.records);
    return result;
}

CsvImportResult ImportCsvToWorkingList(const std::filesystem::path& csv,
                                       const std::filesystem::path& appFolder, RadioModelBit model) {
    CsvImportResult result = ReadChirpCsvFile(csv, model);
    // Nothing is written unless the CSV was read and gave records.
    if (!result.source || !result.unusable.empty()) return result;
    const ReplaceResult replaced = ReplaceWorkingListFile(appFolder, result.records);
    result.lastCopy = replaced.lastCopy;
    result.file = replaced.file;
    // channels counts the records only once "memch.txt" is written; lastCopy is reported whatever
    // happened.
    if (result.file) result.channels = static_cast<int>(result.records.size());
    return result;
}

}  // namespace veldrin
