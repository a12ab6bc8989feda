// The menu bar of the main window and the About box.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "control/SetupPanel.h"
#include "control/Shutdown.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"
#include "ui/MemoryManagerWindow.h"
#include "ui/PictureBox.h"
#include "ui/PlayerWindow.h"
#include "ui/RecorderWindow.h"
#include "ui/StatusWidgets.h"

namespace veldrin::ui {

QString dialLockCaption(bool locked) { return locked ? "Dial Lock: On" : "Dial Lock: Off"; }

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    auto entry = [this](QWidget* owner, const char* name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        owner->addAction(action);
        return action;
    };
    QAction* mnuSetup = entry(bar, "mnuSetup", "&Setup");
    connect(mnuSetup, &QAction::triggered, this, [this] {
        if (logic_) logic_->setupPanel().onSetupMenuClick();
    });
    QAction* mnuMemSelCh = entry(bar, "mnuMemSelCh", "&Memory Manager");
    connect(mnuMemSelCh, &QAction::triggered, this, [this] {
        if (logic_) logic_->channelSelection().openMemoryManager();
    });
    // The entry acts at once from the menu bar, so its caption says what the dial is now.
    mnuLock_ = entry(bar, "mnuLock", dialLockCaption(false));
    connect(mnuLock_, &QAction::triggered, this, [this] {
        if (logic_) logic_->dialLock().toggle();
    });
    connect(status_, &StatusWidgets::lockShown, this,
            [this](bool locked) { mnuLock_->setText(dialLockCaption(locked)); });

    auto* audio = new QMenu("Audio", this);
    audio->setObjectName("mnuAudio");
    audio->menuAction()->setObjectName("mnuAudio");
    QAction* mnuRecAudio = entry(audio, "mnuRecAudio", "Rec Audio");
    connect(mnuRecAudio, &QAction::triggered, this, [this] { recorder_->load(); });
    QAction* mnuPlayAudio = entry(audio, "mnuPlayAudio", "Play Audio");
    connect(mnuPlayAudio, &QAction::triggered, this, [this] { player_->load(); });
    QAction* mnuPlayWSP = entry(audio, "mnuPlayWSP", "Play with Default SoundPlayer");
    connect(mnuPlayWSP, &QAction::triggered, this, [this] {
        if (logic_) logic_->windowShortcuts().onPlayWithDefaultPlayerClick();
    });
    bar->addMenu(audio);

    QAction* mnuSmGraphic = entry(bar, "mnuSmGraphic", "SmeterGraphic");
    connect(mnuSmGraphic, &QAction::triggered, this, [this] {
        if (logic_) logic_->windowShortcuts().onSmeterGraphicClick();
    });
    QAction* mnuInfo = entry(bar, "mnuInfo", "&Info");
    connect(mnuInfo, &QAction::triggered, this, &MainWindow::showAbout);
    QAction* mnuExit = entry(bar, "mnuExit", "&Exit");
    connect(mnuExit, &QAction::triggered, this, [this] {
        if (logic_) {
            logic_->shutdown().onExit();
        } else {
            close();
        }
    });

    // Never in the menu bar: the notification icon's popup menu.
    mnuPU_ = new QMenu("PopUp", this);
    mnuPU_->setObjectName("mnuPU");
    QAction* mnuClose = entry(mnuPU_, "mnuClose", "Close");
    connect(mnuClose, &QAction::triggered, this, [this] {
        if (logic_) {
            logic_->shutdown().onExit();
        } else {
            close();
        }
    });
}

// The S-meter bar segments imgSb(0..11), and the bar under them where they are unlit, open and
// close the history window like "SmeterGraphic".
void MainWindow::connectSmeterShortcuts() {
    for (int i = -1; i < 12; ++i) {
        const QString name = i < 0 ? QStringLiteral("SmeterBar") : QStringLiteral("imgSb(%1)").arg(i);
        auto* segment = client_->findChild<PictureBox*>(name);
        if (!segment) continue;
        connect(segment, &PictureBox::clicked, this, [this] {
            if (logic_) logic_->windowShortcuts().onSmeterGraphicClick();
        });
    }
}

void MainWindow::showAbout() {
    AboutBox about(this);
    about.exec();
}

}  // namespace veldrin::ui
