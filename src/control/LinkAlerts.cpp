#include "control/LinkAlerts.h"

#include "control/MainFrameView.h"
#include "control/Reconnector.h"
#include "control/SetupPanel.h"
#include "panel/RadioPresence.h"
#include "session/RadioSession.h"

namespace veldrin {

LinkAlerts::LinkAlerts(RadioSession& session, SetupPanel& setup, MainFrameView& frame,
                       RadioPresence& presence, Reconnector& reconnector)
    : session_(session), setup_(setup), frame_(frame), presence_(presence), reconnector_(reconnector) {}

namespace {
// The panel's messages are padded with a blank at each end; the display shows them bare.
std::string Bare(const char* message) {
    std::string text(message);
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}
}  // namespace

void LinkAlerts::radioSilent() {
    presence_.linkDown(Bare(NoTransceiverMessage));
    setup_.showMessage(NoTransceiverMessage);
    session_.stopPolling();
    setup_.showPanel();
    reconnector_.linkDown();
}

void LinkAlerts::portUnusable(const std::string& reason) {
    presence_.linkDown(NoPortMessageBox);
    // The box keeps its text; beneath it the port and what happened to it.
    reconnector_.linkDown();
    frame_.messageBox(std::string(NoPortMessageBox) + "\n\n" + session_.portName() +
                      (reason.empty() ? std::string() : "\n" + reason));
}

void LinkAlerts::portOpenFailed(const std::string& reason) {
    presence_.linkDown(Bare(NoComPortMessage));
    setup_.showPortError(reason);
    setup_.showMessage(NoComPortMessage);
    session_.stopPolling();
    setup_.showPanel();
    reconnector_.linkDown();
}

void LinkAlerts::pollingHalted() {
    // A halted link was reported when it halted (a lost port), or is a first start waiting for
    // "Save/Reset": either way only the panel is due here.
    setup_.showPanel();
}

void LinkAlerts::portOpened(const std::string& portName) { reconnector_.portOpened(portName); }

}  // namespace veldrin
