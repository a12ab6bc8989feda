// "Delete from List", which "Delete from Rig" also runs.
#include "memory/MemoryManager.h"

namespace veldrin {

void MemoryManager::onDeleteFromList() {
    if (!view_ || transferRunning_) return;
    if (!state_.RowPicked) {
        view_->messageBox("First select a memory by Click");
        state_.RowPicked = true;
        return;
    }
    MemoryGrid& grid = list_.grid();
    const int row = state_.ClickedRow;
    if (row < grid.rowCount()) {
        if (row > 1) {
            grid.removeRow(row);
        } else if (row == 1) {
            // Row 1 may be the only list row, which the grid keeps: its channel and side A go.
            for (int column = ColChannel; column <= ColSplit; ++column) grid.setCell(1, column, "");
        }
    }
    // An emptied row 1 goes when the grid lets it.
    if (grid.rowCount() > 1 && grid.cell(1, ColFreqA).empty()) grid.removeRow(1);
    list_.setMemoryListUnchanged(false);
}

}  // namespace veldrin
