#pragma once

#include <string>

#include "tray/TrayArea.h"

namespace veldrin {

struct MemorySelection;
struct Options;
class ProcessLauncher;
class WindowShortcutsView;
class WindowVisibility;

// The main window's handlers that only show or hide windows or start the external sound
// player: "SmeterGraphic" and the S-meter segments imgSb(0..11), "Play with Default
// SoundPlayer", and presses on the notification icon.
class WindowShortcuts : public TrayAreaEvents {
public:
    struct Parts {
        WindowVisibility& mainWindow;
        WindowVisibility& smeterWindow;
        WindowShortcutsView& view;
        const Options& options;
        const MemorySelection& memory;
        ProcessLauncher& launcher;
        std::string appFolder;
    };
    explicit WindowShortcuts(Parts parts) : p_(std::move(parts)) {}

    // Menu "SmeterGraphic" and a click on any imgSb(i): the history window alternates between
    // shown in its normal state and minimised and hidden.
    void onSmeterGraphicClick();
    // Menu "Play with Default SoundPlayer".
    void onPlayWithDefaultPlayerClick();
    // TrayArea's MouseDown.
    void MouseDown(int button) override;

    // 1 when a left press on the notification icon last showed the main window, 0 when it last
    // hid it.
    int ShownByTray() const { return shownByTray_; }

private:
    Parts p_;
    int shownByTray_ = 0;
};

// The message of a failed "Play with Default SoundPlayer".
inline constexpr const char* DefaultPlayerFailedText = "Filename or Default Player not correct";

}  // namespace veldrin
