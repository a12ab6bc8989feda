// The memory manager's commands that change the radio's memories: "Changed Memories", "All
// Memories", "Clear Rig Memory" and "Delete from Rig".
#include <cmath>
#include <set>

#include "link/CommandCatalogue.h"
#include "memory/MemoryManager.h"
#include "memory/MemoryWrite.h"
#include "memory/WorkingListFile.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "settings/SetupRules.h"

namespace veldrin {

namespace {

constexpr int UploadIndices = MemoryList::MaxRecords;  // the upload paces itself by list index
constexpr int PausePasses = 99;                        // event passes after each index
constexpr int ClearBanks = 5;
constexpr int WritesPerRow = 2;  // every row is sent twice

constexpr const char* ClearTitle = "Clear Rig Memory";
constexpr const char* ClearQuestion = "Clear All Memories ?";
constexpr const char* ReadQuestion = "Read Memories from Rig ?";
constexpr const char* SelectFirstMessage = "First select a memory by Click";

// The labels one after the other; a long list ends with how many more there are.
std::string Joined(const std::vector<std::string>& items) {
    constexpr std::size_t Shown = 12;
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < Shown; ++i) text += (i == 0 ? "" : ", ") + items[i];
    if (items.size() > Shown) text += " and " + std::to_string(items.size() - Shown) + " more";
    return text;
}

std::string UploadCaption(const std::string& what) { return " Upload " + what + " "; }

}  // namespace

// --- common to the writes ---

void MemoryManager::beginTransfer() {
    transferRunning_ = true;
    // The whole write is one transfer: no poll, no reconnect try and no panel command comes
    // between a write and its answer, and the answers are left for the write to judge.
    session_.beginMemoryTransfer();
    pollingBeforeTransfer_ = session_.pollingActive();
    session_.stopPolling();
    view_->setControlEnabled(MemControl::mnuExit, false);
    // During an upload the window stays alive; its other commands wait for the end.
    for (MemControl control : {MemControl::mnuFiles, MemControl::mnuLst, MemControl::mnuUp,
                               MemControl::cmdClear, MemControl::cmdApp, MemControl::cmdOWr})
        view_->setControlEnabled(control, false);
}

void MemoryManager::endTransfer() {
    session_.endMemoryTransfer();
    if (pollingBeforeTransfer_) session_.startPolling();
    transferRunning_ = false;
    // The window may have closed during the write; then a new one starts with its menus on.
    if (!view_) return;
    for (MemControl control :
         {MemControl::mnuFiles, MemControl::mnuLst, MemControl::mnuUp, MemControl::cmdClear,
          MemControl::cmdApp, MemControl::cmdOWr, MemControl::mnuExit})
        view_->setControlEnabled(control, true);
}

// --- "Changed Memories" and "All Memories" ---

void MemoryManager::onUploadAll() {
    if (!view_ || transferRunning_) return;
    const int rows = list_.grid().rowCount();
    for (int row = 1; row < rows; ++row) list_.setRowChanged(row, true);
    onUploadChanged();
}

