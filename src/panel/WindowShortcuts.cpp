#include "panel/WindowShortcuts.h"

#include "panel/MemorySelection.h"
#include "panel/WindowShortcutsView.h"
#include "panel/WindowVisibility.h"
#include "platform/ProcessLauncher.h"
#include "settings/Options.h"

namespace veldrin {

void WindowShortcuts::onSmeterGraphicClick() {
    WindowVisibility& smeter = p_.smeterWindow;
    if (smeter.windowMinimised()) {
        smeter.showWindowNormal();
    } else {
        smeter.minimiseWindow();
        smeter.hideWindow();
    }
}

void WindowShortcuts::onPlayWithDefaultPlayerClick() {
    const std::optional<std::string> file = p_.view.askPlayFile(p_.appFolder + "/audio");
    if (!file || file->empty()) return;
    // The player gets the path as one argument of its own: no command line is put together, so
    // a path with blanks or quotes reaches it whole and cannot be read as a further command.
    if (p_.options.DefaultPlayerPath.empty() ||
        !p_.launcher.startDetached(p_.options.DefaultPlayerPath, {*file}))
        p_.view.showMessage(DefaultPlayerFailedText);
}

void WindowShortcuts::MouseDown(int button) {
    if (p_.memory.MemoryManagerOpen) return;
    if (button == 2) {
        p_.view.showTrayPopupMenu();
        return;
    }
    if (shownByTray_ == 0) {
        p_.mainWindow.showWindowNormal();
        shownByTray_ = 1;
    } else {
        p_.mainWindow.hideWindow();
        if (p_.smeterWindow.windowVisible()) p_.smeterWindow.hideWindow();
        shownByTray_ = 0;
    }
}

}  // namespace veldrin
