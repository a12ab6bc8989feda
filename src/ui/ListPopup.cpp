#include "ui/ListPopup.h"

#include <QDialog>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/PanelLook.h"
#include "ui/Twips.h"

namespace veldrin::ui {

std::optional<int> pickFromList(QWidget* mainWindow, const ListPopupContent& content, PopupPlace place) {
    QDialog window(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setObjectName(content.windowName);
    window.setWindowTitle(QStringLiteral(" "));
    auto* list = new QListWidget(&window);
    list->setObjectName(content.listName);
    list->setFont(look::font(12));
    list->setUniformItemSizes(true);
    list->setToolTip(content.toolTip);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->addItems(content.entries);
    list->setCurrentRow(-1, QItemSelectionModel::Clear);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);

    // Every entry stays visible whatever the font's row height.
    const int rows = content.entries.size();
    const int rowHeight = rows > 0 ? list->sizeHintForRow(0) : 0;
    const int height = std::max(px(content.heightTwips), rows * rowHeight + 2 * list->frameWidth());
    const int width =
        std::max(px(content.widthTwips), list->sizeHintForColumn(0) + 2 * list->frameWidth() + 4);
    window.setFixedSize(width, height);
    if (mainWindow)
        window.move(mainWindow->frameGeometry().topLeft() + QPoint(px(place.leftTwips), px(place.topTwips)));

    QObject::connect(list, &QListWidget::itemDoubleClicked, &window, [&window] { window.accept(); });
    window.exec();

    const QModelIndexList selected = list->selectionModel()->selectedRows();
    if (selected.isEmpty()) return std::nullopt;
    return selected.first().row();
}

}  // namespace veldrin::ui