void MemoryManager::onUploadChanged() {
    if (!view_ || transferRunning_) return;
    lastUpload_ = UploadReport{};
    beginTransfer();
    view_->setWaitPointer(true);
    state_.CellEditActive = false;
    view_->setControlVisible(MemControl::lblMemWr, true);

    MemoryGrid& grid = list_.grid();
    std::vector<std::string> keepMarked;  // labels to mark again once the rows have been sorted
    std::string lastAddress;
    bool sending = true;
    for (int i = 1; i <= UploadIndices && view_; ++i) {
        if (sending && list_.rowChanged(i)) {
            list_.setRowChanged(i, false);
            if (i >= grid.rowCount()) {
                // A mark left behind by a row that is gone: nothing to send.
            } else if (grid.cell(i, ColChannel).empty()) {
                sending = false;  // the blank row ends the sending; later marks stay for the next upload
            } else {
                grid.setCurrentCell(i, grid.currentColumn());
                const std::string label = grid.cell(i, ColChannel);
                if (model_ == IC7000) view_->setControlText(MemControl::lblMemWr, UploadCaption(label));
                const MemRecord record = list_.rowToRecord(i, model_);
                if (!record.valid) {
                    lastUpload_.notRecords.push_back(label + ": " + record.problem);
                    keepMarked.push_back(label);
                } else {
                    lastAddress = record.address;
                    if (model_ == IC756PROIII)
                        view_->setControlText(MemControl::txtT, "1A00" + record.address + record.data);
                    switch (WriteMemoryChannel(session_, record.address, record.data, WritesPerRow)) {
                        case WriteAnswer::Accepted:
                            ++lastUpload_.stored;
                            break;
                        case WriteAnswer::Refused:
                            lastUpload_.refused.push_back(label);
                            keepMarked.push_back(label);
                            break;
                        case WriteAnswer::NoAnswer:
                            lastUpload_.unanswered.push_back(label);
                            keepMarked.push_back(label);
                            break;
                    }
                }
            }
        }
        // The pause after every index keeps the window painted and answering.
        const std::string caption = UploadCaption(std::to_string(AddressNumber(lastAddress)));
        for (int pass = 0; pass < PausePasses && view_; ++pass) {
            view_->setControlText(MemControl::lblMemWr, caption);
            view_->processPendingEvents();
        }
    }
    // Rows not reached keep their marks too; they move with their rows through the sort.
    for (int i = 1; i < grid.rowCount() && i <= UploadIndices; ++i) {
        if (list_.rowChanged(i) && !grid.cell(i, ColChannel).empty())
            keepMarked.push_back(grid.cell(i, ColChannel));
    }

    if (view_) {
        view_->setWaitPointer(false);
        view_->setControlVisible(MemControl::lblMemWr, false);
    }
    endTransfer();

    list_.sortList(ColChannel);
    state_.ClickedColumn = ColChannel;
    if (!view_) {
        // The window closed during the upload: its marks went with it, the list file is written.
        list_.clearRowChanged();
        WriteMemFile(list_, appFolder_, model_);
        return;
    }
    remarkAfterSort(keepMarked);
    writeMemFile();
    reportUpload();
}

void MemoryManager::remarkAfterSort(const std::vector<std::string>& labels) {
    list_.clearRowChanged();
    const std::set<std::string> wanted(labels.begin(), labels.end());
    const MemoryGrid& grid = list_.grid();
    for (int row = 1; row < grid.rowCount(); ++row)
        if (wanted.count(grid.cell(row, ColChannel))) list_.setRowChanged(row, true);
}

void MemoryManager::reportUpload() {
    if (lastUpload_.complete()) return;
    std::string text;
    if (!lastUpload_.refused.empty())
        text += "The radio refused these channels: " + Joined(lastUpload_.refused) +
                ". It keeps what it held before. Check their values for this radio (for example a mode, a "
                "tone type or name characters it cannot store).\n";
    if (!lastUpload_.unanswered.empty())
        text += "The radio did not answer for these channels: " + Joined(lastUpload_.unanswered) + ".\n";
    if (!lastUpload_.notRecords.empty()) {
        text += "These rows cannot be sent as they are:";
        for (const std::string& row : lastUpload_.notRecords) text += "\n" + row;
        text += "\n";
    }
    text += "They stay marked as changed for the next upload.";
    view_->messageBox(text);
}

// --- "Clear Rig Memory" ---

