// The memory manager's exchange of its list with CHIRP: "Export CSV (CHIRP)..." and
// "Import CSV (CHIRP)..." of the Files menu.
#include <filesystem>

#include "memory/ChirpCsvFiles.h"
#include "memory/MemoryManager.h"

namespace veldrin {

namespace {

// A message box shows at most this many rows; the rest are counted.
constexpr std::size_t MaxRowsShown = 15;

std::string RowList(const std::vector<std::string>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size() && i < MaxRowsShown; ++i) text += "\n" + rows[i];
    if (rows.size() > MaxRowsShown)
        text += "\n... and " + std::to_string(rows.size() - MaxRowsShown) + " more.";
    return text;
}

}  // namespace

void MemoryManager::onExportCsv() {
    if (!view_) return;
    const RadioModelInfo* info = FindRadioModel(modelName_);
    if (!info) {
        view_->messageBox("Choose the radio model in the setup panel before exporting its list.");
        return;
    }
    std::filesystem::path chosen = view_->chooseCsvSaveFile(ExportCsvTitle, document_.savedListsFolder());
    if (chosen.empty()) return;
    if (!chosen.has_extension()) chosen += ".csv";
    const CsvExportResult result = document_.exportCsv(chosen, info->bit);
    if (!result.file) {
        view_->messageBox("The list could not be exported: " + result.file.error);
        return;
    }
    if (!result.leftOut.empty()) {
        view_->messageBox(std::to_string(result.channels) + " channels of the list were written to " +
                          chosen.string() +
                          ". These could not be written for CHIRP:" + RowList(result.leftOut));
    }
}

void MemoryManager::onImportCsv() {
    if (!view_) return;
    const RadioModelInfo* info = FindRadioModel(modelName_);
    if (!info) {
        view_->messageBox("Choose the radio model in the setup panel before importing a list for it.");
        return;
    }
    state_.CellEditActive = false;
    // The import replaces the list; changes not yet saved would be lost.
    if (!list_.memoryListUnchanged() && view_->askYesNo(SaveListFirstQuestion, ListChangedTitle) &&
        !saveToPc())
        return;  // a save the operator cancelled cancels the import too
    const std::string chosen = view_->chooseCsvOpenFile(ImportCsvTitle, document_.savedListsFolder());
    if (chosen.empty() || !mayReplaceWorkingList()) return;

    // The file is read whole before the list changes; on any failure both stay as they were.
    const CsvImportResult result = ReadChirpCsvFile(chosen, info->bit);
    const std::string kept = " memch.txt and the list are kept as they were.";
    if (!result.source) {
        view_->messageBox(chosen + " cannot be read: " + result.source.error + "." + kept);
        return;
    }
    if (!result.unusable.empty()) {
        view_->messageBox(chosen + " is not imported: " + result.unusable + "." + kept +
                          (result.refused.empty() ? std::string() : RowList(result.refused)));
        return;
    }
    prepareList();
    const ReplaceResult imported = document_.replaceWorkingList(result.records, info->bit);
    if (!imported.written()) {
        loadWorkingList();  // memch.txt as it was
        view_->messageBox("memch.txt could not be written: " + imported.file.error + "." + kept);
        return;
    }
    // The list now is what "memch.txt" holds; there is nothing to save.
    list_.setMemoryListUnchanged(true);
    std::string report;
    if (!result.refused.empty()) {
        const bool one = result.refused.size() == 1;
        report += std::to_string(result.refused.size()) + (one ? " row" : " rows") +
                  " could not be stored for the " + info->name + (one ? " and is" : " and are") +
                  " not in the list:" + RowList(result.refused);
    }
    if (!result.notes.empty()) {
        if (!report.empty()) report += "\n\n";
        report += "Imported with a change:" + RowList(result.notes);
    }
    if (!report.empty()) view_->messageBox(report);
}

}  // namespace veldrin
