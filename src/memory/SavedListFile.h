#pragma once

#include <filesystem>

#include "platform/SafeFile.h"

namespace veldrin {

class MemoryList;

// A list saved on the PC (".mem"): one line per list row, the fourteen display texts of its cells
// each followed by ";", lines ending with CR LF; no header, no quoting, no radio model.

struct SaveToPcResult {
    bool cancelled = false;  // no file was chosen: nothing written, nothing changed
    FileResult file;
    // Cells whose text had to be changed to fit the line: a ";" is written as ":" and a line
    // break as a blank, since the layout has no escape and a reload would shift the cells.
    int cellsAltered = 0;
};

// "Save to PC" into `chosen` (empty when the dialog was cancelled), used as chosen, no extension
// added. An existing file is replaced in one step; on failure it stays as it was. On success the
// list counts as unchanged. The current cell ends at row 1, column 1.
SaveToPcResult SaveToPc(MemoryList& list, const std::filesystem::path& chosen);

struct LoadFromPcResult {
    bool cancelled = false;  // no file was chosen: the list stays as it was
    FileResult file;         // failure: the list stays as it was
    int rowsLoaded = 0;
    int rowsLeftOut = 0;  // lines beyond the 601st: the list holds 600 channels and a blank row
};

// "Load from PC" from `chosen` (empty when the dialog was cancelled): the list rows become the
// file's non-empty lines, cell by cell up to each ";", the rest of a short line blank and text
// after the fourteenth ";" ignored. The file is read whole before the list changes, and at most
// 601 rows are taken. Touches
// neither `MemRecords`, `RowChanged`, the unchanged flag nor "memch.txt". Ending a cell edit in
// progress is the window's part.
LoadFromPcResult LoadFromPc(MemoryList& list, const std::filesystem::path& chosen);

}  // namespace veldrin
