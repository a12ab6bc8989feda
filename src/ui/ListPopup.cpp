#include "ui/ListPopup.h"

#include <QDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "ui/PanelLook.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {

// Enter or Return in the list: runs `choose` and keeps the key from the dialog.
class EnterChooses : public QObject {
public:
    explicit EnterChooses(std::function<void()> choose) : choose_(std::move(choose)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                choose_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> choose_;
};

}  // namespace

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

    // Only a double-click on an entry or Enter on the selected entry chooses; Esc and the close
    // button leave the list without a choice, whatever is highlighted.
    std::optional<int> chosen;
    QObject::connect(list, &QListWidget::itemDoubleClicked, &window, [&](QListWidgetItem* item) {
        chosen = list->row(item);
        window.accept();
    });
    EnterChooses enter([&] {
        const QModelIndexList selected = list->selectionModel()->selectedRows();
        if (selected.isEmpty()) return;
        chosen = selected.first().row();
        window.accept();
    });
    list->installEventFilter(&enter);
    // The list taking the focus marks its first entry as current; nothing is, until chosen.
    QTimer::singleShot(0, list, [list] { list->setCurrentIndex(QModelIndex()); });
    window.exec();
    return chosen;
}

}  // namespace veldrin::ui
