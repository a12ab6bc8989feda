#pragma once

#include <QAbstractTableModel>

#include "memory/MemoryGrid.h"

namespace veldrin::ui {

// The memory list `Grid1` for a QTableView: follows the MemoryGrid through its change listener.
// Grid row 0, the header row, is the table's horizontal header; grid row r is table row r - 1.
// Cell texts are 8-bit (Latin-1), as the list files hold them.
class MemoryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MemoryGridModel(MemoryGrid& grid, QObject* parent = nullptr);
    ~MemoryGridModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Table row of a grid row and back.
    static int tableRow(int gridRow) { return gridRow - 1; }
    static int gridRow(int tableRow) { return tableRow + 1; }

signals:
    // The grid's current cell moved (grid row numbers; row 0 is the header row).
    void currentCellChanged(int gridRow, int column);

private:
    void follow(const GridChange& change);

    MemoryGrid& grid_;
};

}  // namespace veldrin::ui
