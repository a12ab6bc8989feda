/*
 * Builds the main window: the display panel and each area's widgets as children of one fixed-size
 * client widget, the secondary windows as children of the window, and the menus. views() gives the
 * logic its display side. attach() then wires every area, the setup frame, the secondary windows
 * and the menus to the logic's parts, or unwires all of them when given null. While logic is
 * attached, the window filters every key pressed in the application to preview it for software
 * tuning and adds up wheel movement into whole notches for tuning. On close it lets the logic
 * unload and then emits unloaded; the remaining methods implement the views the logic drives.
 */
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWheelEvent>

#include "control/SetupPanel.h"
#include "ui/AdjustPopupWindow.h"
#include "ui/ChannelWidgets.h"
#include "ui/ClockLabels.h"
#include "ui/DisplayPanel.h"
#include "ui/FindRadioWidgets.h"
#include "ui/FrequencyWidgets.h"
#include "ui/KeyMapping.h"
#include "ui/MemoryManagerWindow.h"
#include "ui/NoRadioOverlay.h"
#include "ui/PlayerWindow.h"
#include "ui/RecorderWindow.h"
#include "ui/SetupFrame.h"
#include "ui/SmeterWindow.h"
#include "ui/StatusWidgets.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {

// The window's starting size in twips; setWindowSizeTwips subtracts the frame parts below from it.
constexpr int kWindowWidthTwips = 8175;
constexpr int kPanelHiddenHeightTwips = 4935;
// What the window frame and menu bar take of the window's size in the panel's design.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 720;

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmCom_Setup");
    setWindowTitle("VELDRIN");
    client_ = new QWidget(this);
    client_->setObjectName("frmCom_SetupClient");
    setCentralWidget(client_);
    // The window follows the client's fixed size, so setting the client's size is what resizes the
    // window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    new DisplayPanel(client_);
    frequency_ = new FrequencyWidgets(client_, images_);
    status_ = new StatusWidgets(client_, images_);
    channel_ = new ChannelWidgets(client_, images_);
    clocks_ = std::make_unique<ClockLabels>(client_);
    noRadio_ = new NoRadioOverlay(client_);
    setup_ = new SetupFrame(client_, hooks_);
    smeter_ = new SmeterWindow(this);
    recorder_ = new RecorderWindow(this, hooks_);
    player_ = new PlayerWindow(this, hooks_);
    adjust_ = new AdjustPopupWindow(this);
    // The overlay's button reads logic_ at click time, so it does nothing until attach() is
    // called.
    connect(noRadio_->findRadioButton(), &QPushButton::clicked, this, [this] {
        if (logic_) logic_->findRadio().onFindClick();
    });
    buildMenus();
    // With no logic yet, the menus are connected in their form without logic.
    connectMenus(nullptr);
    setWindowSizeTwips(kWindowWidthTwips, kPanelHiddenHeightTwips);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

ProgramViews MainWindow::views() {
    // The order must match the members of ProgramViews; this window fills four of the roles, the
    // channel widgets three and the setup frame three.
    return ProgramViews{*this,     *setup_, *clocks_,  *frequency_,       *status_,
                        *channel_, *this,   *channel_, *noRadio_,         *channel_,
                        *adjust_,  *this,   *this,     *smeter_,          *recorder_,
                        *player_,  *setup_, *setup_,   *setup_->findRadio};
}

void MainWindow::attach(ProgramLogic* logic) {
    logic_ = logic;
    // Each part gets its piece of the logic, or null, so attach(nullptr) leaves no part pointing
    // at logic that is going away.
    setup_->attach(logic ? &logic->setupPanel() : nullptr);
    setup_->attachRigctl(logic ? &logic->rigctlSetup() : nullptr);
    setup_->attachFlrig(logic ? &logic->flrigSetup() : nullptr);
    setup_->findRadio->attach(logic ? &logic->findRadio() : nullptr);
    smeter_->attach(logic ? &logic->smeterGraph() : nullptr);
    recorder_->attach(logic ? &logic->soundRecorder() : nullptr);
    player_->attach(logic ? &logic->soundPlayer() : nullptr);
    connectPanel(logic);
    connectMenus(logic);
    adjust_->attach(logic ? &logic->adjustPopup() : nullptr);
    // Removing the filter first keeps a repeated attach from installing it twice; it stays off
    // while no logic is attached.
    qApp->removeEventFilter(this);
    if (logic) qApp->installEventFilter(this);
}

