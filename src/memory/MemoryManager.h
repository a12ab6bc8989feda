#pragma once

#include <string>
#include <vector>

#include "link/RadioModels.h"
#include "memory/MemoryList.h"
#include "memory/MemoryManagerView.h"
#include "memory/MemoryRead.h"

namespace veldrin {

class RadioSession;
struct MemorySelection;
struct Options;

// Texts of the memory manager's questions and messages.
inline constexpr const char* ListChangedTitle = "Memory list is changed";
inline constexpr const char* SaveListQuestion = "                  Save list ?";
inline constexpr const char* SaveListFirstQuestion = "             Save list first ?";
inline constexpr const char* SaveDialogTitle = "Save MemoryFile on PC";
inline constexpr const char* OpenDialogTitle = "Open MemoryFile from PC";
inline constexpr const char* RadioDidNotAnswerMessage =
    "The radio did not answer. memch.txt and the list are kept as they were.";
inline constexpr const char* RadioRefusedMessage =
    "The radio refused to give its memory channels. memch.txt and the list are kept as they were.";
inline constexpr const char* ExportCsvTitle = "Export CSV (CHIRP)";
inline constexpr const char* ImportCsvTitle = "Import CSV (CHIRP)";
// The folder in the program's folder where lists are saved on the PC.
inline constexpr const char* SavedListsFolderName = "memory";

// The memory manager window's own state. It lives as long as the program: closing the window
// does not reset it.
struct MemoryWindowState {
    bool RowPicked = false;  // a cell was clicked; the edit commands need it
    int ClickedColumn = 0;
    int ClickedRow = 0;
    bool CellEditActive = false;  // a cell is being edited in place (the mode picker reads it)
    int EditRow = 0;              // the cell that an in-place edit emptied; 0 = none
    int EditCol = 0;
    std::string SavedCellText;   // its text before
    int PopupX = 0;              // twips: the last right press on the grid
    int PointerY = 0;            // twips: the last move over the grid
    bool ClearRigAbort = false;  // a running clear of the radio's memories stops at its next channel
};

// The memory manager `frmMemSel`: the list of memory channels, the quick channel select, the
// list files and the read of the radio's memories. One method per event of the window; the
// window itself decides nothing. It closes through its own commands only, and on closing leaves
// MemChannelNumber, MemSelectCommand and ChannelSelectPending for the panel to select from.
class MemoryManager : private MemReadProgress {
public:
    struct Parts {
        RadioSession& session;
        const Options& options;
        MemorySelection& selection;
        std::string appFolder;
    };
    explicit MemoryManager(Parts parts);

    // The window while it is open; events without a window do nothing.
    void attachView(MemoryManagerView* view) { view_ = view; }

    MemoryList& list() { return list_; }
    const MemoryList& list() const { return list_; }
    MemoryWindowState& state() { return state_; }
    const MemoryWindowState& state() const { return state_; }

    // --- events ---
    // Window load; `memChannelCaption` is what the panel's channel label shows ("A01", "C1").
    void onLoad(const std::string& memChannelCaption);
    void onGridClick(int row, int column);  // the cell where the selection ended
    void onGridDoubleClick(int row);        // "Goto"
    void onGridMouseDown(bool rightButton, int xTwips);
    void onGridMouseMove(int yTwips);
    // A typed character (its 8-bit code; 8 is Backspace) for the current cell.
    void onGridKeyPress(int keyAscii);
    void onSortList();
    void onClearList();
    void onSelect();
    void onCall1();
    void onCall2();
    void onEnd();
    void onExit();
    void onReadAllRigMemories();
    void onSaveToPc();
    void onLoadFromPc();
    void onUndoAllChanges();
    // The list as a CHIRP CSV file, and a CHIRP CSV file as the new list (MemoryManagerCsv.cpp).
    void onExportCsv();
    void onImportCsv();

    // --- operations other parts use ---
    // Prepares the window and loads the list from "memch.txt".
    void SetUpMemoryWindow() { setUpMemoryWindow(nullptr); }
    // The grid back to its empty layout, with the model's column widths.
    void SetUpGrid();

    RadioModelBit model() const { return model_; }

private:
    void applyModelDifferences();
    void presetQuickSelect();
    // With `records`, the list shows them instead of "memch.txt" (a read that could not be saved).
    void setUpMemoryWindow(const std::vector<std::string>* records);
    void loadWorkingList();
    void writeMemFile();
    void saveToPc();
    void closeWindow();
    void unload();
    void fillEditPanel(int row);
    bool banked() const;

    // MemReadProgress: the bar of the window.
    void readStarted(const MemReadPlan& plan, int planned) override;
    void channelRead(const MemReadStep& step) override;
    void readFinished() override;

    RadioSession& session_;
    const Options& options_;
    MemorySelection& selection_;
    std::string appFolder_;
    MemoryManagerView* view_ = nullptr;
    MemoryList list_;
    MemoryWindowState state_;
    std::string modelName_;
    RadioModelBit model_ = IC7000;
    std::string memChannelCaption_;
};

}  // namespace veldrin
