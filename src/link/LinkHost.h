#pragma once

#include <string>

namespace veldrin {

// What the link asks of the main window.
class LinkHost {
public:
    virtual ~LinkHost() = default;
    virtual void showPanelMessage(const std::string& text) = 0;  // lblMsg
    virtual void stopPolling() = 0;                              // stop Timer1
    virtual void startPolling() = 0;                             // start Timer1
    virtual void setupMenuClick() = 0;                           // the Click handler of mnuSetup
    virtual void messageBox(const std::string& text) = 0;        // OK-only box titled with the program's title
    // Why the port could not be opened (also kept in LinkState::PortError); called just before
    // " No ComPort " is shown.
    virtual void showPortError(const std::string& reason) { (void)reason; }
};

}  // namespace veldrin
