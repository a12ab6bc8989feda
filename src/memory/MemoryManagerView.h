#pragma once

#include <array>
#include <string>
#include <vector>

#include "panel/PopupPlace.h"

namespace veldrin {

// The controls of the memory manager window that its logic shows, hides, enables or fills,
// named as the window names them.
enum class MemControl {
    // quick-select strip
    Label2,
    cmbBank,
    cmbChD1,
    cmbChD2,
    cmdCall1,
    cmdCall2,
    lblReadMemBank,
    cmbRB,
    lblFrTo,
    // edit panel
    Label3,
    cmbBNew,
    txtFrB,
    cmbMoB,
    cmbSplit,
    cmbShift,
    cmbDFr,
    cmbDPol,
    picAB,
    Label6,
    Label7,
    Label10,
    Label11,
    Label15,
    Label16,
    Label17,
    cmbNewD1,
    cmbNewD2,
    txtFrA,
    cmbMoA,
    txtName,
    cmbFilter,
    cmbToneFR,
    cmbTsqlFr,
    cmbTone,
    cmbSkip,
    cmdClear,
    cmdApp,
    cmdOWr,
    // the writes' status and progress
    lblMemWr,
    lblDeleteMem,
    lblReadMem,
    txtT,
    cmdStop,  // ends a transfer between two channels; shown while one runs
    // menu
    mnuExit,
    mnuFiles,
    mnuUp,
    mnuLst,
};

// The edit panel's controls as a click on a row fills them, one text each.
struct EditPanelFields {
    std::string cmbBNew, cmbNewD1, cmbNewD2;
    std::string txtFrA, txtFrB;
    std::string cmbMoA, cmbMoB;
    std::string cmbSplit, cmbShift;
    std::string txtName;
    std::string cmbFilter;
    std::string cmbToneFR, cmbTsqlFr;
    std::string cmbDFr, cmbDPol;
    std::string cmbTone;
    std::string cmbSkip;
};

// Geometry the logic decides, in twips.
inline constexpr int MemListViewHeight = 7700;    // quick-select strip and list
inline constexpr int MemPanelViewHeight = 10590;  // the edit panel shows below the list
inline constexpr int MemWindowWidth = 10740;
inline constexpr int ReadProgressFrameWidth = 3975;  // lblProgMS; lblBarMS grows inside it
inline constexpr std::array<int, 14> MemColumnWidths{550,  1060, 1060, 700, 700, 600, 600,
                                                     1200, 550,  550,  550, 700, 600, 600};

// The display side of the memory manager window `frmMemSel`. The list itself is the MemoryGrid,
// which the window's table follows on its own.
class MemoryManagerView {
public:
    virtual ~MemoryManagerView() = default;

    virtual void setWindowHeight(int twips) = 0;
    virtual void setControlVisible(MemControl control, bool visible) = 0;
    virtual void setControlEnabled(MemControl control, bool enabled) = 0;
    // A caption, or the text of a combo box.
    virtual void setControlText(MemControl control, const std::string& text) = 0;
    virtual std::string controlText(MemControl control) const = 0;
    // cmbBank's chosen entry, 0..4 for "A".."E"; -1 chooses none.
    virtual void setBankIndex(int index) = 0;
    virtual int bankIndex() const = 0;
    // A width of 0 hides the column.
    virtual void setColumnWidth(int column, int twips) = 0;
    virtual void showEditPanel(const EditPanelFields& fields) = 0;
    // The popup menu `mnuPu` at the pointer.
    virtual void showPopupMenu() = 0;

    // Modal questions and messages; the title of a message box is the program's.
    virtual bool askYesNo(const std::string& text, const std::string& title) = 0;
    virtual void messageBox(const std::string& text) = 0;
    // File dialogs with the filter of list files; an empty result means cancelled.
    virtual std::string chooseSaveFile(const std::string& title, const std::string& folder) = 0;
    virtual std::string chooseOpenFile(const std::string& title, const std::string& folder) = 0;
    // File dialogs for CHIRP CSV files; an empty result means cancelled.
    virtual std::string chooseCsvSaveFile(const std::string& title, const std::string& folder) = 0;
    virtual std::string chooseCsvOpenFile(const std::string& title, const std::string& folder) = 0;
    virtual void setWaitPointer(bool waiting) = 0;

    // The read's progress display (lblProgMS, lblBarMS, lblReadMem). The window shows each step
    // at once, during the read, without taking any other input.
    virtual void showReadProgress() = 0;
    virtual void setReadBarWidth(int twips) = 0;
    virtual void hideReadProgress() = 0;

    // Closes the window; the logic has already run its unload steps.
    virtual void closeWindow() = 0;

    // The entries a list of the edit panel offers; its text stays as it is.
    virtual void setControlEntries(MemControl, const std::vector<std::string>&) {}
    // The window's top-left corner from the main window's, in twips: the pickers open near it.
    virtual PopupPlace windowCorner() const { return {}; }
    // Moves the keyboard focus to the grid, so that typing goes into the edited cell.
    virtual void focusGrid() {}
};

}  // namespace veldrin
