#pragma once

#include <string>

namespace veldrin {

// The main window frmCom_Setup as a whole: caption, size, message boxes, closing.
class MainFrameView {
public:
    virtual ~MainFrameView() = default;
    virtual void setCaption(const std::string& text) = 0;
    // Width 8175; height 4935 hides the setup panel, 7930 shows it.
    virtual void setWindowSizeTwips(int width, int height) = 0;
    // Message box with the program's title and an OK button only.
    virtual void messageBox(const std::string& text) = 0;
    // Unloading the main window: unload frmSmeter, frmSlide, frmRecSound and frmPlaySound.
    virtual void unloadSecondaryWindows() = 0;
    // Closes the main window (after "&Exit" or "Close").
    virtual void closeMainWindow() = 0;
};

}  // namespace veldrin
