/*
 * Builds the memory manager dialog as a passive view: MemoryManager and, when set,
 * ChannelEditPanel and PickerPopups drive it through the view interfaces, while the event filter
 * forwards grid clicks, mouse moves, typed keys and frequency-box clicks back to them through send
 * and edit. The logic sees events only after load has attached the window. Closing happens only
 * through closeWindow, which marks the window closed, detaches it and ends exec; reject does
 * nothing, and closeEvent refuses until then. DialogHooks callbacks can stand in for the native
 * dialogs, and after a native dialog the window flushes pending non-input events.
 */
#include "ui/MemoryManagerWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "memory/ChannelEditPanel.h"
#include "memory/MemoryManager.h"
#include "program/ProgramLogic.h"
#include "ui/ListPopup.h"
#include "ui/MemoryGridModel.h"
#include "ui/PickerWindows.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {

// What the window's frame and menu bar take of its height in the window's design.
constexpr int kFrameHeightTwips = 720;
// The fixed client width; setWindowHeight applies it together with the height less the frame.
constexpr int kClientWidthTwips = 10695;

// Latin-1 is used both ways, so each byte becomes one character; characters above 255 are not kept
// by s.
QString q(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
std::string s(const QString& text) { return text.toLatin1().toStdString(); }

// Shared by the save and open dialogs for list files; the file hooks never receive it.
const char* const kListFilter = "Memory Files (*.mem);;All Files (*.*)";

}  // namespace

