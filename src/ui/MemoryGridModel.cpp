/*
 * Presents a MemoryGrid to a QTableView and turns the grid's change notices into model signals.
 * The constructor registers follow() as the grid's listener and the destructor clears it, so the
 * grid never calls into a destroyed model. Grid row 0 supplies the horizontal header texts, and
 * the other rows become table rows shifted up by one through tableRow and gridRow. follow() maps
 * the Before and After phases of inserts, removals and resets onto Qt's begin and end calls, which
 * must come in pairs.
 */
#include "ui/MemoryGridModel.h"

#include <QBrush>
#include <QColor>

namespace veldrin::ui {

namespace {
QString Latin1(const std::string& text) {
    // Each byte becomes one character.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

MemoryGridModel::MemoryGridModel(MemoryGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
    grid_.setListener([this](const GridChange& change) { follow(change); });
}

MemoryGridModel::~MemoryGridModel() { grid_.setListener(nullptr); }

int MemoryGridModel::rowCount(const QModelIndex& parent) const {
    // One less than the grid because row 0 is the header. A grid holding only its header gives an
    // empty table.
    return parent.isValid() ? 0 : grid_.rowCount() - 1;
}

int MemoryGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.columnCount();
}

QVariant MemoryGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            // The table row is turned back into a grid row before reading, so table row 0 reads
            // grid row 1.
            return Latin1(grid_.cell(gridRow(index.row()), index.column()));
        case Qt::BackgroundRole:
            // Column 0 is the grid's fixed column, drawn like the header.
            if (index.column() == ColChannel) return QBrush(QColor(224, 224, 224));
            return {};
        default:
            return {};
    }
}

QVariant MemoryGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header has text; section is the grid column read from grid row 0.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return Latin1(grid_.cell(0, section));
}

Qt::ItemFlags MemoryGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Nothing is edited through the table itself: typing goes to the list's own key handling.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void MemoryGridModel::follow(const GridChange& change) {
    using Kind = GridChange::Kind;
    const bool before = change.phase == GridChange::Phase::Before;
    switch (change.kind) {
        case Kind::Cells: {
            int first = change.firstRow;
            // A change that reaches row 0 refreshes the whole header and then starts the table
            // rows at grid row 1. For example, rows 0..0 emit only headerDataChanged, and the
            // check below then returns.
            if (first == 0) {
                emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
                first = 1;
            }
            if (change.lastRow < first) return;
            // A negative column means every column of the rows.
            const int left = change.column < 0 ? 0 : change.column;
            const int right = change.column < 0 ? columnCount() - 1 : change.column;
            emit dataChanged(index(tableRow(first), left), index(tableRow(change.lastRow), right));
            return;
        }
        case Kind::RowsInserted:
            // These rely on the grid sending Before and After in pairs, each Before opening the
            // operation its After closes.
            if (before)
                beginInsertRows({}, tableRow(change.firstRow), tableRow(change.lastRow));
            else
                endInsertRows();
            return;
        case Kind::RowsRemoved:
            if (before)
                beginRemoveRows({}, tableRow(change.firstRow), tableRow(change.lastRow));
            else
                endRemoveRows();
            return;
        case Kind::Reset:
            if (before)
                beginResetModel();
            else
                endResetModel();
            return;
        case Kind::CurrentCell:
            // Sent on in grid row numbers; the receiver converts them to table rows.
            emit currentCellChanged(change.firstRow, change.column);
            return;
    }
}

}  // namespace veldrin::ui
