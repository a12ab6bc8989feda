/*
 * Keeps the list's cells and each row's raw record in two vectors of equal length, with row 0 as
 * the header. Every change goes through notify, which hands a GridChange to the listener when one
 * is set. Row insertions and removals wrap the resize in a Before and an After announcement; cell
 * edits and moves of the current cell are announced after only. Removals and shrinking call
 * keepCurrentInside so that the current row never points past the last row.
 */
#include "memory/MemoryGrid.h"

#include <algorithm>
#include <numeric>

#include "memory/CellOrder.h"

namespace veldrin {

namespace {
// Out-of-range reads return references to these, so the reference stays valid after the call.
const std::string kBlank;
const MemRow kBlankRow{};

bool insideColumns(int column) { return column >= 0 && column < MemColumns; }
}  // namespace

// A new grid has the header row and its empty record, and nothing else.
MemoryGrid::MemoryGrid() : rows_(1), records_(1) {}

const std::string& MemoryGrid::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || !insideColumns(column)) return kBlank;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

bool MemoryGrid::setCell(int row, int column, const std::string& text) {
    if (row < 0 || row >= rowCount() || !insideColumns(column)) return false;
    std::string& target = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    // Writing the same text again gives true without any notification.
    if (target == text) return true;
    target = text;
    notify(GridChange::Kind::Cells, GridChange::Phase::After, row, row, column);
    return true;
}

const MemRow& MemoryGrid::row(int row) const {
    if (row < 0 || row >= rowCount()) return kBlankRow;
    return rows_[static_cast<std::size_t>(row)];
}

const std::string& MemoryGrid::record(int row) const {
    if (row < 0 || row >= rowCount()) return kBlank;
    return records_[static_cast<std::size_t>(row)];
}

bool MemoryGrid::setRecord(int row, const std::string& record) {
    if (row < 0 || row >= rowCount()) return false;
    // No notification here, since records are not shown in any cell.
    records_[static_cast<std::size_t>(row)] = record;
    return true;
}

bool MemoryGrid::setRow(int row, const MemRow& cells) {
    if (row < 0 || row >= rowCount()) return false;
    rows_[static_cast<std::size_t>(row)] = cells;
    notify(GridChange::Kind::Cells, GridChange::Phase::After, row, row);
    return true;
}

void MemoryGrid::setRowCount(int count) {
    // A count of zero or below still leaves the header: setRowCount(0) gives one row.
    count = std::max(count, 1);
    const int old = rowCount();
    if (count > old) {
        // Growing from 2 to 4 rows announces rows 2 to 3 as inserted.
        notify(GridChange::Kind::RowsInserted, GridChange::Phase::Before, old, count - 1);
        rows_.resize(static_cast<std::size_t>(count));
        records_.resize(rows_.size());
        notify(GridChange::Kind::RowsInserted, GridChange::Phase::After, old, count - 1);
    } else if (count < old) {
        notify(GridChange::Kind::RowsRemoved, GridChange::Phase::Before, count, old - 1);
        rows_.resize(static_cast<std::size_t>(count));
        records_.resize(rows_.size());
        notify(GridChange::Kind::RowsRemoved, GridChange::Phase::After, count, old - 1);
        // Removals at the end may take the current row with them: a current row of 5 with a count
        // of 3 moves to row 2.
        keepCurrentInside();
    }
}

bool MemoryGrid::insertRow(const std::string& tabText, int index) {
    MemRow cells;
    std::size_t column = 0, start = 0;
    // Each tab ends a cell: "A\tB" gives cells 0 and 1. The loop stops at the last tab or once
    // every column is filled, so further cells are dropped.
    for (;;) {
        const std::size_t tab = tabText.find('\t', start);
        cells[column] = tabText.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos || ++column == cells.size()) break;
        start = tab + 1;
    }
    return insertRow(cells, index);
}

