// The memory manager's commands that change the radio's memories: "Changed Memories", "All
// Memories", "Clear Rig Memory" and "Delete from Rig".
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "memory/MemoryManager.h"
#include "memory/MemoryRead.h"
#include "memory/MemoryWrite.h"
#include "memory/WorkingListFile.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "settings/SetupRules.h"

namespace veldrin {

namespace {

constexpr int UploadIndices = MemoryList::MaxRecords;  // the rows a list can hold
constexpr int ClearBanks = 5;
constexpr int WritesPerRow = 2;  // every row is sent twice

constexpr const char* ClearTitle = "Clear Rig Memory";
constexpr const char* ClearQuestion = "Clear All Memories ?";
constexpr const char* ReadQuestion = "Read Memories from Rig ?";
constexpr const char* SelectFirstMessage = "First select a memory by Click";

std::string UploadCaption(const std::string& what) { return " Upload " + what + " "; }

}  // namespace

// --- common to the transfers ---

void MemoryManager::beginTransfer() {
    transferRunning_ = true;
    // During a transfer the window stays alive and paints; its other commands wait for the end,
    // and "Stop" ends it between two channels. The radio stays in reach of the panel and the
    // clients meanwhile: the session shares the line between two channels.
    for (MemControl control :
         {MemControl::mnuExit, MemControl::mnuFiles, MemControl::mnuLst, MemControl::mnuUp,
          MemControl::cmdClear, MemControl::cmdApp, MemControl::cmdOWr})
        view_->setControlEnabled(control, false);
    view_->setControlVisible(MemControl::cmdStop, true);
}

void MemoryManager::endTransfer() {
    transferRunning_ = false;
    // The window may have closed meanwhile; then a new one starts with its menus on.
    if (!view_) return;
    view_->setControlVisible(MemControl::cmdStop, false);
    for (MemControl control :
         {MemControl::mnuFiles, MemControl::mnuLst, MemControl::mnuUp, MemControl::cmdClear,
          MemControl::cmdApp, MemControl::cmdOWr, MemControl::mnuExit})
        view_->setControlEnabled(control, true);
}

void MemoryManager::onStop() {
    if (transferRunning_) session_.stopTransfer();
}

// --- "Changed Memories" and "All Memories" ---

void MemoryManager::onUploadAll() {
    if (!view_ || transferRunning_) return;
    const int rows = list_.grid().rowCount();
    for (int row = 1; row < rows; ++row) list_.setRowChanged(row, true);
    onUploadChanged();
}

namespace {
// One row of an upload, and what the radio said to it.
struct UploadRow {
    int row = 0;
    std::string label;
    MemRecord record;
    std::optional<WriteAnswer> answer;  // none: not sent (stopped before it)
};

// The upload's rows as they go out: the row's caption and cursor while it is written, the
// address as a number once it is done.
class UploadProgress : public MemoryWriteProgress {
public:
    UploadProgress(std::function<void(std::size_t)> starting, std::function<void(std::size_t)> written)
        : starting_(std::move(starting)), written_(std::move(written)) {}
    void writeStarting(std::size_t index) override { starting_(index); }
    void written(std::size_t index, WriteAnswer) override { written_(index); }

private:
    std::function<void(std::size_t)> starting_, written_;
};
}  // namespace

void MemoryManager::onUploadChanged() {
    if (!view_ || transferRunning_) return;
    lastUpload_ = UploadReport{};
    view_->setWaitPointer(true);
    state_.CellEditActive = false;
    // The rows to send, in list order: each marked row up to the blank row, which ends the
    // sending (later marks stay for the next upload). A row that is no record stays marked.
    MemoryGrid& grid = list_.grid();
    auto rows = std::make_shared<std::vector<UploadRow>>();
    std::vector<std::string> keepMarked;  // marked again once sorted
    for (int i = 1; i <= UploadIndices; ++i) {
        if (!list_.rowChanged(i)) continue;
        list_.setRowChanged(i, false);
        if (i >= grid.rowCount()) continue;  // a mark left behind by a row that is gone
        const std::string label = grid.cell(i, ColChannel);
        if (label.empty()) break;
        const MemRecord record = list_.rowToRecord(i, model_);
        if (!record.valid) {
            lastUpload_.notRecords.push_back(label + ": " + record.problem);
            keepMarked.push_back(label);
            continue;
        }
        rows->push_back({i, label, record, std::nullopt});
    }
    // Rows not reached keep their marks too; they move with their rows through the sort.
    for (int i = 1; i < grid.rowCount() && i <= UploadIndices; ++i) {
        if (list_.rowChanged(i) && !grid.cell(i, ColChannel).empty())
            keepMarked.push_back(grid.cell(i, ColChannel));
    }

    // What the radio is sent: the rows whose address and data are a channel and its bytes; a row
    // that is not (no frame can carry it) counts as refused, and nothing is sent for it.
    std::vector<MemoryWriteItem> items;
    auto sentRows = std::make_shared<std::vector<std::size_t>>();  // item -> index into rows
    for (std::size_t r = 0; r < rows->size(); ++r) {
        UploadRow& row = (*rows)[r];
        const auto address = ChannelOfAddress(row.record.address, model_);
        const auto data = FromHex(row.record.data);
        if (!address || !data) {
            row.answer = WriteAnswer::Refused;
            continue;
        }
        items.push_back({*address, *data});
        sentRows->push_back(r);
    }

    beginTransfer();
    view_->setControlVisible(MemControl::lblMemWr, true);
    view_->setControlText(MemControl::lblMemWr, UploadCaption("0"));
    auto progress = std::make_shared<UploadProgress>(
        [this, rows, sentRows](std::size_t item) {
            const UploadRow& row = (*rows)[(*sentRows)[item]];
            showUploadRow(row.row, row.label, row.record);
        },
        [this, rows, sentRows](std::size_t item) {
            const long long number = AddressNumber((*rows)[(*sentRows)[item]].record.address);
            if (view_) view_->setControlText(MemControl::lblMemWr, UploadCaption(std::to_string(number)));
        });
    session_.writeMemories(
        model_, std::move(items), WritesPerRow, progress,
        [this, rows, sentRows, keepMarked = std::move(keepMarked)](MemoryWriteOutcome outcome) mutable {
            for (std::size_t item = 0; item < sentRows->size() && item < outcome.answers.size(); ++item)
                (*rows)[(*sentRows)[item]].answer = outcome.answers[item];
            endTransfer();
            for (const UploadRow& row : *rows) {
                if (!row.answer) {
                    keepMarked.push_back(row.label);  // stopped before it went
                    continue;
                }
                switch (*row.answer) {
                    case WriteAnswer::Accepted:
                        ++lastUpload_.stored;
                        break;
                    case WriteAnswer::Refused:
                        lastUpload_.refused.push_back(row.label);
                        keepMarked.push_back(row.label);
                        break;
                    case WriteAnswer::NoAnswer:
                        lastUpload_.unanswered.push_back(row.label);
                        keepMarked.push_back(row.label);
                        break;
                }
            }
            finishUpload(keepMarked);
        });
}

void MemoryManager::showUploadRow(int row, const std::string& label, const MemRecord& record) {
    if (!view_) return;
    MemoryGrid& grid = list_.grid();
    if (row < grid.rowCount()) grid.setCurrentCell(row, grid.currentColumn());
    if (model_ == IC7000) view_->setControlText(MemControl::lblMemWr, UploadCaption(label));
    if (model_ == IC756PROIII) view_->setControlText(MemControl::txtT, "1A00" + record.address + record.data);
}

void MemoryManager::finishUpload(const std::vector<std::string>& keepMarked) {
    if (view_) {
        view_->setWaitPointer(false);
        view_->setControlVisible(MemControl::lblMemWr, false);
    }
    list_.sortList(ColChannel);
    state_.ClickedColumn = ColChannel;
    if (!view_) {
        // The window closed during the upload: its marks went with it, the list file is written.
        list_.clearRowChanged();
        document_.writeWorkingList(model_);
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
        text += "The radio refused these channels: " + ChannelListText(lastUpload_.refused) +
                ". It keeps what it held before. Check their values for this radio (for example a mode, a "
                "tone type or name characters it cannot store).\n";
    if (!lastUpload_.unanswered.empty())
        text +=
            "The radio did not answer for these channels: " + ChannelListText(lastUpload_.unanswered) + ".\n";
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
    state_.ClearRigAbort = false;

    const int perBank = ChannelsPerBank(options_.MaxChannelsPerBank);
    const int banks = model_ == IC7000 ? ClearBanks : 1;  // the radios without banks are cleared in one pass
    std::vector<MemoryAddress> channels;
    for (int bank = 1; bank <= banks; ++bank)
        for (int channel = 1; channel <= perBank; ++channel) channels.push_back({bank, channel});

    beginTransfer();
    view_->showReadProgress();
    view_->setControlVisible(MemControl::lblReadMem, false);
    view_->setControlVisible(MemControl::lblDeleteMem, true);
    view_->setReadBarWidth(1);
    auto progress = std::make_shared<UploadProgress>(
        [](std::size_t) {},
        [this, perBank](std::size_t index) {
            const double done = static_cast<double>(index + 1) / (perBank * double(ClearBanks));
            if (view_)
                view_->setReadBarWidth(1 + static_cast<int>(std::lround(ReadProgressFrameWidth * done)));
        });
    session_.clearMemories(
        model_, channels, progress, [this, channels, banked = model_ == IC7000](MemoryWriteOutcome outcome) {
            endTransfer();
            std::vector<std::string> notCleared;
            for (std::size_t i = 0; i < channels.size(); ++i) {
                const bool sent = i < outcome.answers.size() && outcome.answers[i];
                if (sent && *outcome.answers[i] != WriteAnswer::Accepted)
                    notCleared.push_back(MemReadLabel(banked, channels[i]));
            }
            finishClear(notCleared, outcome.stopped || outcome.busy, static_cast<int>(channels.size()));
        });
}

void MemoryManager::finishClear(const std::vector<std::string>& notCleared, bool stopped, int planned) {
    if (stopped || state_.ClearRigAbort || !view_) {
        // Stopped, or the window closed under the clear: the radio is partly cleared, the files
        // stay as they were, polling and the menus come back.
        if (view_) {
            view_->hideReadProgress();
            view_->setControlVisible(MemControl::lblDeleteMem, false);
            if (stopped) view_->messageBox(ClearStoppedMessage);
        }
        return;
    }

    const bool allCleared = notCleared.empty();
    view_->hideReadProgress();
    view_->setControlVisible(MemControl::lblDeleteMem, false);
    if (!allCleared) {
        // A list that no longer says what the radio holds would pass for the truth: it stays, and
        // the operator hears which channels are still there.
        view_->messageBox(
            "The radio did not clear " + std::to_string(notCleared.size()) + " of " +
            std::to_string(planned) + " channels (" + ChannelListText(notCleared) +
            "). The list and memch.txt are kept; read the radio's memories to see what it holds.");
        return;
    }
    // The list before goes to memch_last.txt; the list and memch.txt are empty then.
    document_.clearWorkingList();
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
    const auto channel = ChannelOfLabel(label, model_);
    if (!channel) {
        view_->messageBox("The label \"" + label + "\" names no channel of this radio; nothing was sent.");
        return;
    }

    beginTransfer();
    session_.clearMemories(model_, {*channel}, nullptr, [this, label, row](MemoryWriteOutcome outcome) {
        endTransfer();
        const bool sent = !outcome.answers.empty() && outcome.answers.front();
        finishDeleteFromRig(sent ? *outcome.answers.front() : WriteAnswer::NoAnswer, label, row);
    });
}

void MemoryManager::finishDeleteFromRig(WriteAnswer answer, const std::string& label, int row) {
    if (!view_) return;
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
        readRadio(plan, [this](const MemReadResult&) {
            if (view_) view_->setWaitPointer(false);
        });
    }
}

}  // namespace veldrin
