#pragma once

#include <array>
#include <string>

#include "link/RadioModels.h"
#include "memory/MemoryGrid.h"
#include "memory/RecordCodec.h"

namespace veldrin {

// The memory manager's list: the grid and the state the memory commands share around it.
class MemoryList {
public:
    static constexpr int MaxRecords = 600;

    MemoryGrid& grid() { return grid_; }
    const MemoryGrid& grid() const { return grid_; }

    // `MemRecords`: the lines of the working list file on their way into the grid, 1 to 600.
    // Blank outside that range; setting outside it does nothing and gives false.
    const std::string& memRecord(int index) const;
    bool setMemRecord(int index, const std::string& record);
    void clearMemRecords();

    // `RowChanged`: marks for the next upload, by grid row number 1 to 600. They belong to the
    // row numbers, so moving rows leaves them where they are. False outside 1 to 600.
    bool rowChanged(int row) const;
    bool setRowChanged(int row, bool changed);
    void clearRowChanged();

    // `MemoryListUnchanged`: the list counts as unchanged since it was loaded or last saved.
    bool memoryListUnchanged() const { return unchanged_; }
    void setMemoryListUnchanged(bool unchanged) { unchanged_ = unchanged; }

    // Why "memch.txt" could not be read the last time the list was loaded from it (no permission,
    // too large); empty when it was read or there was none. While it is set, nothing may replace
    // the file: the operator never saw what it holds and has to agree first.
    const std::string& workingFileUnreadable() const { return unreadable_; }
    void setWorkingFileUnreadable(std::string why) { unreadable_ = std::move(why); }

    // The empty layout: the header texts in row 0 and one blank row; the current cell is left at
    // row 0, column 13.
    void setUpGrid();

    // Empties every cell, then the empty layout (Clear List).
    void clearList();

    // All 600 `MemRecords` blank and the empty layout: the list is ready for the working list file.
    void prepare();

    // Fills the grid from `MemRecords`: one row per record, in index order, in front of the
    // trailing blank row; then row 1, column 1 is current. n records leave n + 2 rows.
    void showMemList(RadioModelBit model);

    // Sorts the list rows ascending by `column`, then removes row 1 when its "Freq A" cell is
    // blank (the trailing blank row, which the sort brings to the top). Marks stay by row number.
    void sortList(int column);

    // RowToRecord on grid row `row` with the record the row was loaded from, so that what the
    // cells do not show goes back as it came; writes its completed cells ("LSB", "3") back into
    // the grid. A record the model cannot store is not valid either (StorableRowToRecord).
    MemRecord rowToRecord(int row, RadioModelBit model);

private:
    MemoryGrid grid_;
    std::array<std::string, MaxRecords + 1> memRecords_;
    std::array<bool, MaxRecords + 1> rowChanged_{};
    bool unchanged_ = true;
    std::string unreadable_;
};

}  // namespace veldrin
