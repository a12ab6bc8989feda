/*
 * Runs the memory manager's channel edit panel: it fills the panel's boxes with defaults and a
 * free channel, turns the boxes into a list row, checks that the radio can store that row, and
 * appends it, inserts it or lets it replace a row in the memory grid. Edit opens the picker that
 * suits the clicked column and writes the choice into the cell, giving the cell its text back when
 * nothing was picked. Each handler but onFreqBoxChanged first checks ready(): a view exists and no
 * transfer runs. A row that enters the list is marked changed, the whole list as modified, and the
 * manager is told through onUploadChanged.
 */
#include "memory/ChannelEditPanel.h"

#include <set>

#include "memory/MemoryCapabilities.h"
#include "memory/MemoryManager.h"
#include "memory/RecordCodec.h"
#include "memory/StorableValues.h"
#include "panel/ModeSelection.h"
#include "panel/PickerPopups.h"
#include "panel/PickerResults.h"

namespace veldrin {

namespace {

// FindFreeChannel reads the first five letters, one per bank.
constexpr const char* BankLetters = "ABCDE";
// Two digit boxes make the number, so each bank holds channels 1 to 99.
constexpr int MaxChannelNumber = 99;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The whole text as a number, or nothing when it is not one.
std::optional<int> WholeNumber(const std::string& text) {
    // At most four characters, so the value stays within 9999; "05" gives 5, while "", " 5" and
    // "5a" give nothing.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

// Row 0 is the header and is skipped. Labels are compared as written, bank letter plus the number
// without leading zeros: with A1 and A2 in the list the search returns bank "A", number 3. Without
// banks only 1..99 are searched and the bank stays empty; nothing is returned when every label is
// taken.
std::optional<FreeChannel> FindFreeChannel(const MemoryGrid& grid, bool banked) {
    std::set<std::string> labels;
    for (int row = 1; row < grid.rowCount(); ++row) labels.insert(grid.cell(row, ColChannel));
    const int banks = banked ? 5 : 1;
    for (int bank = 0; bank < banks; ++bank) {
        const std::string letter = banked ? std::string(1, BankLetters[bank]) : std::string();
        for (int number = 1; number <= MaxChannelNumber; ++number)
            if (!labels.count(letter + std::to_string(number))) return FreeChannel{letter, number};
    }
    return std::nullopt;
}

// Every handler that reads manager_.view() without checking relies on this test having passed.
bool ChannelEditPanel::ready() const { return manager_.view() && !manager_.transferRunning(); }

// --- New Item, New/Default ---

void ChannelEditPanel::onNewItem() {
    // The defaults below are written before the free-channel search, so a full list still leaves
    // the panel reset.
    if (!ready()) return;
    MemoryManagerView& view = *manager_.view();
    view.setWindowHeight(MemPanelViewHeight);
    const std::pair<MemControl, const char*> defaults[] = {
        {MemControl::txtFrA, ""},        {MemControl::txtFrB, ""},     {MemControl::txtName, ""},
        {MemControl::cmbMoA, "LSB"},     {MemControl::cmbMoB, "LSB"},  {MemControl::cmbSplit, "N"},
        {MemControl::cmbShift, "Sim"},   {MemControl::cmbFilter, "2"}, {MemControl::cmbToneFR, "88.5"},
        {MemControl::cmbTsqlFr, "88.5"}, {MemControl::cmbDFr, "023"},  {MemControl::cmbTone, "FM"},
        {MemControl::cmbDPol, "NN"},
    };
    for (const auto& [control, text] : defaults) view.setControlText(control, text);

    const std::optional<FreeChannel> free = FindFreeChannel(manager_.list().grid(), manager_.banked());
    if (!free) {
        view.messageBox(AllOccupiedMessage);
        return;
    }
    // Padded to two digits for the two boxes: 7 becomes "07", so D1 gets "0" and D2 gets "7".
    const std::string digits = (free->number < 10 ? "0" : "") + std::to_string(free->number);
    view.setControlText(MemControl::cmbNewD1, digits.substr(0, 1));
    view.setControlText(MemControl::cmbNewD2, digits.substr(1, 1));
    // Without banks the bank box is left as it was.
    if (manager_.banked()) view.setControlText(MemControl::cmbBNew, free->bank);
}

// --- the channel of the panel ---

std::optional<int> ChannelEditPanel::channelNumber() {
    // Precondition: a view exists. Digits "0" and "7" join to "07" and give 7; empty boxes, 0 or
    // anything above 99 give nothing.
    MemoryManagerView& view = *manager_.view();
    // The digit boxes take typed text too; only digits name a channel.
    const std::optional<int> value =
        WholeNumber(view.controlText(MemControl::cmbNewD1) + view.controlText(MemControl::cmbNewD2));
    if (!value || *value < 1 || *value > MaxChannelNumber) return std::nullopt;
    return value;
}

// The number is written without leading zeros: bank "B" and 7 give "B7", and without banks just
// "7".
std::string ChannelEditPanel::channelLabel(int number) {
    const std::string bank =
        manager_.banked() ? manager_.view()->controlText(MemControl::cmbBNew) : std::string();
    return bank + std::to_string(number);
}

MemRow ChannelEditPanel::buildRowText() {
    MemoryManagerView& view = *manager_.view();
    auto text = [&](MemControl control) { return view.controlText(control); };
    MemRow row;
    // Boxes that name no channel yield number 0, so the label becomes "0" or, with banks, the bank
    // letter and 0.
    row[ColChannel] = channelLabel(channelNumber().value_or(0));
    row[ColFreqA] = text(MemControl::txtFrA);
    row[ColFreqB] = text(MemControl::txtFrB);
    row[ColModeA] = text(MemControl::cmbMoA);
    row[ColModeB] = text(MemControl::cmbMoB);
    row[ColSplit] = text(MemControl::cmbSplit);
    row[ColShift] = text(MemControl::cmbShift);
    row[ColName] = text(MemControl::txtName);
    row[ColFilter] = text(MemControl::cmbFilter);
    row[ColReptr] = text(MemControl::cmbToneFR);
    row[ColTsql] = text(MemControl::cmbTsqlFr);
    // The DTCS cell joins code and polarity: "023" and "NN" give "023NN".
    row[ColDtcs] = text(MemControl::cmbDFr) + text(MemControl::cmbDPol);
    row[ColTone] = text(MemControl::cmbTone);
    row[ColScan] = text(MemControl::cmbSkip);
    return row;
}

// A row the radio's memory cannot hold is refused with the reason before it enters the list.
bool ChannelEditPanel::storable(const MemRow& row) {
    // The conversion runs on a copy, so `row` reaches the grid exactly as built from the boxes.
    MemRow completed = row;
    const MemRecord record = StorableRowToRecord(completed, manager_.model());
    const std::string& problem = record.problem;
    if (record.valid) return true;
    manager_.view()->messageBox("The " + std::string(MemoryCapabilitiesOf(manager_.model()).modelName) +
                                " cannot store this channel: " + problem +
                                ". The list and the radio are left as they were.");
    return false;
}

// --- Append ---

void ChannelEditPanel::onAppend() {
    if (!ready()) return;
    MemoryManagerView& view = *manager_.view();
    // The checks run in this order: frequency A, then the digit boxes, then, with banks, the bank
    // box.
    if (view.controlText(MemControl::txtFrA).empty()) {
        view.messageBox(NoFrequencyMessage);
        return;
    }
    if (view.controlText(MemControl::cmbNewD1).empty() || view.controlText(MemControl::cmbNewD2).empty() ||
        (manager_.banked() && view.controlText(MemControl::cmbBNew).empty())) {
        view.messageBox(NoChannelMessage);
        return;
    }
    // An empty B frequency takes A's, so a simplex channel needs only one frequency.
    if (view.controlText(MemControl::txtFrB).empty())
        view.setControlText(MemControl::txtFrB, view.controlText(MemControl::txtFrA));
    if (view.controlText(MemControl::cmbNewD1) == "0" && view.controlText(MemControl::cmbNewD2) == "0")
        view.setControlText(MemControl::cmbNewD2, "1");  // there is no channel 00
    const std::optional<int> number = channelNumber();
    if (!number) {
        view.messageBox(NoChannelMessage);
        return;
    }
    const std::string label = channelLabel(*number);

    MemoryList& list = manager_.list();
    MemoryGrid& grid = list.grid();
    for (int row = 1; row < grid.rowCount(); ++row) {
        const std::string& cell = grid.cell(row, ColChannel);
        // Without banks the labels compare as numbers: a cell 5 is channel 05.
        const bool same = manager_.banked() ? cell == label : WholeNumber(cell) == number;
        if (same) {
            view.messageBox(ChannelOccupiedMessage);
            return;
        }
    }
    const MemRow row = buildRowText();
    if (!storable(row)) return;
    // A grid of header, three channels and trailing blank has five rows, so the row goes in at 4.
    const int at = grid.rowCount() - 1;  // in front of the last row, the trailing blank one while it is there
    // Nothing is marked when the grid refuses the row.
    if (!grid.insertRow(row, at)) return;
    list.setRowChanged(at, true);
    list.setMemoryListUnchanged(false);
    manager_.onUploadChanged();
}

// --- Insert/Update ---

void ChannelEditPanel::onInsertUpdate() {
    if (!ready()) return;
    MemoryManagerView& view = *manager_.view();
    if (view.controlText(MemControl::txtFrA).empty()) {
        view.messageBox(NoFrequencyMessage);
        return;
    }
    // Same fallback as Append, done before the number is read; a "00" entry is not turned into 01
    // here and is refused by channelNumber.
    if (view.controlText(MemControl::txtFrB).empty())
        view.setControlText(MemControl::txtFrB, view.controlText(MemControl::txtFrA));
    const std::optional<int> number = channelNumber();
    if (!number) {
        view.messageBox(NoChannelMessage);
        return;
    }
    const std::string label = channelLabel(*number);
    const MemRow row = buildRowText();
    if (!storable(row)) return;

    MemoryList& list = manager_.list();
    MemoryGrid& grid = list.grid();
    const int clicked = manager_.state().ClickedRow;
    // A clicked row outside the channel rows ends the handler silently, after the checks above
    // have already run.
    if (clicked < 1 || clicked >= grid.rowCount()) return;
    // Update only when the clicked row carries the same label; otherwise the new row goes in front
    // of the clicked one and both stay.
    const bool update = grid.cell(clicked, ColChannel) == label;
    // An updated channel keeps the record it was read as: what the panel does not show (the B
    // side's tones, say) goes back to the radio as it was.
    const std::string record = update ? grid.record(clicked) : std::string();
    // The new row goes in first, so that replacing the only row of the list cannot fail halfway.
    if (!grid.insertRow(row, clicked)) return;
    if (update) {
        // The insert pushed the old row down to clicked + 1, which is the one removed; the saved
        // record is then put onto the new row.
        grid.removeRow(clicked + 1);
        grid.setRecord(clicked, record);
    }
    list.setRowChanged(clicked, true);
    list.setMemoryListUnchanged(false);
    manager_.onUploadChanged();
}

// --- Edit ---

PopupPlace ChannelEditPanel::listPickerPlace() const {
    const PopupPlace corner = manager_.view()->windowCorner();
    // Below the quick-select strip at the window's top, shifted right by PopupX.
    return {corner.topTwips + QuickSelectHeight, corner.leftTwips + manager_.state().PopupX};
}

void ChannelEditPanel::onEdit() {
    if (!ready()) return;
    MemoryManagerView& view = *manager_.view();
    MemoryWindowState& state = manager_.state();
    MemoryList& list = manager_.list();
    MemoryGrid& grid = list.grid();
    // The first call without a picked row only warns and sets RowPicked, so the next call goes on
    // to edit.
    if (!state.RowPicked) {
        view.messageBox(SelectMemoryFirstMessage);
        state.RowPicked = true;
        return;
    }
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    if (row < 1 || row >= grid.rowCount()) return;  // the header row is no channel
    state.EditRow = row;
    state.EditCol = column;
    state.CellEditActive = true;
    const bool rowWasChanged = list.rowChanged(row);
    list.setRowChanged(row, true);
    state.SavedCellText = grid.cell(row, column);
    // The cell is emptied while a picker is open; SavedCellText keeps its text for every path that
    // puts it back.
    grid.setCell(row, column, "");

    const RadioModelBit model = manager_.model();
    const bool listWasUnchanged = list.memoryListUnchanged();
    const std::string* result = nullptr;
    // The lists that close on a choice (mode, shift, tone) say whether one was made; the drop-down
    // pickers leave their last choice ever.
    bool chosen = true;
    switch (column) {
        case ColFreqA:
        case ColFreqB: {
            const MemControl box = column == ColFreqA ? MemControl::txtFrA : MemControl::txtFrB;
            list.setMemoryListUnchanged(false);
            results_.FreqToEdit = view.controlText(box);
            // Both frequency columns open the entry at side A's left edge, at the pointer's
            // height.
            pickers_.openFrequencyEntry({state.PointerY, FreqEntryLeftA});
            // The entered frequency goes into the box and the cell as it is, and the return skips
            // the checks after the switch.
            view.setControlText(box, results_.EnteredFreq);
            grid.setCell(row, column, results_.EnteredFreq);
            view.focusGrid();
            return;
        }
        case ColModeA:
        case ColModeB:
            list.setMemoryListUnchanged(false);
            // The mode list answers with a name while a cell is edited, and only then.
            results_.CellEditActive = true;
            chosen = modes_.showModeList(listPickerPlace());
            results_.CellEditActive = false;
            result = &results_.PickedModeName;
            // A refused mode puts the saved text back and returns, leaving the row and the list
            // marked as changed above.
            if (chosen && !CanStoreMode(model, *result)) {
                view.messageBox("The " + manager_.modelName() + " cannot store " + *result +
                                " in a memory channel; the cell keeps its mode.");
                grid.setCell(row, column, state.SavedCellText);
                return;
            }
            break;
        case ColShift:
            list.setMemoryListUnchanged(false);
            chosen = pickers_.openDuplex(listPickerPlace());
            result = &results_.PickedDuplex;
            break;
        case ColReptr:
        case ColTsql:
            list.setMemoryListUnchanged(false);
            pickers_.openToneFrequency(listPickerPlace());
            result = &results_.PickedToneFreq;
            break;
        case ColDtcs:
            list.setMemoryListUnchanged(false);
            pickers_.openDtcs(listPickerPlace());
            result = &results_.PickedDtcs;
            break;
        case ColTone:
            list.setMemoryListUnchanged(false);
            // The second argument is true when the model can store four tone types.
            chosen = pickers_.openToneType(listPickerPlace(), StorableToneTypes(model).size() == 4);
            result = &results_.PickedToneType;
            break;
        default:
            // The cell stays empty for typing.
            view.focusGrid();
            return;
    }
    // Only the mode, shift and tone-type lists can report that no choice was made; for these, the
    // changed marks go back to what they were before this edit.
    if (!chosen) {
        // The list was left without a choice (Esc, its close button): nothing changes.
        grid.setCell(row, column, state.SavedCellText);
        list.setRowChanged(row, rowWasChanged);
        list.setMemoryListUnchanged(listWasUnchanged);
    } else if (result->empty()) {
        // Nothing was ever chosen in this picker: the cell gets its text back.
        grid.setCell(row, column, state.SavedCellText);
        // The list counts as unchanged again, whatever it was before this edit.
        list.setMemoryListUnchanged(true);
    } else {
        grid.setCell(row, column, *result);
    }
    view.focusGrid();
}

// --- the frequency boxes and picAB ---

void ChannelEditPanel::onFreqBoxClick(bool sideB) {
    // Unlike Edit, the entry opens at a fixed place, with side B's own left edge.
    if (!ready()) return;
    MemoryManagerView& view = *manager_.view();
    const MemControl box = sideB ? MemControl::txtFrB : MemControl::txtFrA;
    results_.FreqToEdit = view.controlText(box);
    pickers_.openFrequencyEntry({FreqEntryTop, sideB ? FreqEntryLeftB : FreqEntryLeftA});
    view.setControlText(box, results_.EnteredFreq);
}

void ChannelEditPanel::onFreqBoxChanged(bool sideB) {
    // Checks only for a view, so it runs during a transfer too.
    MemoryManagerView* view = manager_.view();
    if (!view) return;
    const std::string text = view->controlText(sideB ? MemControl::txtFrB : MemControl::txtFrA);
    // One message for each character that is not a digit: "12a4b" shows it twice.
    for (char c : text)
        if (!IsDigit(c)) view->messageBox("Only Numbers");
}

void ChannelEditPanel::onCopyAToB() {
    if (!ready()) return;
    MemoryManagerView& view = *manager_.view();
    view.setControlText(MemControl::txtFrB, view.controlText(MemControl::txtFrA));
}

}  // namespace veldrin
