// The menu bar of the main window and the About box.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "control/SetupPanel.h"
#include "control/Shutdown.h"
#include "panel/ChannelSelection.h"
#include "panel/DialLock.h"
#include "panel/WindowShortcuts.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"
#include "ui/MemoryManagerWindow.h"
#include "ui/PictureBox.h"
#include "ui/PlayerWindow.h"
#include "ui/RecorderWindow.h"
#include "ui/StatusWidgets.h"

namespace veldrin::ui {

// One caption text serves both the first build and each later lockShown update, so the two cannot
// drift apart.
QString dialLockCaption(bool locked) { return locked ? "Dial Lock: On" : "Dial Lock: Off"; }

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    // The window (this) owns every action. The object name lets code find the action by name, and
    // the owner is either the menu bar or a menu.
    auto entry = [this](QWidget* owner, const char* name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        owner->addAction(action);
        return action;
    };
    mnuSetup_ = entry(bar, "mnuSetup", "&Setup");
    mnuMemSelCh_ = entry(bar, "mnuMemSelCh", "&Memory Manager");
    // The entry acts at once from the menu bar, so its caption says what the dial is now.
    mnuLock_ = entry(bar, "mnuLock", dialLockCaption(false));
    // The caption reads Off until the status widgets first report lockShown. After that it follows
    // each report.
    connect(status_, &StatusWidgets::lockShown, this,
            [this](bool locked) { mnuLock_->setText(dialLockCaption(locked)); });

    auto* audio = new QMenu("Audio", this);
    audio->setObjectName("mnuAudio");
    // The menu and its action in the bar both carry the name, so a lookup by "mnuAudio" finds
    // either one.
    audio->menuAction()->setObjectName("mnuAudio");
    QAction* mnuRecAudio = entry(audio, "mnuRecAudio", "Rec Audio");
    connect(mnuRecAudio, &QAction::triggered, this, [this] { recorder_->load(); });
    QAction* mnuPlayAudio = entry(audio, "mnuPlayAudio", "Play Audio");
    connect(mnuPlayAudio, &QAction::triggered, this, [this] { player_->load(); });
    mnuPlayWSP_ = entry(audio, "mnuPlayWSP", "Play with Default SoundPlayer");
    bar->addMenu(audio);

    mnuSmGraphic_ = entry(bar, "mnuSmGraphic", "SmeterGraphic");
    QAction* mnuInfo = entry(bar, "mnuInfo", "&Info");
    connect(mnuInfo, &QAction::triggered, this, &MainWindow::showAbout);
    mnuExit_ = entry(bar, "mnuExit", "&Exit");

    // Never in the menu bar: the notification icon's popup menu.
    mnuPU_ = new QMenu("PopUp", this);
    mnuPU_->setObjectName("mnuPU");
    mnuClose_ = entry(mnuPU_, "mnuClose", "Close");
}

// Every link below uses menuLinks_ as its context, so deleting the old object drops all handlers
// from the last call. Calling again with new logic, or with null, therefore never stacks
// duplicates.
void MainWindow::connectMenus(ProgramLogic* logic) {
    delete menuLinks_;
    menuLinks_ = new QObject(this);
    if (!logic) {
        // Without its logic the window can still be closed.
        for (QAction* exit : {mnuExit_, mnuClose_})
            connect(exit, &QAction::triggered, menuLinks_, [this] { close(); });
        return;
    }
    connect(mnuSetup_, &QAction::triggered, menuLinks_,
            [&setup = logic->setupPanel()] { setup.onSetupMenuClick(); });
    connect(mnuMemSelCh_, &QAction::triggered, menuLinks_,
            [&channels = logic->channelSelection()] { channels.openMemoryManager(); });
    connect(mnuLock_, &QAction::triggered, menuLinks_, [&lock = logic->dialLock()] { lock.toggle(); });
    WindowShortcuts& shortcuts = logic->windowShortcuts();
    connect(mnuPlayWSP_, &QAction::triggered, menuLinks_,
            [&shortcuts] { shortcuts.onPlayWithDefaultPlayerClick(); });
    connect(mnuSmGraphic_, &QAction::triggered, menuLinks_,
            [&shortcuts] { shortcuts.onSmeterGraphicClick(); });
    // The S-meter bar segments imgSb(0..11), and the bar under them where they are unlit, open
    // and close the history window like "SmeterGraphic".
    for (int i = -1; i < 12; ++i) {
        // The index -1 stands for the bar itself and 0..11 for the segments. A name that findChild
        // cannot find is skipped.
        const QString name = i < 0 ? QStringLiteral("SmeterBar") : QStringLiteral("imgSb(%1)").arg(i);
        if (auto* segment = client_->findChild<PictureBox*>(name))
            connect(segment, &PictureBox::clicked, menuLinks_,
                    [&shortcuts] { shortcuts.onSmeterGraphicClick(); });
    }
    // Exit and the popup's Close both go to the shutdown logic here, not straight to close() as in
    // the branch without logic.
    for (QAction* exit : {mnuExit_, mnuClose_})
        connect(exit, &QAction::triggered, menuLinks_,
                [&shutdown = logic->shutdown()] { shutdown.onExit(); });
}

void MainWindow::showAbout() {
    // Modal: exec blocks until the box closes, and the box is destroyed on return.
    AboutBox about(this);
    about.exec();
}

}  // namespace veldrin::ui
