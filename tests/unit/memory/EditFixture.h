/*
 * Supplies a gtest fixture that builds the memory manager and its edit panel on demand. It uses a
 * radio session on a fake port, settings, a temporary folder and test doubles for the window and
 * the pickers. A test calls open first, which writes the stored channel lines, wires the pickers
 * to their scripted view, creates the manager and panel, loads, starts polling and then clears the
 * port's command log. After that, helpers read the grid by label, collect the channel writes the
 * port saw and type values into panel controls. The window doubles' function hooks let a test run
 * its own code in the middle of a transfer, a popup or a close.
 */
#pragma once

// The memory manager with its edit panel and pickers, against a recording window, scripted
// pickers and a radio that answers FB to every write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RecordBuilders.h"
#include "RecordingMemoryView.h"
#include "memory/ChannelEditPanel.h"
#include "memory/MemoryManager.h"
#include "memory/WorkingListFile.h"
#include "panel/MemorySelection.h"
#include "panel/ModeSelection.h"
#include "panel/PickerPopups.h"
#include "panel/PickerResults.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "unit/control/ProgramFixture.h"
#include "unit/support/ControlFakes.h"
#include "unit/support/FakeTimer.h"
#include "unit/support/PanelControlFakes.h"

namespace veldrin::test {

// The memory window whose progress the test can follow: what the operator does while a transfer
// shows how far it has come.
class EditWindowView : public RecordingMemoryView {
public:
    // When set, this runs after each progress update below, so a test can act while a read or
    // write is still under way.
    std::function<void()> duringTransfer;
    void setReadBarWidth(int twips) override {
        RecordingMemoryView::setReadBarWidth(twips);
        if (duringTransfer) duringTransfer();
    }
    void setControlText(MemControl control, const std::string& text) override {
        RecordingMemoryView::setControlText(control, text);
        // Only the lblMemWr label triggers the hook; changes to other texts are just recorded.
        if (control == MemControl::lblMemWr && duringTransfer) duringTransfer();
    }
    // The corner is fixed, so tests can compare popup places against known numbers.
    PopupPlace windowCorner() const override { return {1000, 2000}; }
    // What the real window does when it closes: it leaves the logic.
    std::function<void()> closing;
    void closeWindow() override {
        RecordingMemoryView::closeWindow();
        // The hook runs after the recording, so the close is already logged when the test's own
        // code runs.
        if (closing) closing();
    }
    // The panel's controls take the row's texts, as the window's do.
    void showEditPanel(const EditPanelFields& f) override {
        RecordingMemoryView::showEditPanel(f);
        const std::pair<MemControl, const std::string*> fields[] = {
            {MemControl::cmbBNew, &f.cmbBNew},     {MemControl::cmbNewD1, &f.cmbNewD1},
            {MemControl::cmbNewD2, &f.cmbNewD2},   {MemControl::txtFrA, &f.txtFrA},
            {MemControl::txtFrB, &f.txtFrB},       {MemControl::cmbMoA, &f.cmbMoA},
            {MemControl::cmbMoB, &f.cmbMoB},       {MemControl::cmbSplit, &f.cmbSplit},
            {MemControl::cmbShift, &f.cmbShift},   {MemControl::txtName, &f.txtName},
            {MemControl::cmbFilter, &f.cmbFilter}, {MemControl::cmbToneFR, &f.cmbToneFR},
            {MemControl::cmbTsqlFr, &f.cmbTsqlFr}, {MemControl::cmbDFr, &f.cmbDFr},
            {MemControl::cmbDPol, &f.cmbDPol},     {MemControl::cmbTone, &f.cmbTone},
            {MemControl::cmbSkip, &f.cmbSkip},
        };
        // Each listed control's text is overwritten with the panel field. Later reads see what the
        // panel showed until fillPanel or the code under test changes them.
        for (const auto& [control, text] : fields) texts[control] = *text;
    }
};

// Pickers answering from a script.
class ScriptedPickerWindows : public PickerPopupsView {
public:
    // This value is returned for every list, whatever window or items were asked for. If it is
    // left empty, every pick returns no choice.
    std::optional<int> listChoice;
    std::string enteredFrequency;  // what frmInvulFreq leaves, when set
    std::vector<std::string> opened;
    std::vector<PopupPlace> places;
    // This must point at the fixture's results before any picker opens, because showFrequencyEntry
    // writes through it; open sets it.
    PickerResults* results = nullptr;
    std::function<void()> whileOpen;

