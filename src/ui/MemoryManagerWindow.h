#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "memory/MemoryManagerView.h"
#include "panel/PickerPopups.h"
#include "ui/DialogHooks.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTableView;

namespace veldrin {
class ChannelEditPanel;
class MemoryManager;
class ProgramLogic;
}  // namespace veldrin

namespace veldrin::ui {

class MemoryGridModel;

// The memory manager window frmMemSel: the quick channel select, the list Grid1 over the memory
// list, the edit panel below it, its menus and popup menu. It shows what MemoryManager tells it
// and sends every event straight to it. It has no close button and closes only when the logic
// says so.
class MemoryManagerWindow : public QDialog, public MemoryManagerView, public PickerPopupsView {
    Q_OBJECT
public:
    MemoryManagerWindow(QWidget* parent, MemoryManager& logic, DialogHooks& hooks);
    ~MemoryManagerWindow() override;

    // Opens the memory manager of `logic` modally over `parent` and returns once it has closed;
    // the program's MemorySelection then says which channel to select, if any.
    // `memChannelCaption` is what the panel's channel label lblMemCh shows.
    static void openModal(QWidget* parent, ProgramLogic& logic, DialogHooks& hooks,
                          const std::string& memChannelCaption);

    // The edit panel's commands and the pickers they open; without them the panel only shows rows.
    void setEditing(ChannelEditPanel* panel, PickerPopups* pickers);

    // Attaches the window to the logic and runs the window's load event.
    void load(const std::string& memChannelCaption);
    bool closedByLogic() const { return closed_; }

    QTableView* grid() const { return grid_; }
    int heightTwips() const { return heightTwips_; }

    // --- MemoryManagerView ---
    void setWindowHeight(int twips) override;
    void setControlVisible(MemControl control, bool visible) override;
    void setControlEnabled(MemControl control, bool enabled) override;
    void setControlText(MemControl control, const std::string& text) override;
    std::string controlText(MemControl control) const override;
    void setBankIndex(int index) override;
    int bankIndex() const override;
    void setColumnWidth(int column, int twips) override;
    void showEditPanel(const EditPanelFields& fields) override;
    void showPopupMenu() override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    void messageBox(const std::string& text) override;
    std::string chooseSaveFile(const std::string& title, const std::string& folder) override;
    std::string chooseOpenFile(const std::string& title, const std::string& folder) override;
    std::string chooseCsvSaveFile(const std::string& title, const std::string& folder) override;
    std::string chooseCsvOpenFile(const std::string& title, const std::string& folder) override;
    void setWaitPointer(bool waiting) override;
    void showReadProgress() override;
    void setReadBarWidth(int twips) override;
    void hideReadProgress() override;
    void closeWindow() override;
    void setControlEntries(MemControl control, const std::vector<std::string>& entries) override;
    PopupPlace windowCorner() const override;
    void focusGrid() override;

    // --- PickerPopupsView ---
    void showFrequencyEntry(PopupPlace place) override;
    std::optional<int> pickFromList(const std::string& window, const std::vector<std::string>& entries,
                                    PopupPlace place) override;
    void showToneFrequencyList(PopupPlace place) override;
    void showDtcsLists(PopupPlace place) override;

public slots:
    void reject() override;  // Esc does not close the window

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Return presses no button
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus(QMenuBar* bar);
    void buildQuickSelect();
    void buildGrid();
    void buildEditPanel();
    // Moves the controls after a hidden group to its place and hides a frame left empty, so that
    // a radio without banks, B side or duplex shows no gaps.
    void closeGaps();
    void settleAfterDialog();
    // A file dialog with the given filter, or the test hook's answer; empty when cancelled.
    enum class FileDialog { Save, Open };
    std::string chooseFile(FileDialog kind, const std::string& title, const std::string& folder,
                           const QString& filter);
    // Runs an event of the logic unless the window has already closed: a mouse release after the
    // double click that closed it must not reach the logic.
    template <class Event>
    void send(Event&& event) {
        if (!closed_ && attached_) event(logic_);
    }
    template <class Event>
    void edit(Event&& event) {
        if (!closed_ && attached_ && editPanel_) event(*editPanel_);
    }
    QWidget* mainWindow() const;

    MemoryManager& logic_;
    DialogHooks& hooks_;
    ChannelEditPanel* editPanel_ = nullptr;
    PickerPopups* pickers_ = nullptr;
    bool attached_ = false;
    bool closed_ = false;
    bool waiting_ = false;
    int heightTwips_ = 0;
    int barPixels_ = -1;

    QWidget* client_ = nullptr;
    QGroupBox* FrmQC_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QTableView* grid_ = nullptr;
    MemoryGridModel* model_ = nullptr;
    QMenu* mnuPu_ = nullptr;
    QLabel* lblProgMS_ = nullptr;
    QLabel* lblBarMS_ = nullptr;
    QLabel* lblReadMem_ = nullptr;
    QComboBox* cmbBank_ = nullptr;
    std::map<MemControl, QWidget*> controls_;
    std::map<MemControl, QAction*> actions_;
    std::map<std::string, QWidget*> panel_;  // the edit panel's controls by name
};

}  // namespace veldrin::ui
