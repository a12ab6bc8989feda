#pragma once

#include <functional>
#include <string>
#include <vector>

#include "memory/MemoryRow.h"

namespace veldrin {

// What changed in the grid, for a table model that follows it. Row changes are announced twice,
// before (phase Before) and after (phase After), so a Qt model can wrap them in its
// begin/end calls; cell and current-cell changes are announced after only.
struct GridChange {
    enum class Kind { Cells, RowsInserted, RowsRemoved, Reset, CurrentCell };
    enum class Phase { Before, After };
    Kind kind;
    Phase phase;
    int firstRow = 0;  // Cells, RowsInserted, RowsRemoved: the rows concerned
    int lastRow = 0;
    int column = -1;  // Cells: the one column changed, or -1 for whole rows
};

// The grid `Grid1` of the memory manager without its widget: fourteen columns, the header row 0
// and the list rows below it. Row numbers count the header, as the list's own code does.
class MemoryGrid {
public:
    using Listener = std::function<void(const GridChange&)>;

    MemoryGrid();  // the header row and no list row

    void setListener(Listener listener) { listener_ = std::move(listener); }

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return MemColumns; }

    // Blank outside the grid.
    const std::string& cell(int row, int column) const;
    // False (nothing changes) outside the grid.
    bool setCell(int row, int column, const std::string& text);

    const MemRow& row(int row) const;  // a blank row outside the grid
    bool setRow(int row, const MemRow& cells);

    // The raw record a row was filled from ("memch.txt", the radio), which keeps what the cells do
    // not show; empty for a row made from cells alone. It moves with its row through inserts,
    // removals and sorts, and goes with it. Blank outside the grid; false (nothing changes) there.
    const std::string& record(int row) const;
    bool setRecord(int row, const std::string& record);

    // Grows with blank rows or shrinks from the end; at least the header row stays.
    void setRowCount(int count);
    void addRow() { setRowCount(rowCount() + 1); }

    // Inserts a row made of tab-separated cell texts (column 0 first; missing cells blank, extra
    // ones dropped) at `index`, 1 to rowCount() (rowCount() appends). False otherwise.
    bool insertRow(const std::string& tabText, int index);
    bool insertRow(const MemRow& cells, int index);

    // Removes list row `index`. Like the widget it stands for, the grid keeps at least one row
    // below the header and never removes the header: false then, and nothing changes.
    bool removeRow(int index);

    // Replaces every list row at once (the header stays), rows without records; may leave no list
    // row at all.
    void replaceRows(std::vector<MemRow> rows);

    // Sorts rows 1 to the last ascending by `column` in the order of CompareCells. The sort is
    // stable, and among rows with a blank key a row whose "Freq A" is blank comes first, so a
    // blank row always ends as row 1.
    void sortAscending(int column);

    // Empties every cell, the header row's included, and drops the rows' records; the row count
    // stays.
    void clear();

    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }
    // False (nothing changes) outside the grid.
    bool setCurrentCell(int row, int column);

private:
    void notify(GridChange::Kind kind, GridChange::Phase phase, int first = 0, int last = 0, int column = -1);
    void keepCurrentInside();

    std::vector<MemRow> rows_;
    std::vector<std::string> records_;  // beside rows_, one for each row
    int currentRow_ = 0;
    int currentColumn_ = 0;
    Listener listener_;
};

}  // namespace veldrin
