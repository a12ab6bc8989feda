#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "link/RadioModels.h"
#include "memory/MemoryRow.h"

namespace veldrin {

// The memory list as CHIRP's generic CSV ("Location,Name,Frequency,..."), both ways.
//
// CHIRP's columns carry what CHIRP knows of a channel. One column of our own follows them,
// "VeldrinRecord": the channel's memory data as the radio holds it (the record of "memch.txt"
// after its ";"), so that what CHIRP has no column for (the filter, frequency and mode B, the
// second side's tones) survives a trip through the file. CHIRP reads past that column and leaves
// it out when it saves. A row whose CHIRP columns still say what its record says is imported as
// that record, unchanged; any other row is built from its CHIRP columns, the record filling in
// only what CHIRP cannot say.

inline constexpr const char* ChirpRecordColumn = "VeldrinRecord";

// A channel of the list on its way out: its row, and the "memch.txt" line behind it when known.
struct ChirpCsvChannel {
    MemRow row;
    std::string record;
};

struct ChirpCsvExport {
    std::string text;  // header and one line per channel, lines ending CR LF, UTF-8
    int channels = 0;
    std::vector<std::string> leftOut;  // "A7: ...": rows that CHIRP could not read, and why
};

// Rows with a blank channel label (the list's trailing blank row) are no channels and are passed
// over; every other row is either written or named in leftOut.
ChirpCsvExport ExportChirpCsv(const std::vector<ChirpCsvChannel>& channels, RadioModelBit model);

struct ChirpCsvImport {
    std::string unusable;              // why the text gives no list at all; empty when it does
    std::vector<std::string> records;  // the lines of "memch.txt", in the order of the CSV rows
    std::vector<std::string> refused;  // "line 7 (location 12): ...": rows the model cannot take
    std::vector<std::string> notes;    // rows taken with a change ("name cut to 9 characters")
};

// Reads a CSV as CHIRP writes it (columns found by their header, in any order; those missing
// take CHIRP's defaults) into records of the model's layout. Every data row becomes a record or
// is named in `refused`.
ChirpCsvImport ImportChirpCsv(std::string_view text, RadioModelBit model);

}  // namespace veldrin
