/*
 * Tests MemoryList and its MemoryGrid. The cases cover turning stored records into grid rows;
 * inserting, removing and editing rows; changed-row marks that follow row numbers; and sorting,
 * which orders values and drops the trailing blank row. The fixture prepares the list before each
 * test, leaving a header row and one blank row. Helpers build IC-7000 records and read one column
 * below the header. Mirror subscribes to the grid's change hook and rebuilds its own copy from
 * each notification, and the last test compares that copy with the grid after every kind of
 * operation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordBuilders.h"
#include "memory/MemoryList.h"

namespace veldrin {
namespace {

// Both sides are defaults and the B side comes from FixedBSide, so channels differ only in address
// and name.
std::string Ic7000Channel(const std::string& address, const std::string& name) {
    const test::RecordSide side;
    return test::Ic7000Record(address, "00", side, test::FixedBSide(side, true), name);
}

std::vector<std::string> Column(const MemoryGrid& grid, int column) {
    std::vector<std::string> cells;
    // Row 0 is the header and is skipped; the trailing blank row is included.
    for (int row = 1; row < grid.rowCount(); ++row) cells.push_back(grid.cell(row, column));
    return cells;
}

class MemList : public ::testing::Test {
protected:
    void SetUp() override { list.prepare(); }

    // List rows with `column` set from `cells` and a distinct frequency each, then the blank row.
    void fill(int column, const std::vector<std::string>& cells) {
        // Each row goes in just before the blank row, so the blank row stays last. With three
        // cells the labels are A1 to A3 and the frequencies 7000000 to 7000002. The column
        // argument may overwrite either of these.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            MemRow row;
            row[ColChannel] = "A" + std::to_string(i + 1);
            row[ColFreqA] = std::to_string(7000000 + i);
            row[column] = cells[i];
            grid().insertRow(row, grid().rowCount() - 1);
        }
    }

    MemoryGrid& grid() { return list.grid(); }
    MemoryList list;
};

TEST_F(MemList, ShowMemListPutsRecordsInFrontOfTheBlankRow) {
    // After prepare there is a header and one blank row, and the current cell is at row 0 in
    // ColScan.
    EXPECT_EQ(grid().rowCount(), 2);
    for (int column = 0; column < MemColumns; ++column)
        EXPECT_EQ(grid().cell(0, column), MemColumnHeaders[column]);
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_EQ(grid().currentColumn(), ColScan);

    list.setMemRecord(1, Ic7000Channel("010001", "ONE"));
    list.setMemRecord(2, Ic7000Channel("020007", "TWO"));
    list.setMemRecord(3, Ic7000Channel("050099", "THREE"));
    list.showMemList(IC7000);
    // Three records give the header, three channel rows and the blank row. Addresses map to labels
    // by bank letter and channel number, so 020007 becomes B7 and 050099 becomes E99.
    EXPECT_EQ(grid().rowCount(), 5);
    EXPECT_EQ(Column(grid(), ColChannel), (std::vector<std::string>{"A1", "B7", "E99", ""}));
    EXPECT_EQ(grid().row(4), MemRow{});
    // Showing records moves the current cell to the first channel row, in the Freq A column.
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_EQ(grid().currentColumn(), ColFreqA);

    list.prepare();
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(list.memRecord(1), "");
    // Records 1 to 600 are accepted and 0 and 601 are refused. So MaxRecords is 600, and the grid
    // gets 600 rows plus the header and the blank row.
    for (int i = 1; i <= MemoryList::MaxRecords; ++i) list.setMemRecord(i, Ic7000Channel("010001", "X"));
    EXPECT_FALSE(list.setMemRecord(601, "x"));
    EXPECT_FALSE(list.setMemRecord(0, "x"));
    list.showMemList(IC7000);
    EXPECT_EQ(grid().rowCount(), 602);
    // The name cell is padded with blanks after the short name.
    EXPECT_EQ(grid().cell(600, ColName), "X        ");
}

TEST_F(MemList, InsertAndRemoveRowsAsTheGridWidgetDoes) {
    ASSERT_TRUE(grid().insertRow("A5\t145500000\t\tFM", 1));
    // Missing trailing cells stay blank. When there are more fields than columns the extras are
    // dropped, so 13 lands in ColScan, the cell at index 13.
    ASSERT_TRUE(grid().insertRow("A6\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\textra\tmore", 2));
    EXPECT_EQ(grid().row(1), (MemRow{"A5", "145500000", "", "FM"}));
    EXPECT_EQ(grid().cell(2, ColScan), "13");
    // Inserting at position rowCount appends. Row 0, the header, and any position past rowCount
    // are refused.
    EXPECT_TRUE(grid().insertRow("END", grid().rowCount()));  // at the row count: appended
    EXPECT_EQ(grid().cell(4, ColChannel), "END");
    EXPECT_FALSE(grid().insertRow("HEAD", 0));
    EXPECT_FALSE(grid().insertRow("FAR", grid().rowCount() + 1));
    EXPECT_EQ(grid().rowCount(), 5);

    EXPECT_FALSE(grid().removeRow(0));
    // Trace: the rows are header, A5, A6, blank, END. Removing row 1, then row 3 (END), then row 2
    // (the blank row) leaves the header and A6.
    EXPECT_TRUE(grid().removeRow(1));
    EXPECT_EQ(grid().cell(1, ColChannel), "A6");
    EXPECT_TRUE(grid().removeRow(3));
    EXPECT_TRUE(grid().removeRow(2));
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_FALSE(grid().removeRow(1));  // one row below the header always stays
    EXPECT_EQ(grid().cell(1, ColChannel), "A6");

    // Only rows 0 and 1 exist now, and MemColumns is one past the last column. Reads out of range
    // give an empty string.
    EXPECT_FALSE(grid().setCell(2, 0, "x"));
    EXPECT_FALSE(grid().setCell(1, MemColumns, "x"));
    EXPECT_EQ(grid().cell(9, 99), "");
}

TEST_F(MemList, RowChangedMarksBelongToRowNumbers) {
    fill(ColChannel, {"B3", "A1", "A2"});
    // Marks can be set for rows 1 to 600 even where no row exists yet; 0 and 601 are refused.
    ASSERT_TRUE(list.setRowChanged(1, true));
    ASSERT_TRUE(list.setRowChanged(3, true));
    EXPECT_FALSE(list.setRowChanged(0, true));
    EXPECT_FALSE(list.setRowChanged(601, true));
    EXPECT_TRUE(list.setRowChanged(600, true));

    // Sorting, removing and inserting move rows but not marks. Rows 1, 3 and 600 stay marked,
    // whatever row now sits at each.
    list.sortList(ColChannel);
    grid().removeRow(2);
    grid().insertRow("C9", 1);
    EXPECT_TRUE(list.rowChanged(1));
    EXPECT_FALSE(list.rowChanged(2));
    EXPECT_TRUE(list.rowChanged(3));
    EXPECT_TRUE(list.rowChanged(600));
    EXPECT_FALSE(list.rowChanged(601));
    list.clearRowChanged();
    EXPECT_FALSE(list.rowChanged(1));
}

// One sort check: a column, its cell values in insertion order, and the order expected after
// sortList.
struct SortCase {
    const char* what;
    int column;
    std::vector<std::string> cells;
    std::vector<std::string> sorted;
};

TEST_F(MemList, SortListOrdersAsAnOperatorCountsAndDropsTheBlankRow) {
    const std::vector<SortCase> cases = {
        {"IC-7000 labels: bank, then channel number",
         ColChannel,
         {"B3", "A12", "A2", "E99", "a5", "A1", "C1"},
         {"A1", "A2", "a5", "A12", "B3", "C1", "E99"}},
        {"channel numbers by value", ColChannel, {"10", "2", "99", "1", "20"}, {"1", "2", "10", "20", "99"}},
        {"frequencies by value",
         ColFreqA,
         {"145500000", "14195000", "7050000", "439500000", "50150000"},
         {"7050000", "14195000", "50150000", "145500000", "439500000"}},
        {"tones by value, either decimal sign",
         ColReptr,
         {"100.0", "88.5", "254.1", "67,0", "88.5"},
         {"67,0", "88.5", "88.5", "100.0", "254.1"}},
        {"numbers before texts, blanks first",
         ColName,
         {"ZULU", "", "9", "alpha", "10", "Bravo"},
         {"", "9", "10", "alpha", "Bravo", "ZULU"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh list with only the header and the blank row.
        list.prepare();
        if (c.column == ColFreqA) {
            // Frequency rows come from tab text, with label X and the frequency in the Freq A
            // cell.
            for (const std::string& cell : c.cells) grid().insertRow("X\t" + cell, grid().rowCount() - 1);
        } else {
            fill(c.column, c.cells);
        }
        list.sortList(c.column);
        EXPECT_EQ(Column(grid(), c.column), c.sorted);
        // The blank row is gone after sorting, so only the header and the case's rows remain.
        EXPECT_EQ(grid().rowCount(), static_cast<int>(c.cells.size()) + 1);  // no blank row left
    }
}

TEST_F(MemList, SortByAColumnWithBlankCellsStillRemovesOnlyTheBlankRow) {
    fill(ColFreqB, {"", "14220000", "", "7050000"});
    // The sort is ascending on Freq B. A1 and A3, both blank, come first in their old order, then
    // A4 at 7050000, then A2 at 14220000.
    list.sortList(ColFreqB);
    // The channels with a blank Freq B keep their order after the blank row, which goes.
    EXPECT_EQ(Column(grid(), ColChannel), (std::vector<std::string>{"A1", "A3", "A4", "A2"}));

    list.prepare();
    // With no channel rows the blank row is kept, so the grid stays at two rows.
    list.sortList(ColChannel);  // only the blank row: the grid keeps it
    EXPECT_EQ(grid().rowCount(), 2);
}

// A table model that follows the grid only through its change hook, as a Qt model would.
class Mirror {
public:
    // The mirror starts as a full copy of the grid, then changes only through notifications.
    explicit Mirror(MemoryGrid& grid) : grid_(grid), rows_(static_cast<std::size_t>(grid.rowCount())) {
        copy(0, grid.rowCount() - 1);
        grid.setListener([this](const GridChange& change) { follow(change); });
    }
    // These are public so the test can compare rows and count resets.
    MemoryGrid& grid_;
    std::vector<MemRow> rows_;
    // Counts Reset notifications; the test expects sorting to cause at least one.
    int resets = 0;

private:
    void follow(const GridChange& change) {
        using Kind = GridChange::Kind;
        if (change.phase == GridChange::Phase::Before) {
            // Before a change the grid still has the rows the mirror knows.
            EXPECT_EQ(static_cast<int>(rows_.size()), grid_.rowCount());
            return;
        }
        switch (change.kind) {
            case Kind::RowsInserted:
                // Room is made for the new rows first, then they are copied from the grid at their
                // final positions.
                rows_.insert(rows_.begin() + change.firstRow, change.lastRow - change.firstRow + 1, MemRow{});
                copy(change.firstRow, change.lastRow);
                break;
            case Kind::RowsRemoved:
                rows_.erase(rows_.begin() + change.firstRow, rows_.begin() + change.lastRow + 1);
                break;
            case Kind::Reset:
                ++resets;
                // A reset can change the row count, so the copy is resized and refilled from the
                // grid.
                rows_.resize(static_cast<std::size_t>(grid_.rowCount()));
                copy(0, grid_.rowCount() - 1);
                break;
            case Kind::Cells:
                copy(change.firstRow, change.lastRow);
                break;
            // Moving the current cell changes no data.
            case Kind::CurrentCell:
                break;
        }
    }
    void copy(int first, int last) {
        for (int row = first; row <= last; ++row) rows_[static_cast<std::size_t>(row)] = grid_.row(row);
    }
};

TEST_F(MemList, ChangeHookLetsAViewFollowEveryOperation) {
    Mirror mirror(grid());
    const auto same = [&] {
        ASSERT_EQ(static_cast<int>(mirror.rows_.size()), grid().rowCount());
        for (int row = 0; row < grid().rowCount(); ++row)
            EXPECT_EQ(mirror.rows_[row], grid().row(row)) << row;
    };
    list.setMemRecord(1, Ic7000Channel("020001", "B"));
    list.setMemRecord(2, Ic7000Channel("010001", "A"));
    list.showMemList(IC7000);
    same();
    grid().insertRow("C1\t7050000", 2);
    grid().setCell(1, ColName, "CHANGED");
    // Row 3 is C1, inserted with only a label and a frequency. The mode and filter cells that
    // rowToRecord fills must reach the mirror through the hook.
    list.rowToRecord(3, IC7000);  // completes blank mode and filter cells in the grid
    same();
    list.sortList(ColChannel);
    same();
    EXPECT_GE(mirror.resets, 1);
    grid().removeRow(1);
    // replaceRows is checked only through the mirror; the grid's own row count afterwards is not
    // asserted.
    grid().replaceRows({MemRow{"X"}, MemRow{"Y"}});
    same();
    list.clearList();
    same();
}

}  // namespace
}  // namespace veldrin
