#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "panel/PopupPlace.h"

class QWidget;

namespace veldrin::ui {

// One of the small modal list windows of the panel (frmStep, frmMode, frmVfo, frmMemVfo).
struct ListPopupContent {
    QString windowName;  // objectName of the window
    QString listName;    // objectName of its list
    QStringList entries;
    int widthTwips = 0;  // the list's size; the window is just large enough to hold it
    int heightTwips = 0;
    QString toolTip;
};

// Shows the list window modally over `mainWindow` at `place` (twips from its outer corner): a
// fixed border, no minimise or maximise button, no entry preselected. A double-click on an entry,
// or Enter on the selected one, chooses it and closes the list; Esc and the close button close it
// without a choice (nothing is returned).
std::optional<int> pickFromList(QWidget* mainWindow, const ListPopupContent& content, PopupPlace place);

}  // namespace veldrin::ui