void MemoryManager::onClearRigMemory() {
    if (!view_ || transferRunning_) return;
    if (!view_->askYesNo(ClearQuestion, ClearTitle)) return;
    // The clear empties "memch.txt" too; one it could not read is replaced only with consent.
    if (!mayReplaceWorkingList()) return;

    beginTransfer();
    view_->showReadProgress();
    view_->setControlVisible(MemControl::lblReadMem, false);
    view_->setControlVisible(MemControl::lblDeleteMem, true);
    view_->setReadBarWidth(1);
    state_.ClearRigAbort = false;

    const int perBank = ChannelsPerBank(options_.MaxChannelsPerBank);
    const int banks = model_ == IC7000 ? ClearBanks : 1;  // the radios without banks are cleared in one pass
    std::vector<std::string> notCleared;
    int done = 0;
    for (int bank = 1; bank <= banks && !state_.ClearRigAbort; ++bank) {
        for (int channel = 1; channel <= perBank; ++channel) {
            if (state_.ClearRigAbort || !view_) break;
            const std::string address = cmd::MemoryAddress(model_, bank, channel);
            if (ClearMemoryChannel(session_, address) != WriteAnswer::Accepted)
                notCleared.push_back(MemReadLabel(model_ == IC7000, bank, channel));
            ++done;
            view_->setReadBarWidth(1 + static_cast<int>(std::lround(ReadProgressFrameWidth * done /
                                                                    (perBank * double(ClearBanks)))));
            // The window stays painted, and it may close: then the clear stops at the next channel.
            view_->processPendingEvents();
        }
    }

    if (state_.ClearRigAbort || !view_) {
        // The window closed under the clear: the radio is partly cleared, the files stay as they
        // were, polling and the menus come back.
        if (view_) {
            view_->hideReadProgress();
            view_->setControlVisible(MemControl::lblDeleteMem, false);
        }
        endTransfer();
        return;
    }

    const std::filesystem::path folder(appFolder_);
    const bool allCleared = notCleared.empty();
    if (allCleared) {
        // "memch.txt" goes to "memch_last.txt"; without a list yet there is nothing to keep.
        if (CopyFileSafely(folder / MemchFileName, folder / MemchLastFileName) ||
            !std::filesystem::exists(folder / MemchFileName)) {
            std::error_code ignored;
            std::filesystem::remove(folder / MemchFileName, ignored);
        }
    }
    view_->hideReadProgress();
    view_->setControlVisible(MemControl::lblDeleteMem, false);
    endTransfer();
    if (!allCleared) {
        // A list that no longer says what the radio holds would pass for the truth: it stays, and
        // the operator hears which channels are still there.
        const int planned = banks * perBank;
        view_->messageBox(
            "The radio did not clear " + std::to_string(notCleared.size()) + " of " +
            std::to_string(planned) + " channels (" + Joined(notCleared) +
            "). The list and memch.txt are kept; read the radio's memories to see what it holds.");
        return;
    }
    onClearList();
    writeMemFile();
}

// --- "Delete from Rig" ---

void MemoryManager::onDeleteFromRig() {
    if (!view_ || transferRunning_) return;
    if (!state_.RowPicked) {
        view_->messageBox(SelectFirstMessage);
        state_.RowPicked = true;
        return;
    }
    MemoryGrid& grid = list_.grid();
    // The row where the selection ended: the row of the last click.
    const int row = state_.ClickedRow > 0 ? state_.ClickedRow : grid.currentRow();
    grid.setCurrentCell(row, 0);
    const std::string label = grid.cell(row, ColChannel);
    if (label.empty()) return;
    const std::string address = ClearAddressForLabel(label, model_);
    if (address.empty()) {
        view_->messageBox("The label \"" + label + "\" names no channel of this radio; nothing was sent.");
        return;
    }

    beginTransfer();
    const WriteAnswer answer = ClearMemoryChannel(session_, address);
    endTransfer();
    if (answer != WriteAnswer::Accepted) {
        view_->messageBox(std::string(answer == WriteAnswer::Refused
                                          ? "The radio refused to clear channel "
                                          : "The radio did not answer the clear of channel ") +
                          label + ". The row stays in the list.");
        return;
    }

    state_.ClickedRow = row;
    onDeleteFromList();
    writeMemFile();
    if (view_->askYesNo(ReadQuestion, ListChangedTitle) && mayReplaceWorkingList()) {
        const RadioModelInfo* info = FindRadioModel(modelName_);
        if (!info) return;
        view_->setWaitPointer(true);
        const MemReadPlan plan = PlanMemRead(*info, view_->controlText(MemControl::cmbRB),
                                             ChannelsPerBank(options_.MaxChannelsPerBank));
        MemRead(session_, plan, appFolder_, this);
        view_->setWaitPointer(false);
    }
}

}  // namespace veldrin
