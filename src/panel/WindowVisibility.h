#pragma once

namespace veldrin {

// A window as the menus and the notification icon show and hide it: the main window and the
// S-meter history window frmSmeter.
class WindowVisibility {
public:
    virtual ~WindowVisibility() = default;
    virtual bool windowMinimised() const = 0;
    virtual bool windowVisible() const = 0;
    // Makes the window visible in its normal (not minimised) state.
    virtual void showWindowNormal() = 0;
    virtual void minimiseWindow() = 0;
    virtual void hideWindow() = 0;
};

}  // namespace veldrin
