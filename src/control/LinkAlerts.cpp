#include "control/LinkAlerts.h"

#include "control/MainFrameView.h"
#include "control/SetupPanel.h"
#include "session/RadioSession.h"

namespace veldrin {

LinkAlerts::LinkAlerts(RadioSession& session, SetupPanel& setup, MainFrameView& frame)
    : session_(session), setup_(setup), frame_(frame) {}

void LinkAlerts::radioSilent() {
    setup_.showMessage(NoTransceiverMessage);
    session_.stopPolling();
    setup_.showPanel();
}

void LinkAlerts::portUnusable() { frame_.messageBox(NoPortMessageBox); }

void LinkAlerts::portOpenFailed(const std::string& reason) {
    setup_.showPortError(reason);
    setup_.showMessage(NoComPortMessage);
    session_.stopPolling();
    setup_.showPanel();
}

void LinkAlerts::pollingHalted() { setup_.showPanel(); }

}  // namespace veldrin