bool MemoryGrid::insertRow(const MemRow& cells, int index) {
    // Index 0 is refused so the header stays first; an index equal to rowCount() appends.
    if (index < 1 || index > rowCount()) return false;
    notify(GridChange::Kind::RowsInserted, GridChange::Phase::Before, index, index);
    rows_.insert(rows_.begin() + index, cells);
    records_.insert(records_.begin() + index, std::string());
    notify(GridChange::Kind::RowsInserted, GridChange::Phase::After, index, index);
    return true;
}

bool MemoryGrid::removeRow(int index) {
    // Header plus one list row is the minimum; with only two rows the call refuses.
    if (index < 1 || index >= rowCount() || rowCount() <= 2) return false;
    notify(GridChange::Kind::RowsRemoved, GridChange::Phase::Before, index, index);
    rows_.erase(rows_.begin() + index);
    records_.erase(records_.begin() + index);
    notify(GridChange::Kind::RowsRemoved, GridChange::Phase::After, index, index);
    keepCurrentInside();
    return true;
}

void MemoryGrid::replaceRows(std::vector<MemRow> rows) {
    notify(GridChange::Kind::Reset, GridChange::Phase::Before);
    // The header row is kept and the new rows are moved in behind it. Every record, the header's
    // included, is emptied.
    rows_.resize(1);
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    records_.assign(rows_.size(), std::string());
    keepCurrentInside();
    notify(GridChange::Kind::Reset, GridChange::Phase::After);
}

void MemoryGrid::sortAscending(int column) {
    // Fewer than three rows means at most one list row, so there is nothing to sort.
    if (!insideColumns(column) || rowCount() < 3) return;
    const auto c = static_cast<std::size_t>(column);
    notify(GridChange::Kind::Reset, GridChange::Phase::Before);
    // The rows are sorted by their places, so each record goes where its row goes.
    std::vector<std::size_t> order(rows_.size() - 1);
    // Sorting row indices 1 to n, then rebuilding both vectors, keeps row 0 in place and each
    // record beside its row.
    std::iota(order.begin(), order.end(), std::size_t{1});
    std::stable_sort(order.begin(), order.end(), [this, c](std::size_t i, std::size_t j) {
        const MemRow& a = rows_[i];
        const MemRow& b = rows_[j];
        if (const int compared = CompareCells(a[c], b[c])) return compared < 0;
        // Equal keys keep their order, except that a row without a frequency (the blank row)
        // goes first among blank keys.
        return a[c].empty() && a[ColFreqA].empty() && !b[ColFreqA].empty();
    });
    std::vector<MemRow> rows(1, rows_[0]);
    std::vector<std::string> records(1, records_[0]);
    for (const std::size_t i : order) {
        rows.push_back(std::move(rows_[i]));
        records.push_back(std::move(records_[i]));
    }
    rows_ = std::move(rows);
    records_ = std::move(records);
    notify(GridChange::Kind::Reset, GridChange::Phase::After);
}

void MemoryGrid::clear() {
    // The header row is emptied too; callers such as clearList set its texts again.
    for (MemRow& cells : rows_) cells = MemRow{};
    for (std::string& record : records_) record.clear();
    // One change covers every row, with column -1 for whole rows.
    notify(GridChange::Kind::Cells, GridChange::Phase::After, 0, rowCount() - 1);
}

bool MemoryGrid::setCurrentCell(int row, int column) {
    if (row < 0 || row >= rowCount() || !insideColumns(column)) return false;
    if (row == currentRow_ && column == currentColumn_) return true;
    currentRow_ = row;
    currentColumn_ = column;
    notify(GridChange::Kind::CurrentCell, GridChange::Phase::After, row, row, column);
    return true;
}

void MemoryGrid::keepCurrentInside() {
    // Only a row past the end moves, to the last row; the column is kept.
    if (currentRow_ >= rowCount()) {
        currentRow_ = rowCount() - 1;
        notify(GridChange::Kind::CurrentCell, GridChange::Phase::After, currentRow_, currentRow_,
               currentColumn_);
    }
}

void MemoryGrid::notify(GridChange::Kind kind, GridChange::Phase phase, int first, int last, int column) {
    // Without a listener changes happen silently.
    if (listener_) listener_(GridChange{kind, phase, first, last, column});
}

}  // namespace veldrin