// Without WindowCloseButtonHint the frame shows a title only. The client area is sized explicitly
// by setWindowHeight, and the layout's SetFixedSize constraint makes the dialog follow it.
MemoryManagerWindow::MemoryManagerWindow(QWidget* parent, MemoryManager& logic, DialogHooks& hooks)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      logic_(logic),
      hooks_(hooks) {
    setObjectName("frmMemSel");
    setWindowTitle("Memory Manager");
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    client_ = new QWidget(this);
    client_->setObjectName("frmMemSelClient");
    layout->addWidget(client_);

    buildQuickSelect();
    buildGrid();
    buildEditPanel();
    buildMenus(bar);
    setWindowHeight(MemListViewHeight);
    // No button is the dialog's default: Return in a box would otherwise press "Select" and close
    // the window (keyPressEvent keeps Return from pressing any).
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

// Detaches only when load attached the window and closeWindow has not already detached it, so the
// logic keeps no pointer to this window once it is destroyed.
MemoryManagerWindow::~MemoryManagerWindow() {
    if (attached_) logic_.attachView(nullptr);
    if (pickers_) pickers_->attachView(nullptr);
}

// Either pointer may be null; edit and the picker methods that need pickers_ then do nothing.
void MemoryManagerWindow::setEditing(ChannelEditPanel* panel, PickerPopups* pickers) {
    editPanel_ = panel;
    pickers_ = pickers;
    if (pickers_) pickers_->attachView(this);
}

// The window lives on the stack for one run. If the load event already closed it, exec is skipped:
// closeWindow ends only a visible dialog, so a later exec would have nothing left to close it.
void MemoryManagerWindow::openModal(QWidget* parent, ProgramLogic& logic, DialogHooks& hooks,
                                    const std::string& memChannelCaption) {
    MemoryManagerWindow window(parent, logic.memoryManager(), hooks);
    window.setEditing(&logic.channelEditPanel(), &logic.pickerPopups());
    window.load(memChannelCaption);
    if (!window.closedByLogic()) window.exec();
}

// attached_ is set before onLoad so that events sent, and a closeWindow, during loading find the
// window attached.
void MemoryManagerWindow::load(const std::string& memChannelCaption) {
    logic_.attachView(this);
    attached_ = true;
    logic_.onLoad(memChannelCaption);
}

// --- closing: only through the logic ---

void MemoryManagerWindow::reject() {}

void MemoryManagerWindow::keyPressEvent(QKeyEvent* event) {
    // Return and Enter that a box leaves over end here; only a click presses a button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // Other keys go to QDialog, whose Esc handling ends in the empty reject.
    QDialog::keyPressEvent(event);
}

// Refuses close requests from the window system until closeWindow has set closed_.
void MemoryManagerWindow::closeEvent(QCloseEvent* event) {
    if (closed_)
        event->accept();
    else
        event->ignore();
}

// closed_ comes first so that send and edit drop any event that arrives during shutdown. The wait
// cursor is popped because the override is application-wide. done runs only on a visible dialog,
// since the load event may close the window before exec starts.
void MemoryManagerWindow::closeWindow() {
    closed_ = true;
    if (waiting_) setWaitPointer(false);
    logic_.attachView(nullptr);
    attached_ = false;
    if (isVisible()) done(QDialog::Accepted);
}

// --- grid events ---

bool MemoryManagerWindow::eventFilter(QObject* watched, QEvent* event) {
    // A click on either frequency box tells the edit panel which side was clicked (B or not)
    // before the box handles the click itself.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == controls_[MemControl::txtFrA] || watched == controls_[MemControl::txtFrB])) {
        const bool sideB = watched == controls_[MemControl::txtFrB];
        edit([sideB](ChannelEditPanel& p) { p.onFreqBoxClick(sideB); });
        return false;  // the box still takes the click, so the operator can type into it
    }
    if (watched == grid_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const bool right = mouse->button() == Qt::RightButton;
            // Positions reach the logic converted by twipsF, the unit the logic's layout values
            // use.
            const int x = twipsF(mouse->position().x());
            send([&](MemoryManager& m) { m.onGridMouseDown(right, x); });
            return right;  // the right button only opens the popup menu
        }
        if (event->type() == QEvent::MouseMove) {
            const int y = twipsF(static_cast<QMouseEvent*>(event)->position().y());
            send([&](MemoryManager& m) { m.onGridMouseMove(y); });
        }
        return false;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Backspace is sent as character code 8, other keys as the single Latin-1 character they
        // type (for example 'a' sends 97). Keys without such a character keep their normal grid
        // handling.
        int code = -1;
        if (key->key() == Qt::Key_Backspace) {
            code = 8;
        } else {
            const QString text = key->text();
            if (text.size() == 1 && text.at(0).unicode() < 256) code = text.at(0).unicode();
        }
        if (code < 0) return false;  // arrows and the like move the current cell as usual
        send([&](MemoryManager& m) { m.onGridKeyPress(code); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- MemoryManagerView ---

void MemoryManagerWindow::setWindowHeight(int twips) {
    heightTwips_ = twips;
    // The client takes the window height less kFrameHeightTwips: a height of 5000 gives the client
    // 4280 twips.
    client_->setFixedSize(px(kClientWidthTwips), px(twips - kFrameHeightTwips));
    if (layout()) layout()->activate();
}

void MemoryManagerWindow::setControlVisible(MemControl control, bool visible) {
    // A MemControl may name a widget, a menu action or both; each one found changes, and unknown
    // controls are ignored. closeGaps runs after every change to re-pack the layout.
    if (auto found = controls_.find(control); found != controls_.end()) found->second->setVisible(visible);
    if (auto found = actions_.find(control); found != actions_.end()) found->second->setVisible(visible);
    closeGaps();
}

void MemoryManagerWindow::setControlEnabled(MemControl control, bool enabled) {
    if (auto found = controls_.find(control); found != controls_.end()) found->second->setEnabled(enabled);
    if (auto found = actions_.find(control); found != actions_.end()) found->second->setEnabled(enabled);
}

void MemoryManagerWindow::setControlText(MemControl control, const std::string& text) {
    auto found = controls_.find(control);
    if (found == controls_.end()) return;
    if (auto* combo = qobject_cast<QComboBox*>(found->second)) {
        const int index = combo->findText(q(text));
        // An editable box shows the text even when no entry matches it.
        if (combo->isEditable())
            combo->setCurrentText(q(text));
        else if (index >= 0)
            combo->setCurrentIndex(index);  // a list without the text keeps its choice
    } else if (auto* label = qobject_cast<QLabel*>(found->second)) {
        label->setText(q(text));
    } else if (auto* line = qobject_cast<QLineEdit*>(found->second)) {
        line->setText(q(text));
    }
}

std::string MemoryManagerWindow::controlText(MemControl control) const {
    auto found = controls_.find(control);
    if (found == controls_.end()) return {};
    if (auto* combo = qobject_cast<QComboBox*>(found->second)) return s(combo->currentText());
    if (auto* label = qobject_cast<QLabel*>(found->second)) return s(label->text());
    if (auto* line = qobject_cast<QLineEdit*>(found->second)) return s(line->text());
    return {};
}

void MemoryManagerWindow::setBankIndex(int index) {
    // An index outside the list clears the selection instead of keeping the old bank: 5 with three
    // entries shows none.
    cmbBank_->setCurrentIndex(index >= 0 && index < cmbBank_->count() ? index : -1);
}

int MemoryManagerWindow::bankIndex() const { return cmbBank_->currentIndex(); }

void MemoryManagerWindow::setColumnWidth(int column, int twips) {
    // A width of zero or less hides the column rather than setting its width to zero; a later
    // positive width shows it again.
    grid_->setColumnHidden(column, twips <= 0);
    if (twips > 0) grid_->setColumnWidth(column, px(twips));
}

void MemoryManagerWindow::showEditPanel(const EditPanelFields& f) {
    const std::pair<const char*, const std::string*> texts[] = {
        {"cmbBNew", &f.cmbBNew},     {"cmbNewD1", &f.cmbNewD1},   {"cmbNewD2", &f.cmbNewD2},
        {"txtFrA", &f.txtFrA},       {"txtFrB", &f.txtFrB},       {"cmbMoA", &f.cmbMoA},
        {"cmbMoB", &f.cmbMoB},       {"cmbSplit", &f.cmbSplit},   {"cmbShift", &f.cmbShift},
        {"txtName", &f.txtName},     {"cmbFilter", &f.cmbFilter}, {"cmbToneFR", &f.cmbToneFR},
        {"cmbTsqlFr", &f.cmbTsqlFr}, {"cmbDFr", &f.cmbDFr},       {"cmbDPol", &f.cmbDPol},
        {"cmbTone", &f.cmbTone},     {"cmbSkip", &f.cmbSkip},
    };
    for (const auto& [name, text] : texts) {
        // at throws when a name was not registered by buildEditPanel, so these names must match
        // the panel's. Widgets that are neither combo boxes nor line edits are skipped.
        QWidget* widget = panel_.at(name);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setCurrentText(q(*text));
        else if (auto* line = qobject_cast<QLineEdit*>(widget))
            line->setText(q(*text));
    }
}

// The menu opens at the mouse pointer, not at the current cell.
void MemoryManagerWindow::showPopupMenu() { mnuPu_->popup(QCursor::pos()); }

// A dialog that has just closed leaves the screen only once the window system hears of it, and
// a read that follows takes no events until it ends. The operator's input stays out.
void MemoryManagerWindow::settleAfterDialog() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool MemoryManagerWindow::askYesNo(const std::string& text, const std::string& title) {
    // When a question hook is set it answers instead, and no settling is needed because no native
    // box was shown.
    if (hooks_.question) return hooks_.question(q(text), q(title));
    const bool yes = QMessageBox::question(this, q(title), q(text), QMessageBox::Yes | QMessageBox::No) ==
                     QMessageBox::Yes;
    settleAfterDialog();
    return yes;
}

// Messages always go through the hook; there is no native fallback here.
void MemoryManagerWindow::messageBox(const std::string& text) { hooks_.showMessage(this, q(text)); }

std::string MemoryManagerWindow::chooseFile(FileDialog kind, const std::string& title,
                                            const std::string& folder, const QString& filter) {
    // A hook that returns no value counts as a cancel and gives an empty string, like a cancelled
    // native dialog. Only the native dialogs use the filter.
    const auto& hook = kind == FileDialog::Save ? hooks_.saveFile : hooks_.openFile;
    if (hook) return hook(q(title), q(folder)).value_or(std::string());
    const QString chosen = kind == FileDialog::Save
                               ? QFileDialog::getSaveFileName(this, q(title), q(folder), filter)
                               : QFileDialog::getOpenFileName(this, q(title), q(folder), filter);
    settleAfterDialog();
    return chosen.toStdString();
}

std::string MemoryManagerWindow::chooseSaveFile(const std::string& title, const std::string& folder) {
    return chooseFile(FileDialog::Save, title, folder, kListFilter);
}

std::string MemoryManagerWindow::chooseOpenFile(const std::string& title, const std::string& folder) {
    return chooseFile(FileDialog::Open, title, folder, kListFilter);
}

void MemoryManagerWindow::setWaitPointer(bool waiting) {
    // Repeated calls with the same state do nothing, so pushes and restores of the override cursor
    // stay paired; closeWindow relies on waiting_ to restore it.
    if (waiting == waiting_) return;
    waiting_ = waiting;
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MemoryManagerWindow::showReadProgress() {
    // -1 matches no clamped width, so the first setReadBarWidth always sets and paints the bar.
    barPixels_ = -1;
    lblReadMem_->show();
    lblProgMS_->show();
    // The whole window, once: a question box that has just closed over it leaves a hole that no
    // event fills while the read runs.
    repaint();
    setReadBarWidth(1);
}

void MemoryManagerWindow::setReadBarWidth(int twips) {
    // The bar is at least one pixel wide and never wider than its track lblProgMS_: a track 200
    // pixels wide with px giving 350 sets 200. An unchanged width skips the repaint.
    const int pixels = std::clamp(px(twips), 1, lblProgMS_->width());
    if (pixels == barPixels_) return;
    barPixels_ = pixels;
    lblBarMS_->setFixedWidth(pixels);
    // The read takes no input until it ends; only this painting shows that it moves.
    FrmQC_->repaint();
}

void MemoryManagerWindow::hideReadProgress() {
    lblProgMS_->hide();
    lblReadMem_->hide();
}

void MemoryManagerWindow::setControlEntries(MemControl control, const std::vector<std::string>& entries) {
    // Only combo boxes take entries. The current text is carried across the refill, so a
    // non-editable box selects the matching new entry if there is one.
    auto* combo = qobject_cast<QComboBox*>(controls_.count(control) ? controls_.at(control) : nullptr);
    if (!combo) return;
    const QString text = combo->currentText();
    QStringList list;
    for (const std::string& entry : entries) list << q(entry);
    combo->clear();
    combo->addItems(list);
    combo->setCurrentText(text);
}

QWidget* MemoryManagerWindow::mainWindow() const {
    // The pickers open over the top-level window of the parent, or over this dialog when it has no
    // parent.
    return parentWidget() ? parentWidget()->window() : const_cast<MemoryManagerWindow*>(this);
}

PopupPlace MemoryManagerWindow::windowCorner() const {
    // The offset of this dialog's frame from the main window's, in twips, given y first and then
    // x.
    const QPoint offset = frameGeometry().topLeft() - mainWindow()->frameGeometry().topLeft();
    return {twipsF(offset.y()), twipsF(offset.x())};
}

void MemoryManagerWindow::focusGrid() { grid_->setFocus(); }

// --- the pickers, over the main window ---

void MemoryManagerWindow::showFrequencyEntry(PopupPlace place) {
    // Each picker that needs pickers_ does nothing without it.
    if (pickers_) FrequencyEntryWindow::showModal(mainWindow(), pickers_->results(), hooks_, place);
}

std::optional<int> MemoryManagerWindow::pickFromList(const std::string& window,
                                                     const std::vector<std::string>& entries,
                                                     PopupPlace place) {
    QStringList list;
    for (const std::string& entry : entries) list << q(entry);
    // Only frmDub gets the DubList name, 615 and the Shift hint; any other window name gets the
    // tone list layout with 810.
    const bool dub = window == "frmDub";
    const ListPopupContent content{q(window),
                                   dub ? "DubList" : "ToneList",
                                   list,
                                   840,
                                   dub ? 615 : 810,
                                   dub ? "DblClick for Shift" : "DblClick for Tone"};
    return ui::pickFromList(mainWindow(), content, place);
}

void MemoryManagerWindow::showToneFrequencyList(PopupPlace place) {
    if (pickers_) ShowToneFrequencyWindow(mainWindow(), *pickers_, place);
}

void MemoryManagerWindow::showDtcsLists(PopupPlace place) {
    if (pickers_) ShowDtcsWindow(mainWindow(), *pickers_, place);
}

}  // namespace veldrin::ui