    void showFrequencyEntry(PopupPlace place) override {
        record("frmInvulFreq", place);
        // With no scripted entry, the frequency to edit comes back unchanged.
        results->EnteredFreq = enteredFrequency.empty() ? results->FreqToEdit : enteredFrequency;
    }
    std::optional<int> pickFromList(const std::string& window, const std::vector<std::string>&,
                                    PopupPlace place) override {
        record(window, place);
        return listChoice;
    }
    void showToneFrequencyList(PopupPlace place) override { record("frmToneFr", place); }
    void showDtcsLists(PopupPlace place) override { record("frmDtcs", place); }

private:
    void record(const std::string& window, PopupPlace place) {
        opened.push_back(window);
        places.push_back(place);
        // The hook runs after the window is logged, while the popup is still open from the
        // caller's point of view.
        if (whileOpen) whileOpen();
    }
};

// Reads the whole file in binary mode, so CR LF endings come back exactly as written.
inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class EditFixture : public ::testing::Test {
protected:
    // Members are built in declaration order. session needs port and timer1, pickers needs
    // results, and modes needs session, results and selectionView, so these lines must keep their
    // order.
    RadioLikePort port;
    FakeTimer timer1;
    RadioSession session{port, timer1};
    Options options;
    MemorySelection selection;
    TempFolder folder;
    EditWindowView view;
    PickerResults results;
    ScriptedPickerWindows pickerWindows;
    PickerPopups pickers{results};
    RecordingSelectionView selectionView;
    ModeSelection modes{session, results, selectionView};
    // Only open creates these, after it has set the settings they read. A test that does not call
    // open must not use manager, panel or the helpers that go through them.
    std::unique_ptr<MemoryManager> manager;
    std::unique_ptr<ChannelEditPanel> panel;

    std::filesystem::path file(const char* name) const { return folder.path() / name; }

    void writeMemch(const std::vector<std::string>& records) {
        std::ofstream out(file(MemchFileName), std::ios::binary | std::ios::trunc);
        for (const std::string& record : records) out << record << "\r\n";
    }

    // The window opened on `model`, with `records` in "memch.txt".
    void open(const std::string& model, const std::vector<std::string>& records,
              const std::string& maxMem = "99") {
        options.RadioModel = model;
        options.MaxChannelsPerBank = maxMem;
        // The IC-7000 gets the three-digit channel 101 and the onLoad argument A01. Other models
        // get 01 for both.
        selection.MemChannelNumber = model == "IC-7000" ? "101" : "01";
        // The stored lines are on disk before the manager is built and loaded.
        writeMemch(records);
        pickerWindows.results = &results;
        pickers.attachView(&pickerWindows);
        manager = std::make_unique<MemoryManager>(
            MemoryManager::Parts{session, options, selection, folder.path().string()});
        panel = std::make_unique<ChannelEditPanel>(*manager, pickers, modes, results);
        manager->attachView(&view);
        manager->onLoad(model == "IC-7000" ? "A01" : "01");
        session.startPolling();
        // Clearing the log here leaves only commands caused by the test for writes() to see.
        port.commands.clear();
    }

    MemoryGrid& grid() { return manager->list().grid(); }
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        // Row 0 is the header, so labels start at row 1. They include the empty label of the
        // trailing blank row.
        for (int row = 1; row < grid().rowCount(); ++row) out.push_back(grid().cell(row, ColChannel));
        return out;
    }
    int rowOf(const std::string& label) {
        for (int row = 1; row < grid().rowCount(); ++row)
            if (grid().cell(row, ColChannel) == label) return row;
        // Returning 0, the header row, means that no row has that label.
        return 0;
    }
    std::vector<std::string> writes() const {
        std::vector<std::string> out;
        for (const std::string& command : port.commands)
            if (command.rfind("1A00", 0) == 0) out.push_back(command);
        return out;
    }
    // The panel as the operator fills it.
    void fillPanel(const std::string& bank, const std::string& d1, const std::string& d2,
                   const std::string& freq) {
        // Only these four controls change; the rest keep whatever showEditPanel or earlier code
        // left in them.
        view.texts[MemControl::cmbBNew] = bank;
        view.texts[MemControl::cmbNewD1] = d1;
        view.texts[MemControl::cmbNewD2] = d2;
        view.texts[MemControl::txtFrA] = freq;
    }
};

// Only the frequency is set; every other field keeps RecordSide's defaults.
inline RecordSide FmSide(const std::string& freq) {
    RecordSide side;
    side.freq = freq;
    return side;
}

inline std::string Ic7000At(const std::string& address, const std::string& freq, const std::string& name) {
    const RecordSide a = FmSide(freq);
    // Flags are 00 and side B comes from FixedBSide. The IC-7000 passes true here, and the
    // IC-746PRO helper below passes false.
    return Ic7000Record(address, "00", a, FixedBSide(a, true), name);
}

inline std::string Ic746At(const std::string& address, const std::string& freq, const std::string& name) {
    const RecordSide a = FmSide(freq);
    return Ic746ProRecord(address, "00", a, FixedBSide(a, false), name);
}

}  // namespace veldrin::test
