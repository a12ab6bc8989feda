/*
 * Hands a message to the messageBox hook when set, otherwise shows a modal VELDRIN box.
 */
#include "ui/DialogHooks.h"

namespace veldrin::ui {

void DialogHooks::showMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon) const {
    if (messageBox) {
        messageBox(text);
        return;
    }
    QMessageBox box(icon, "VELDRIN", text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace veldrin::ui
