/*
 * Shows a modal placeholder window that holds only a note and an "Exit" menu entry. A
 * channel-select request is raised before the window runs, and it stays raised unless Exit clears
 * it.
 */
#include "ui/MemoryManagerStandIn.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include "panel/MemorySelection.h"
#include "ui/Twips.h"

namespace veldrin::ui {

void showMemoryManagerStandIn(QWidget* mainWindow, MemorySelection& memory) {
    QDialog window(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setObjectName("frmMemSel");
    window.setWindowTitle("Memory Manager");
    auto* layout = new QVBoxLayout(&window);
    auto* menus = new QMenuBar(&window);
    QAction* exitEntry = menus->addAction("Exit");
    exitEntry->setObjectName("mnuExit");
    layout->setMenuBar(menus);
    auto* note = new QLabel(
        "The memory list is not part of this version yet.\n"
        "Exit leaves the radio as it is; closing this window selects\n"
        "the panel's memory channel on the radio.",
        &window);
    note->setObjectName("lblStandIn");
    layout->addWidget(note);
    window.setFixedWidth(px(7200));

    // This is set before exec so that every way out except Exit leaves the request standing for
    // the caller, the close box included.
    memory.ChannelSelectPending = true;
    // The lambda holds the stack window and memory by reference. That holds up because exec blocks
    // until the window has closed, which is before either leaves scope.
    QObject::connect(exitEntry, &QAction::triggered, &window, [&window, &memory] {
        memory.ChannelSelectPending = false;
        window.reject();
    });
    window.exec();
}

}  // namespace veldrin::ui
