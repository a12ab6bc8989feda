#pragma once

#include <QStringList>
#include <string>

namespace veldrin::desktoptest {

// A real X server (Xvfb, on a display number it picks itself) with a notification area (trayer)
// for the whole test program, started on first use and stopped when the program ends. The
// program's QApplication runs on it (platform xcb).
struct Desktop {
    bool ready = false;
    bool required = false;  // set by test.sh: a missing desktop is then a failure
    std::string why;        // why it is not ready
    std::string display;    // ":N"
};

// Starts the desktop once and points the Qt platform and DISPLAY at it; must come before the
// QApplication is made.
const Desktop& TheDesktop();

// Runs xdotool on the desktop with these arguments; true when it succeeded.
bool XdoTool(const QStringList& arguments);

}  // namespace veldrin::desktoptest
