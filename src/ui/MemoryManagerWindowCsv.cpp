// The file dialogs of the memory manager's CHIRP CSV exchange.
#include <QFileDialog>

#include "ui/MemoryManagerWindow.h"

namespace veldrin::ui {

namespace {

const char* const kCsvFilter = "CHIRP CSV (*.csv);;All Files (*.*)";

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::string MemoryManagerWindow::chooseCsvSaveFile(const std::string& title, const std::string& folder) {
    if (hooks_.saveFile) return hooks_.saveFile(Text(title), Text(folder)).value_or(std::string());
    const QString chosen = QFileDialog::getSaveFileName(this, Text(title), Text(folder), kCsvFilter);
    settleAfterDialog();
    return chosen.toStdString();
}

std::string MemoryManagerWindow::chooseCsvOpenFile(const std::string& title, const std::string& folder) {
    if (hooks_.openFile) return hooks_.openFile(Text(title), Text(folder)).value_or(std::string());
    const QString chosen = QFileDialog::getOpenFileName(this, Text(title), Text(folder), kCsvFilter);
    settleAfterDialog();
    return chosen.toStdString();
}

}  // namespace veldrin::ui
