// The file dialogs of the memory manager's CHIRP CSV exchange.
#include "ui/MemoryManagerWindow.h"

namespace veldrin::ui {

namespace {

const char* const kCsvFilter = "CHIRP CSV (*.csv);;All Files (*.*)";

}  // namespace

std::string MemoryManagerWindow::chooseCsvSaveFile(const std::string& title, const std::string& folder) {
    return chooseFile(FileDialog::Save, title, folder, kCsvFilter);
}

std::string MemoryManagerWindow::chooseCsvOpenFile(const std::string& title, const std::string& folder) {
    return chooseFile(FileDialog::Open, title, folder, kCsvFilter);
}

}  // namespace veldrin::ui