void MainWindow::connectPanel(ProgramLogic* logic) {
    if (!logic) {
        frequency_->disconnectLogic();
        status_->disconnectLogic();
        channel_->disconnectLogic();
        return;
    }
    frequency_->connectTo({logic->digitEntry(), logic->modeSelection(), logic->functionToggles()});
    status_->connectTo({logic->levelSliders(), logic->functionToggles(), logic->softwareTune()});
    channel_->connectTo({logic->tuningKnob(), logic->stepPicker(), logic->vfoSelection(),
                         logic->channelSelection(),
                         [this, logic](QWidget* parent, const std::string& caption) {
                             // The memory manager opens modally with the caption it is given and
                             // works on the logic captured here.
                             MemoryManagerWindow::openModal(parent, *logic, hooks_, caption);
                         }});
}

// --- MainFrameView ---

void MainWindow::setCaption(const std::string& text) { setWindowTitle(q(text) + captionSuffix_); }

void MainWindow::setWindowSizeTwips(int width, int height) {
    // The outer height asked for is kept, not the client's height.
    heightTwips_ = height;
    // For example, the starting 8175 by 4935 twips gives a client of 8055 by 4215 twips, which is
    // DisplayPanel's size.
    client_->setFixedSize(px(width - kFrameWidthTwips), px(height - kFrameHeightTwips));
    layout()->activate();  // the window takes its new size now, not at the next layout pass
}

void MainWindow::messageBox(const std::string& text) { hooks_.showMessage(this, q(text)); }

void MainWindow::unloadSecondaryWindows() {
    // The S-meter history, level popup, recorder and player windows are closed with the main window;
    // they have no state here that needs saving.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only top-level children other than the window itself are closed; ordinary child widgets
        // are left alone.
        if (w->isWindow() && w != this) w->close();
    }
}

void MainWindow::closeMainWindow() { close(); }

void MainWindow::wheelEvent(QWheelEvent* event) {
    // One step per notch (120); finer wheels and touchpads add up to a notch first.
    wheelRemainder_ += event->angleDelta().y();
    event->accept();
    // Three touchpad events of 50 add up to 150: one notch of 120 goes to the logic and 30
    // remains. Without logic the sum keeps growing but nothing is sent.
    while (logic_ && std::abs(wheelRemainder_) >= 120) {
        const int notch = wheelRemainder_ > 0 ? 120 : -120;
        wheelRemainder_ -= notch;
        logic_->wheelTuning().onMouseWheel(notch);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on widgets of this window, and only while logic is attached, are previewed;
    // the filter always returns false, so the key still reaches its control.
    if (event->type() != QEvent::KeyPress || !logic_ || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this) return false;
    // A key the focused control leaves travels on to its parents: the same key seen again
    // higher up is not previewed twice.
    if (event == previewedKey_ && previewedAt_ && widget->isAncestorOf(previewedAt_)) return false;
    // previewedAt_ is a QPointer, so a widget that has since been deleted reads as null and cannot
    // match.
    previewedKey_ = event;
    previewedAt_ = widget;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key that has no number reaches the logic as 0.
    logic_->softwareTune().onMainWindowKeyDown(virtualKeyFor(key->key(), key->modifiers()));
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The logic unloads before the close is accepted and unloaded is emitted.
    if (logic_) logic_->shutdown().onUnload();
    event->accept();
    emit unloaded();
}

// --- PanelLayoutView ---

void MainWindow::setDialLockMenuVisible(bool visible) { mnuLock_->setVisible(visible); }

void MainWindow::setManualNotch2Visible(bool visible) {
    status_->setFunctionButtonVisible(FunctionButton::MNF2, visible);
}

void MainWindow::setNoiseBlankerWidthVisible(bool visible) {
    status_->setFunctionButtonVisible(FunctionButton::NBW, visible);
}

void MainWindow::setBrightnessSliderVisible(bool visible) { status_->setBrightnessSliderVisible(visible); }

// --- WindowVisibility ---

bool MainWindow::windowMinimised() const { return isMinimized(); }

bool MainWindow::windowVisible() const { return isVisible(); }

// Raising and activating bring the restored window to the front with the focus.
void MainWindow::showWindowNormal() {
    showNormal();
    raise();
    activateWindow();
}

// Adds the minimised flag to the current state, so a maximised flag is kept.
void MainWindow::minimiseWindow() { setWindowState(windowState() | Qt::WindowMinimized); }

void MainWindow::hideWindow() { hide(); }

// --- WindowShortcutsView ---

void MainWindow::showTrayPopupMenu() { mnuPU_->popup(QCursor::pos()); }

std::optional<std::string> MainWindow::askPlayFile(const std::string& folder) {
    // When the openFile hook is set, its answer is returned as it is and no dialog opens.
    if (hooks_.openFile) return hooks_.openFile(QString(), q(folder));
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), q(folder));
    // A cancelled dialog gives an empty name, which is reported as no file.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdString();
}

}  // namespace veldrin::ui
