#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/RadioModels.h"
#include "memory/MemoryDocument.h"
#include "memory/MemoryList.h"
#include "memory/MemoryManagerView.h"
#include "memory/MemoryRead.h"
#include "memory/MemoryWrite.h"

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
inline constexpr const char* IncompleteReadTitle = "Read is incomplete";
inline constexpr const char* ReadStoppedMessage =
    "The read was stopped. memch.txt and the list are kept as they were.";
inline constexpr const char* ClearStoppedMessage =
    "Clear Rig Memory was stopped: the radio is partly cleared. The list and memch.txt are kept; read "
    "the radio's memories to see what it holds.";
// Asked before anything replaces a "memch.txt" the window could not read.
inline constexpr const char* UnreadableListTitle = "memch.txt cannot be shown";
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

// What the last upload of changed memories did. Channels the radio refused or did not answer,
// and rows that give no record, stay marked as changed for the next upload.
struct UploadReport {
    int stored = 0;                       // channels the radio confirmed
    std::vector<std::string> refused;     // labels the radio answered FA to
    std::vector<std::string> unanswered;  // labels nothing came back for
    std::vector<std::string> notRecords;  // "A5: the TSQL cell ..." rows that give no record
    bool complete() const { return refused.empty() && unanswered.empty() && notRecords.empty(); }
};

// The memory manager `frmMemSel`: the list of memory channels, the quick channel select, the
// list files, the read of the radio's memories and the writes to them. One method per event of the window;
// the window itself decides nothing. It closes through its own commands only, and on closing leaves
// MemChannelNumber, MemSelectCommand and ChannelSelectPending for the panel to select from.
class MemoryManager {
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
    // Writing to the radio (MemoryManagerWrites.cpp).
    void onUploadChanged();   // "Changed Memories"
    void onUploadAll();       // "All Memories"
    void onClearRigMemory();  // "Clear Rig Memory"
    void onDeleteFromRig();   // "Delete from Rig"
    // "Stop": ends the transfer under way between two channels.
    void onStop();
    // "Delete from List" (MemoryManagerListEdits.cpp).
    void onDeleteFromList();

    // --- operations other parts use ---
    // Prepares the window and loads the list from "memch.txt".
    void SetUpMemoryWindow() { setUpMemoryWindow(nullptr); }
    // The grid back to its empty layout, with the model's column widths.
    void SetUpGrid();

    RadioModelBit model() const { return model_; }
    const std::string& modelName() const { return modelName_; }
    bool banked() const;
    // The window while it is open, for the edit panel's messages; null when closed.
    MemoryManagerView* view() const { return view_; }
    // True while an upload or a clear of the radio's memories runs; the window's other commands
    // wait for it.
    bool transferRunning() const { return transferRunning_; }
    const UploadReport& lastUpload() const { return lastUpload_; }

private:
    void applyModelDifferences();
    void presetQuickSelect();
    // With `records`, the list shows them instead of "memch.txt" (a read that could not be saved).
    void setUpMemoryWindow(const std::vector<std::string>* records);
    // The window's part of showing a list: its height, the quick select, the grid's layout.
    void prepareList();
    void loadWorkingList();
    // Shows what loading "memch.txt" found, and says what the list could not take.
    void showLoaded(const ReadMemFileResult& read);
    // A read that is to become the list and "memch.txt".
    void keepRead(const std::vector<std::string>& lines);
    // True when "memch.txt" may be replaced: it was read, or the operator agrees to replace the
    // file the list could not show (asked each time until then).
    bool mayReplaceWorkingList();
    void writeMemFile();
    // "Save to PC"; false when the operator cancelled the dialog or the file could not be written.
    bool saveToPc();
    void closeWindow();
    void unload();
    void fillEditPanel(int row);
    // The transfers (MemoryManagerWrites.cpp) run in the session, which shares the line with the
    // panel and the clients meanwhile; the window's other commands wait and "Stop" ends them.
    void beginTransfer();
    void endTransfer();
    // Reads the radio's memories (MemRead) as a transfer, the bar following it.
    void readRadio(const MemReadPlan& plan, std::function<void(const MemReadResult&)> then);
    void finishRead(const MemReadResult& read);
    void keepIncompleteReadIfChosen(const MemReadResult& read);
    void showUploadRow(int row, const std::string& label, const MemRecord& record);
    void finishUpload(const std::vector<std::string>& keepMarked);
    void finishClear(const std::vector<std::string>& notCleared, bool stopped, int planned);
    void finishDeleteFromRig(WriteAnswer answer, const std::string& label, int row);
    void reportUpload();
    void remarkAfterSort(const std::vector<std::string>& labels);
    void offerModelValues();

    // The bar of the window, following the read.
    class ReadBar;
    void readStarted(const MemReadPlan& plan);
    void channelRead(const MemReadStep& step);
    void readFinished();

    RadioSession& session_;
    const Options& options_;
    MemorySelection& selection_;
    MemoryManagerView* view_ = nullptr;
    MemoryDocument document_;  // the list and its files
    MemoryList& list_ = document_.list();
    MemoryWindowState state_;
    std::string modelName_;
    RadioModelBit model_ = IC7000;
    std::string memChannelCaption_;
    bool transferRunning_ = false;
    MemReadPlan readPlan_;  // of the read under way
    UploadReport lastUpload_;
};

}  // namespace veldrin
