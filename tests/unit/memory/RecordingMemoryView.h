#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "memory/MemoryManagerView.h"

namespace veldrin::test {

// The memory manager window without a window: keeps what the logic set, answers questions and
// file dialogs from a script and records the read's progress.
class RecordingMemoryView : public MemoryManagerView {
public:
    // Every height the logic set, in call order; the last entry is the window's current height.
    std::vector<int> heights;
    std::map<MemControl, bool> visible;  // absent: as the window starts
    // Holds only the controls whose enabled state was set; isEnabled supplies the starting state
    // for all others.
    std::map<MemControl, bool> enabled;
    // The last text set per control, which controlText reads back.
    std::map<MemControl, std::string> texts;
    int bank = 0;
    std::map<int, int> columnWidths;
    // A copy of the fields from the latest showEditPanel call; panelShown counts the calls, so a
    // second showing is visible too.
    EditPanelFields panel;
    int panelShown = 0;
    int popups = 0;
    std::vector<std::string> questions;  // "title|text"
    std::deque<bool> answers;            // Yes/No in turn; No when the script is empty
    std::vector<std::string> messages;
    std::vector<std::string> dialogs;     // "save title|folder", "open title|folder"
    std::deque<std::string> chosenFiles;  // empty: cancelled
    std::vector<bool> waitPointer;
    std::vector<std::string> progress;  // "show", "<twips>", "hide"
    std::function<void()> duringRead;   // called at each bar step
    // Counts closeWindow calls.
    int closed = 0;

    void setWindowHeight(int twips) override { heights.push_back(twips); }
    void setControlVisible(MemControl control, bool shown) override { visible[control] = shown; }
    void setControlEnabled(MemControl control, bool on) override { enabled[control] = on; }
    void setControlText(MemControl control, const std::string& text) override { texts[control] = text; }
    // A control whose text was never set reads as an empty string, not as a failure.
    std::string controlText(MemControl control) const override {
        auto found = texts.find(control);
        return found == texts.end() ? std::string() : found->second;
    }
    void setBankIndex(int index) override { bank = index; }
    int bankIndex() const override { return bank; }
    void setColumnWidth(int column, int twips) override { columnWidths[column] = twips; }
    void showEditPanel(const EditPanelFields& fields) override {
        panel = fields;
        ++panelShown;
    }
    void showPopupMenu() override { ++popups; }
    // The question is logged before the script is consulted, so it is recorded even when the
    // script is empty and No is returned; with answers {true}, a first question gets Yes and a
    // second gets No.
    bool askYesNo(const std::string& text, const std::string& title) override {
        questions.push_back(title + "|" + text);
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void messageBox(const std::string& text) override { messages.push_back(text); }
    std::string chooseSaveFile(const std::string& title, const std::string& folder) override {
        return choose("save " + title + "|" + folder);
    }
    std::string chooseOpenFile(const std::string& title, const std::string& folder) override {
        return choose("open " + title + "|" + folder);
    }
    // The CSV dialogs log with the same "save" and "open" prefixes as the plain ones, so the
    // dialogs log cannot tell the two kinds apart; the title and folder can.
    std::string chooseCsvSaveFile(const std::string& title, const std::string& folder) override {
        return choose("save " + title + "|" + folder);
    }
    std::string chooseCsvOpenFile(const std::string& title, const std::string& folder) override {
        return choose("open " + title + "|" + folder);
    }
    void setWaitPointer(bool waiting) override { waitPointer.push_back(waiting); }
    void showReadProgress() override { progress.push_back("show"); }
    // The width is logged before duringRead runs, so a hook that inspects progress already sees
    // the current step.
    void setReadBarWidth(int twips) override {
        progress.push_back(std::to_string(twips));
        if (duringRead) duringRead();
    }
    void hideReadProgress() override { progress.push_back("hide"); }
    void closeWindow() override { ++closed; }

    // initially is the caller's statement of how the window starts; it is returned only when the
    // logic never set this control.
    bool isVisible(MemControl control, bool initially) const {
        auto found = visible.find(control);
        return found == visible.end() ? initially : found->second;
    }
    bool isEnabled(MemControl control, bool initially) const {
        auto found = enabled.find(control);
        return found == enabled.end() ? initially : found->second;
    }

private:
    // Shared by all four file dialogs: it logs the dialog, then hands out the next scripted file;
    // an empty queue returns an empty string, which the logic sees as a cancelled dialog.
    std::string choose(const std::string& dialog) {
        dialogs.push_back(dialog);
        if (chosenFiles.empty()) return {};
        const std::string file = chosenFiles.front();
        chosenFiles.pop_front();
        return file;
    }
};

}  // namespace veldrin::test
