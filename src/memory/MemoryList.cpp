/*
 * Keeps 600 raw record slots, indexed 1 to 600 with slot 0 unused, and change marks beside the
 * grid. prepare empties the slots and lays out the grid, setMemRecord fills the slots, and
 * showMemList copies the filled slots into rows. rowToRecord turns a row back into a record and
 * writes the completed cells into the grid.
 */
#include "memory/MemoryList.h"

namespace veldrin {

namespace {
const std::string kBlank;
bool inRange(int index) { return index >= 1 && index <= MemoryList::MaxRecords; }
}  // namespace

const std::string& MemoryList::memRecord(int index) const {
    return inRange(index) ? memRecords_[static_cast<std::size_t>(index)] : kBlank;
}

bool MemoryList::setMemRecord(int index, const std::string& record) {
    if (!inRange(index)) return false;
    memRecords_[static_cast<std::size_t>(index)] = record;
    return true;
}

void MemoryList::clearMemRecords() { memRecords_.fill({}); }

bool MemoryList::rowChanged(int row) const {
    return inRange(row) && rowChanged_[static_cast<std::size_t>(row)];
}

bool MemoryList::setRowChanged(int row, bool changed) {
    if (!inRange(row)) return false;
    rowChanged_[static_cast<std::size_t>(row)] = changed;
    return true;
}

void MemoryList::clearRowChanged() { rowChanged_.fill(false); }

void MemoryList::setUpGrid() {
    // Going down to one row and back up to two drops every list row and leaves exactly one blank
    // row, whatever the count was before.
    grid_.setRowCount(1);
    grid_.setRowCount(2);
    for (int column = 0; column < MemColumns; ++column) grid_.setCell(0, column, MemColumnHeaders[column]);
    grid_.setCurrentCell(0, ColScan);
}

void MemoryList::clearList() {
    grid_.clear();
    setUpGrid();
}

void MemoryList::prepare() {
    clearMemRecords();
    setUpGrid();
}

void MemoryList::showMemList(RadioModelBit model) {
    int filled = 0;
    for (int index = 1; index <= MaxRecords; ++index) {
        const std::string& record = memRecord(index);
        // Empty slots are skipped, so rows are packed: records in slots 1 and 5 become rows 1 and
        // 2.
        if (record.empty()) continue;
        // Each record adds a row at the end and then fills row `filled`, so the blank row from
        // setUpGrid is pushed to the end.
        grid_.addRow();
        grid_.setRow(++filled, RecordToRow(record, model));
        grid_.setRecord(filled, record);
    }
    grid_.setCurrentCell(1, ColFreqA);
}

void MemoryList::sortList(int column) {
    grid_.sortAscending(column);
    // removeRow refuses when only the header and one row remain, so a list holding just the blank
    // row keeps it.
    if (grid_.cell(1, ColFreqA).empty()) grid_.removeRow(1);
}

MemRecord MemoryList::rowToRecord(int row, RadioModelBit model) {
    MemRow cells = grid_.row(row);
    // No value the model's memory cannot hold is written or sent.
    MemRecord record = StorableRowToRecord(cells, model, grid_.record(row));
    // setCell announces only the cells whose text differs from what the grid holds.
    for (int column = 0; column < MemColumns; ++column) grid_.setCell(row, column, cells[column]);
    return record;
}

}  // namespace veldrin
