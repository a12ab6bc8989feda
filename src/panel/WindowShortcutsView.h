#pragma once

#include <optional>
#include <string>

namespace veldrin {

// What the main window's menu handlers show besides windows.
class WindowShortcutsView {
public:
    virtual ~WindowShortcutsView() = default;
    // The popup menu mnuPU ("Close") at the pointer.
    virtual void showTrayPopupMenu() = 0;
    // File-open dialog in `folder` with an empty file name and no filter; nothing on cancel.
    virtual std::optional<std::string> askPlayFile(const std::string& folder) = 0;
    // Message box with the program's title and an OK button only.
    virtual void showMessage(const std::string& text) = 0;
};

}  // namespace veldrin
