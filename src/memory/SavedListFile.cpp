/*
 * Writes the list's rows to a PC file and reads them back, one line per row, with each of the
 * fourteen cells followed by ";". Saving skips the header row and changes separators and line
 * breaks inside cells, so each line splits back into the same cells. Loading reads the whole file
 * before it touches the grid, then hands all rows to replaceRows at once. Both leave the current
 * cell at row 1, Freq A.
 */
#include "memory/SavedListFile.h"

#include <string>
#include <vector>

#include "memory/MemoryList.h"
#include "memory/TextLines.h"

namespace veldrin {

namespace {

// The text of a cell as the line can carry it; true when it had to change.
bool appendCell(std::string& line, const std::string& cell) {
    bool altered = false;
    for (const char c : cell) {
        char out = c;
        // A ";" inside a cell would end the cell early on reload, and a CR or LF would split the
        // row across two lines.
        if (c == ';') out = ':';
        if (c == '\r' || c == '\n') out = ' ';
        // This is one flag for the whole cell; the caller adds at most 1 per cell, however many
        // characters changed.
        altered |= out != c;
        line += out;
    }
    line += ';';
    return altered;
}

MemRow rowOfLine(std::string_view line) {
    MemRow row;
    std::size_t start = 0;
    // Cells fill left to right. A line with fewer than fourteen ";" leaves the remaining cells
    // empty, and text after the last ";" is dropped, so "x" with no ";" gives an all-blank row.
    for (std::string& cell : row) {
        const std::size_t end = line.find(';', start);
        if (end == std::string_view::npos) break;
        cell = line.substr(start, end - start);
        start = end + 1;
    }
    return row;
}

// The list holds at most 600 channels; a saved list has its blank row besides.
constexpr std::size_t MaxLoadedRows = MemoryList::MaxRecords + 1;

}  // namespace

SaveToPcResult SaveToPc(MemoryList& list, const std::filesystem::path& chosen) {
    SaveToPcResult result;
    if (chosen.empty()) {
        result.cancelled = true;
        return result;
    }
    const MemoryGrid& grid = list.grid();
    std::string contents;
    // Starts at 1 because row 0 is the header row and is not saved.
    for (int row = 1; row < grid.rowCount(); ++row) {
        for (int column = 0; column < MemColumns; ++column)
            result.cellsAltered += appendCell(contents, grid.cell(row, column)) ? 1 : 0;
        contents += LineEnd;
    }
    result.file = WriteFileSafely(chosen, contents);
    // The current cell moves whether or not the write succeeded.
    list.grid().setCurrentCell(1, ColFreqA);
    // Only a file that was actually written marks the list unchanged.
    if (result.file) list.setMemoryListUnchanged(true);
    return result;
}

LoadFromPcResult LoadFromPc(MemoryList& list, const std::filesystem::path& chosen) {
    LoadFromPcResult result;
    if (chosen.empty()) {
        result.cancelled = true;
        return result;
    }
    std::string contents;
    result.file = ReadSmallFile(chosen, contents);
    if (!result.file) return result;
    std::vector<MemRow> rows;
    ForEachLine(contents, [&](std::string_view line) {
        // Blank lines are skipped and do not count toward the row limit.
        if (line.empty()) return;
        if (rows.size() < MaxLoadedRows)
            rows.push_back(rowOfLine(line));
        else
            ++result.rowsLeftOut;
    });
    result.rowsLoaded = static_cast<int>(rows.size());
    list.grid().replaceRows(std::move(rows));
    list.grid().setCurrentCell(1, ColFreqA);
    return result;
}

}  // namespace veldrin
