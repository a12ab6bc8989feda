/*
 * Runs the memory channel window: each window event arrives as an on... method, which reads or
 * changes the MemoryList held by the MemoryDocument, has the view show the result, and leaves the
 * chosen channel in the shared MemorySelection for the panel. onLoad leads to setUpMemoryWindow,
 * whose prepareList lays out the controls and grid for the radio model before the list file is
 * shown. Radio reads go through readRadio, which flags a transfer, feeds ReadBar progress to the
 * bar and passes the result to finishRead to keep, offer or drop. Every path that writes memch.txt
 * asks mayReplaceWorkingList first, and closeWindow runs unload before the view closes.
 */
#include "memory/MemoryManager.h"

#include <cmath>

#include "memory/MemoryCapabilities.h"
#include "memory/SavedListFile.h"
#include "memory/StorableValues.h"
#include "memory/WorkingListFile.h"
#include "panel/MemorySelection.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "settings/SetupRules.h"

namespace veldrin {

namespace {

// Position in this string gives the bank number: A is bank 1, E is bank 5.
constexpr const char* BankLetters = "ABCDE";
constexpr int KeyBackspace = 8;

// Characters `from` (0-based) to `from + count - 1`, as far as the text reaches.
std::string Mid(const std::string& text, std::size_t from, std::size_t count = std::string::npos) {
    // A start past the end gives an empty string instead of the exception substr would throw, so
    // short or empty labels can be cut without checks.
    return from < text.size() ? text.substr(from, count) : std::string();
}

std::string Right(const std::string& text, std::size_t count) {
    // A text no longer than `count` comes back whole, so Right("5", 2) is "5".
    return text.size() <= count ? text : text.substr(text.size() - count);
}

// 1..5 for the bank letters A..E, 0 for anything else.
int BankNumber(char letter) {
    // Only the first five letters are searched; lower-case letters and digits give 0.
    for (int i = 0; i < 5; ++i)
        if (BankLetters[i] == letter) return i + 1;
    return 0;
}

bool AllDigits(const std::string& text) {
    // An empty text counts as not all digits, so a bank label with no number after its letter is
    // rejected.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Lines of a message, at most 15, the rest counted.
std::string ProblemList(const std::vector<std::string>& lines) {
    constexpr std::size_t Shown = 15;
    std::string text;
    // Each line is preceded by a line break, so the result can be appended straight after a
    // sentence ending in a colon.
    for (std::size_t i = 0; i < lines.size() && i < Shown; ++i) text += "\n" + lines[i];
    if (lines.size() > Shown) text += "\n... and " + std::to_string(lines.size() - Shown) + " more.";
    return text;
}

// Names are stored padded with blanks; only trailing ones are removed, leading blanks stay.
std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Columns the IC-756PROIII's list does not use, and the edit panel's B-side and duplex controls.
constexpr int SingleSideHiddenColumns[] = {ColFreqB, ColModeB, ColSplit, ColShift, ColDtcs};
constexpr MemControl SingleSideHiddenControls[] = {
    MemControl::txtFrB,  MemControl::cmbMoB,  MemControl::cmbSplit, MemControl::cmbShift, MemControl::cmbDFr,
    MemControl::cmbDPol, MemControl::picAB,   MemControl::Label6,   MemControl::Label7,   MemControl::Label10,
    MemControl::Label11, MemControl::Label15, MemControl::Label16,  MemControl::Label17};

}  // namespace

// list_ is declared after document_ in the class, so it is bound to the list of the document built
// here.
MemoryManager::MemoryManager(Parts parts)
    : session_(parts.session),
      options_(parts.options),
      selection_(parts.selection),
      document_(std::move(parts.appFolder)) {}

// An unknown model name gives false, so such a list is handled like a radio without banks.
bool MemoryManager::banked() const {
    const RadioModelInfo* info = FindRadioModel(modelName_);
    return info && info->banks > 1;
}

// --- window load and set-up ---

void MemoryManager::onLoad(const std::string& memChannelCaption) {
    // Every handler returns early without a view, so events that arrive while the window is closed
    // change nothing.
    if (!view_) return;
    modelName_ = options_.RadioModel;
    model_ = ModelFromName(modelName_);
    memChannelCaption_ = memChannelCaption;

    // Set before the list is loaded so that other parts see the window as open during its set-up.
    selection_.MemoryManagerOpen = true;
    // Loading the list from file must not count as an edit, or the first close would offer to
    // save.
    list_.setMemoryListUnchanged(true);
    const bool bankRange = banked();
    for (MemControl control : {MemControl::lblReadMemBank, MemControl::cmbRB, MemControl::lblFrTo})
        view_->setControlVisible(control, bankRange);
    // Without banks the read-range box is hidden and fixed to "All", which PlanMemRead later
    // receives as the range.
    if (!bankRange) view_->setControlText(MemControl::cmbRB, "All");
    view_->setControlText(MemControl::lblFrTo,
                          "From 1 to " + std::to_string(ChannelsPerBank(options_.MaxChannelsPerBank)));
    // Runs after the model and caption are stored, since prepareList and presetQuickSelect read
    // both.
    SetUpMemoryWindow();
}

void MemoryManager::setUpMemoryWindow(const std::vector<std::string>* records) {
    if (!view_) return;
    // The layout is prepared in both cases, so a list shown from a partial read gets the same grid
    // as one loaded from file.
    prepareList();
    if (!records) {
        loadWorkingList();
        return;
    }
    // Shows the given records in place of the file's; memch.txt is left untouched here.
    document_.show(*records, model_);
}

void MemoryManager::prepareList() {
    // Marks a channel choice as pending; onExit clears it again, while Select, Goto and the call
    // buttons close with it still set.
    selection_.ChannelSelectPending = true;
    view_->setWindowHeight(MemListViewHeight);
    list_.clearMemRecords();
    applyModelDifferences();
    // The quick select is preset only when the panel already has a channel number; an empty number
    // leaves the digit boxes as they were.
    if (!selection_.MemChannelNumber.empty()) presetQuickSelect();
    SetUpGrid();
}

void MemoryManager::applyModelDifferences() {
    // Any other model text keeps the controls as the window starts with them.
    const RadioModelInfo* info = FindRadioModel(modelName_);
    if (!info) return;
    const bool banks = info->banks > 1;
    for (MemControl control :
         {MemControl::Label2, MemControl::cmbBank, MemControl::Label3, MemControl::cmbBNew}) {
        view_->setControlEnabled(control, banks);
        view_->setControlVisible(control, banks);
    }
    // The first call button is disabled for one model bit only; the second is enabled for one
    // model bit only. onCall1 and onCall2 repeat the same checks, so a click cannot get past a
    // disabled state.
    view_->setControlEnabled(MemControl::cmdCall1, info->bit != IC756PROIII);
    view_->setControlEnabled(MemControl::cmdCall2, info->bit == IC7000);
    // Runs for known models only, because the early return above skips it for an unknown name.
    offerModelValues();
}

void MemoryManager::offerModelValues() {
    // The panel offers only what the radio's memories can hold.
    for (MemControl control : {MemControl::cmbMoA, MemControl::cmbMoB})
        view_->setControlEntries(control, StorableModes(model_));
    view_->setControlEntries(MemControl::cmbTone, StorableToneTypes(model_));
}

void MemoryManager::presetQuickSelect() {
    std::string label = memChannelCaption_;
    // Call channel captions have no bank digits of their own, so the quick select starts at A01.
    if (label == "C1" || label == "C2" || label == "Call") label = "A01";
    const int bank = label.empty() ? 0 : BankNumber(label[0]);
    // "A01" gives 101, "C12" 312, and a label without a bank letter ("05") 005.
    selection_.MemChannelNumber = std::to_string(bank) + Right(label, 2);
    // The bank combo is zero-based, so bank 1 (A) selects index 0.
    view_->setBankIndex(bank - 1);
    // The first character of the number is the bank digit; the two digit boxes take the second and
    // third, so "312" sets them to "1" and "2".
    view_->setControlText(MemControl::cmbChD1, Mid(selection_.MemChannelNumber, 1, 1));
    view_->setControlText(MemControl::cmbChD2, Mid(selection_.MemChannelNumber, 2, 1));
}

void MemoryManager::SetUpGrid() {
    if (!view_) return;
    // Columns whose widths are not changed below keep the widths from MemColumnWidths.
    list_.setUpGrid();
    for (int column = 0; column < MemColumns; ++column)
        view_->setColumnWidth(column, MemColumnWidths[static_cast<std::size_t>(column)]);
    const RadioModelInfo* info = FindRadioModel(modelName_);
    if (info && info->bit == IC756PROIII) {
        // A width of 0 hides a column without removing it, so column numbers stay the same for
        // every model.
        for (int column : SingleSideHiddenColumns) view_->setColumnWidth(column, 0);
        for (MemControl control : SingleSideHiddenControls) view_->setControlVisible(control, false);
    }
}

void MemoryManager::loadWorkingList() {
    // No "memch.txt" yet (the first run) leaves the empty list without a word.
    showLoaded(document_.loadWorkingList(model_));
}

void MemoryManager::showLoaded(const ReadMemFileResult& read) {
    // A file that simply does not exist passes without a message; only a file that exists but
    // cannot be read stops here.
    if (!read.file && !read.missing) {
        view_->messageBox("memch.txt cannot be shown: " + read.file.error +
                          ".\n\nThe list stays empty, and the file is kept as it is: nothing replaces it "
                          "unless you agree when the list is about to be written.");
        return;
    }
    // The list's limit is 600 channels; the file's remaining channels are counted but not shown.
    if (read.recordsLeftOut > 0) {
        view_->messageBox("memch.txt holds " + std::to_string(read.recordsLeftOut) +
                          " channels more than the list can hold; only the first 600 are shown.");
    }
    // Several messages may appear one after another; they are not merged into one.
    if (!read.recordsNotStorable.empty()) {
        view_->messageBox("memch.txt holds values the " +
                          std::string(MemoryCapabilitiesOf(model_).modelName) +
                          " cannot store. These channels are shown, but neither sent to the radio nor "
                          "written back to memch.txt until they are put right (memch_bu.txt keeps the "
                          "list as it was when the program started):" +
                          ProblemList(read.recordsNotStorable));
    }
}

bool MemoryManager::mayReplaceWorkingList() {
    const std::string why = list_.workingFileUnreadable();
    // An empty reason means the file was read (or was never there), so nothing needs asking.
    if (why.empty()) return true;
    if (!view_->askYesNo("memch.txt could not be read (" + why +
                             "), so the list does not show what it holds.\n\nReplace memch.txt? No keeps it "
                             "as it is.",
                         UnreadableListTitle))
        return false;
    // Once the operator agrees, the reason is cleared, so later writes in this session no longer
    // ask.
    list_.setWorkingFileUnreadable({});
    return true;
}

// --- the grid ---

void MemoryManager::onGridClick(int row, int column) {
    if (!view_) return;
    MemoryGrid& grid = list_.grid();
    // The clicked column is kept for onSortList, which sorts by it and then resets it to 0.
    state_.ClickedColumn = column;
    state_.ClickedRow = row;
    // An in-place edit left without typing gets its text back.
    if (state_.EditRow > 0 && state_.EditCol > 0 && grid.cell(state_.EditRow, state_.EditCol).empty() &&
        !state_.SavedCellText.empty()) {
        grid.setCell(state_.EditRow, state_.EditCol, state_.SavedCellText);
        state_.EditRow = 0;
        state_.EditCol = 0;
    }
    // A click ends in-place typing; onGridKeyPress ignores keys until an edit is started again.
    state_.CellEditActive = false;
    state_.RowPicked = true;
    grid.setCurrentCell(row, column);
    view_->setWindowHeight(MemPanelViewHeight);
    fillEditPanel(row);
    // Set again after the panel is filled, so the clicked cell is current when the handler
    // returns.
    grid.setCurrentCell(row, column);
}

void MemoryManager::fillEditPanel(int row) {
    const MemRow& cells = list_.grid().row(row);
    EditPanelFields f;
    std::string label = cells[ColChannel];
    if (banked()) {
        // Only a two-character banked label gets a zero, so "A12" stays as it is and splits into
        // A, 1, 2.
        if (label.size() == 2) label.insert(1, "0");  // A5 becomes A05
        f.cmbBNew = Mid(label, 0, 1);
        f.cmbNewD1 = Mid(label, 1, 1);
        f.cmbNewD2 = Right(label, 1);
    } else {
        if (label.size() == 1) label = "0" + label;  // 5 becomes 05
        f.cmbNewD1 = Mid(label, 0, 1);
        f.cmbNewD2 = Right(label, 1);
    }
    f.txtFrA = cells[ColFreqA];
    f.txtFrB = cells[ColFreqB];
    f.cmbMoA = cells[ColModeA];
    f.cmbMoB = cells[ColModeB];
    f.cmbSplit = cells[ColSplit];
    f.cmbShift = cells[ColShift];
    f.txtName = WithoutTrailingBlanks(cells[ColName]);
    f.cmbFilter = cells[ColFilter];
    f.cmbToneFR = cells[ColReptr];
    f.cmbTsqlFr = cells[ColTsql];
    // The DTCS cell holds a three-character code followed by a two-character polarity; they are
    // split into the two boxes here.
    f.cmbDFr = Mid(cells[ColDtcs], 0, 3);
    f.cmbDPol = Right(cells[ColDtcs], 2);
    f.cmbTone = cells[ColTone];
    f.cmbSkip = cells[ColScan];
    view_->showEditPanel(f);
}

void MemoryManager::onGridDoubleClick(int row) {
    if (!view_) return;
    state_.CellEditActive = false;
    const std::string label = list_.grid().cell(row, ColChannel);
    // A label that names no channel (the trailing blank row) leaves the window open.
    if (banked()) {
        // The letter becomes the bank digit and the rest the channel number, so "A5" becomes "105"
        // and "C12" becomes "312".
        const int bank = label.empty() ? 0 : BankNumber(label[0]);
        const std::string number = Mid(label, 1);
        // A label without a known bank letter or with non-digits after it (such as the blank row)
        // returns here and the window stays open.
        if (bank == 0 || !AllDigits(number)) return;
        selection_.MemChannelNumber = std::to_string(bank) + (number.size() < 2 ? "0" + number : number);
    } else {
        if (label.empty()) return;
        selection_.MemChannelNumber = label;
    }
    // Clearing the call command tells the panel to select MemChannelNumber instead of a call
    // channel.
    selection_.MemSelectCommand.reset();
    closeWindow();
}

void MemoryManager::onGridMouseDown(bool rightButton, int xTwips) {
    // The context menu is not offered while a transfer is running, so its commands cannot start
    // one alongside it.
    if (!view_ || !rightButton || transferRunning_) return;
    state_.PopupX = xTwips;
    view_->showPopupMenu();
}

// Only the position is recorded; nothing else happens on a move.
void MemoryManager::onGridMouseMove(int yTwips) { state_.PointerY = yTwips; }

void MemoryManager::onGridKeyPress(int keyAscii) {
    // Keys count only while an in-place edit is active on a clicked row and no transfer uses the
    // list.
    if (!state_.CellEditActive || !state_.RowPicked || transferRunning_) return;
    MemoryGrid& grid = list_.grid();
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    std::string cell = grid.cell(row, column);
    // Backspace on an empty cell falls through to the column checks, which append nothing for it.
    if (keyAscii == KeyBackspace && !cell.empty()) {
        cell.pop_back();
        grid.setCell(row, column, cell);
        return;
    }
    const char key = static_cast<char>(keyAscii);
    const bool digit = key >= '0' && key <= '9';
    std::string append;
    switch (column) {
        case ColFreqA:
        case ColFreqB:
            // Frequencies are typed as up to nine digits; any other key is dropped.
            if (cell.size() >= 9 || !digit) return;
            append = std::string(1, key);
            break;
        case ColSplit:
        case ColScan:
            if (!cell.empty()) return;
            // A one-character cell takes only y or n in either case; other keys append nothing.
            if (key == 'y' || key == 'Y' || key == 'n' || key == 'N') append = std::string(1, key);
            break;
        case ColName:
            // The radios store the printable characters 32..126 only; DEL would be refused.
            if (cell.size() >= 9 || keyAscii < 32 || keyAscii > 126) return;
            append = std::string(1, key);
            break;
        case ColFilter:
            // The filter cell takes a single digit from 1 to 3.
            if (!cell.empty() || key < '1' || key > '3') return;
            append = std::string(1, key);
            break;
        default:
            break;  // nothing is typed into the other columns
    }
    if (!append.empty()) grid.setCell(row, column, cell + append);
    // Keys that pass the checks above mark the list as changed, even when they append nothing.
    list_.setMemoryListUnchanged(false);
}

// --- list commands ---

void MemoryManager::onSortList() {
    if (!view_) return;
    // ClickedColumn is 0 unless a cell was clicked since the last sort.
    list_.sortList(state_.ClickedColumn);
    state_.ClickedColumn = 0;
    // The sorted order is written to memch.txt straight away instead of waiting for Exit.
    writeMemFile();
}

void MemoryManager::onClearList() {
    if (!view_) return;
    // Clearing only empties the grid; memch.txt stays as it is until a write replaces it.
    list_.grid().clear();
    SetUpGrid();
}

void MemoryManager::writeMemFile() {
    // Declining to replace an unreadable memch.txt skips the write silently; the list keeps its
    // edits.
    if (!mayReplaceWorkingList()) return;
    const WriteMemFileResult written = document_.writeWorkingList(model_);
    // A failed write keeps the old file, so no partial list replaces it.
    if (!written.file) {
        view_->messageBox("memch.txt could not be written: " + written.file.error +
                          ". The file is kept as it was.");
        return;
    }
    std::string text;
    if (!written.rowsLeftOut.empty())
        text += "These channels could not be written to memch.txt:" + ProblemList(written.rowsLeftOut);
    if (!written.rowsKeptAsBefore.empty()) {
        // When both kinds of problem occur, they go into a single message, separated by a blank
        // line.
        if (!text.empty()) text += "\n\n";
        text +=
            "These channels could not be written to memch.txt as the list shows them; memch.txt keeps "
            "them as they were read:" +
            ProblemList(written.rowsKeptAsBefore);
    }
    if (!text.empty()) view_->messageBox(text);
}

// --- quick select and closing ---

void MemoryManager::onSelect() {
    if (!view_) return;
    const std::string d1 = view_->controlText(MemControl::cmbChD1);
    std::string d2 = view_->controlText(MemControl::cmbChD2);
    // Both digits 0 would name channel 00, so the second digit becomes 1 and the box shows it.
    if (d1 == "0" && d2 == "0") {  // there is no channel 00
        d2 = "1";
        view_->setControlText(MemControl::cmbChD2, d2);
    }
    // With banks the zero-based bank index leads: bank index 2 with digits 0 and 7 gives "307";
    // without banks the number is just "07".
    selection_.MemChannelNumber = banked() ? std::to_string(view_->bankIndex() + 1) + d1 + d2 : d1 + d2;
    selection_.MemSelectCommand.reset();
    closeWindow();
}

void MemoryManager::onCall1() {
    if (!view_) return;
    const RadioModelInfo* info = FindRadioModel(modelName_);
    // The same model checks as the button states, so this handler does nothing where the button is
    // disabled.
    if (!info || info->bit == IC756PROIII) return;
    // One model bit gets the first of its two call channels; every other allowed model gets the
    // single call command.
    selection_.MemSelectCommand = info->bit == IC7000 ? CallChannel::Ic7000First : CallChannel::Ic746Pro;
    closeWindow();
}

void MemoryManager::onCall2() {
    if (!view_) return;
    const RadioModelInfo* info = FindRadioModel(modelName_);
    if (!info || info->bit != IC7000) return;
    selection_.MemSelectCommand = CallChannel::Ic7000Second;
    closeWindow();
}

void MemoryManager::onEnd() {
    // Only the panel part is folded away; the window stays open.
    if (view_) view_->setWindowHeight(MemListViewHeight);
}

void MemoryManager::onExit() {
    if (!view_) return;
    // Unsaved edits are written to memch.txt before unload runs, so unload's save question offers
    // a separate file copy.
    if (!list_.memoryListUnchanged()) writeMemFile();
    // Cleared on Exit only, so the panel makes no channel selection after Exit, but does after
    // Select, Goto or a call button.
    selection_.ChannelSelectPending = false;
    state_.RowPicked = false;
    closeWindow();
}

void MemoryManager::closeWindow() {
    // unload runs while the view is still attached, since its save question and file dialog need
    // it.
    unload();
    MemoryManagerView* view = view_;
    view->closeWindow();
}

void MemoryManager::unload() {
    // Answering No drops the file copy; Yes opens the save dialog, whose result is not checked
    // here.
    if (!list_.memoryListUnchanged() && view_->askYesNo(SaveListQuestion, ListChangedTitle)) saveToPc();
    list_.clearRowChanged();
    // Set before onStop so that a clear of the radio's memories still running ends at its next
    // channel.
    state_.ClearRigAbort = true;
    onStop();
    // The mode picker must not go on leaving mode names for a list that is no longer open.
    state_.CellEditActive = false;
    selection_.MemoryManagerOpen = false;
}

// --- the radio's memories ---

void MemoryManager::onReadAllRigMemories() {
    if (!view_) return;
    const RadioModelInfo* info = FindRadioModel(modelName_);
    if (!info) {
        view_->messageBox("Choose the radio model in the setup panel before reading its memories.");
        return;
    }
    // Checked before the save question, so declining to replace an unreadable memch.txt leaves the
    // list untouched.
    if (!mayReplaceWorkingList()) return;
    // The read replaces the list: edits not yet saved are offered a file first, and a save the
    // operator cancels (or that fails) cancels the read with it.
    if (!list_.memoryListUnchanged() && view_->askYesNo(SaveListFirstQuestion, ListChangedTitle) &&
        !saveToPc())
        return;

    // The wait pointer is reset in finishRead, which every outcome of the read reaches.
    view_->setWaitPointer(true);
    // The range text is "All" for radios without banks (set in onLoad), otherwise the bank the
    // operator picked.
    const MemReadPlan plan = PlanMemRead(*info, view_->controlText(MemControl::cmbRB),
                                         ChannelsPerBank(options_.MaxChannelsPerBank));
    readRadio(plan, [this](const MemReadResult& read) { finishRead(read); });
}

// Tells the window's bar how the read goes, while the manager is there (it lives as long as
// the program).
class MemoryManager::ReadBar : public MemReadProgress {
public:
    explicit ReadBar(MemoryManager& manager) : manager_(manager) {}
    // The second argument is not needed; the bar's scale comes from the plan alone.
    void readStarted(const MemReadPlan& plan, int) override { manager_.readStarted(plan); }
    void channelRead(const MemReadStep& step) override { manager_.channelRead(step); }
    void readFinished() override { manager_.readFinished(); }

private:
    MemoryManager& manager_;
};

void MemoryManager::readRadio(const MemReadPlan& plan, std::function<void(const MemReadResult&)> then) {
    // The transfer is flagged before the read starts so that grid edits and the context menu wait
    // from the first channel on.
    beginTransfer();
    MemRead(session_, plan, std::make_shared<ReadBar>(*this),
            [this, then = std::move(then)](const MemReadResult& read) {
                // The flag is cleared before `then` runs, so the handlers that show the result see
                // no transfer running.
                endTransfer();
                then(read);
            });
}

void MemoryManager::finishRead(const MemReadResult& read) {
    if (!view_) return;
    view_->setWaitPointer(false);
    // A stopped read is checked first, so even channels already read are thrown away.
    if (read.stopped) {
        view_->messageBox(ReadStoppedMessage);
        return;
    }
    // A read with no answer at all leaves the list and file alone; a radio that refused some
    // channels gets its own message.
    if (!read.radioAnswered()) {
        // Nothing was heard of any channel: the list on screen and "memch.txt" stay as they were.
        view_->messageBox(read.refused > 0 ? RadioRefusedMessage : RadioDidNotAnswerMessage);
        return;
    }
    if (!read.complete()) {
        keepIncompleteReadIfChosen(read);
        return;
    }
    keepRead(read.lines);
}

void MemoryManager::keepRead(const std::vector<std::string>& lines) {
    // The read becomes memch.txt and the list at once, from memory.
    prepareList();
    // The list is laid out again before the lines replace both the file and what the grid shows.
    const ReplaceResult kept = document_.replaceWorkingList(lines, model_);
    // Marked as changed even when the write succeeds, so Exit writes the list again and unload
    // offers a file copy.
    list_.setMemoryListUnchanged(false);
    if (!kept.written()) {
        // The channels are shown as read; "Exit" tries to write them again.
        view_->messageBox("memch.txt could not be written: " + kept.file.error +
                          ". The list shows the channels as read; Exit writes them again.");
    }
}

void MemoryManager::keepIncompleteReadIfChosen(const MemReadResult& read) {
    // What arrived is shown; memch.txt and memch_last.txt change only when the operator keeps it.
    setUpMemoryWindow(&read.lines);
    // For example, "3 of 100 channels gave no answer: " followed by the labels that failed.
    const std::string missing = std::to_string(read.missing.size()) + " of " + std::to_string(read.planned) +
                                " channels gave no answer: " + ChannelListText(read.missing) + ".";
    if (!view_->askYesNo(missing +
                             "\n\nThe list shows the channels that did answer. Keep it as memch.txt (the "
                             "list before goes to memch_last.txt)? No shows memch.txt as it was.",
                         IncompleteReadTitle)) {
        // Answering No loads memch.txt again and counts that list as unchanged, as a fresh load
        // would.
        setUpMemoryWindow(nullptr);
        list_.setMemoryListUnchanged(true);
        return;
    }
    keepRead(read.lines);
}

void MemoryManager::readStarted(const MemReadPlan& plan) {
    // The plan is kept because later progress steps carry only the count done and the bar's
    // fraction needs the whole plan.
    readPlan_ = plan;
    if (!view_) return;
    view_->showReadProgress();
    // The bar starts at width 1 rather than 0 so that it is visible from the start.
    view_->setReadBarWidth(1);
}

void MemoryManager::channelRead(const MemReadStep& step) {
    if (!view_) return;
    // The width is 1 plus the frame width times the fraction done, rounded: with a frame 3000 wide
    // and half the plan done, 1 + 1500 = 1501.
    view_->setReadBarWidth(
        1 + static_cast<int>(std::lround(ReadProgressFrameWidth * ReadBarFraction(readPlan_, step.done))));
}

void MemoryManager::readFinished() {
    if (view_) view_->hideReadProgress();
}

// --- list files ---

void MemoryManager::onSaveToPc() {
    if (view_) saveToPc();
}

bool MemoryManager::saveToPc() {
    // A cancelled dialog reaches saveTo as well; the returned result reports the cancel.
    const std::string chosen = view_->chooseSaveFile(SaveDialogTitle, document_.savedListsFolder());
    const SaveToPcResult saved = document_.saveTo(chosen);
    // Cancelling returns false, which onReadAllRigMemories takes as a reason not to read.
    if (saved.cancelled) return false;
    if (!saved.file) {
        view_->messageBox("The list could not be saved: " + saved.file.error);
        return false;
    }
    if (saved.cellsAltered > 0) {
        // The count picks singular or plural wording: 1 gives "1 cell held ... it was", 3 gives "3
        // cells held ... they were".
        const bool one = saved.cellsAltered == 1;
        view_->messageBox(std::to_string(saved.cellsAltered) + (one ? " cell held" : " cells held") +
                          " a \";\" or a line break, which a saved list cannot carry; " +
                          (one ? "it was" : "they were") + " saved with \":\" or a blank instead.");
    }
    return true;
}

void MemoryManager::onLoadFromPc() {
    if (!view_) return;
    // In-place typing ends before the grid's rows are replaced.
    state_.CellEditActive = false;
    const std::string chosen = view_->chooseOpenFile(OpenDialogTitle, document_.savedListsFolder());
    const LoadFromPcResult loaded = document_.loadFrom(chosen);
    if (loaded.cancelled) return;
    if (!loaded.file) {
        view_->messageBox("The list could not be loaded: " + loaded.file.error +
                          ". The list is kept as it was.");
        return;
    }
    if (loaded.rowsLeftOut > 0) {
        view_->messageBox("The file holds " + std::to_string(loaded.rowsLeftOut) +
                          " rows more than the list can hold; only the first 600 channels were loaded.");
    }
    // Every row loaded is checked against what the radio can store; a row that fails is shown, but
    // neither written nor sent until it is put right.
    std::vector<std::string> notStorable;
    const MemoryGrid& grid = list_.grid();
    // Rows are checked from 1 on; a row whose channel cell is empty is skipped.
    for (int row = 1; row < grid.rowCount(); ++row) {
        MemRow cells = grid.row(row);
        if (cells[ColChannel].empty()) continue;  // the blank row
        const MemRecord record = StorableRowToRecord(cells, model_);
        // Each problem is listed as its channel label, a colon, and the reason the record could
        // not be made.
        if (!record.valid) notStorable.push_back(cells[ColChannel] + ": " + record.problem);
    }
    if (!notStorable.empty()) {
        view_->messageBox("The file holds values the " + std::string(MemoryCapabilitiesOf(model_).modelName) +
                          " cannot store. These channels are shown, but neither written nor sent until "
                          "they are put right:" +
                          ProblemList(notStorable));
    }
}

void MemoryManager::onUndoAllChanges() {
    // A refused replacement of an unreadable memch.txt cancels the undo before anything changes.
    if (!view_ || !mayReplaceWorkingList()) return;
    // Without a readable backup "memch.txt" stays as it is and is loaded again.
    prepareList();
    // The result goes through the same reporting as an ordinary load, so an unreadable file or
    // values the radio cannot store get the same messages.
    showLoaded(document_.undoAllChanges(model_));
}

}  // namespace veldrin
