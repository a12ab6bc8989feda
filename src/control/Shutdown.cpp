#include "control/Shutdown.h"

#include "control/MainFrameView.h"
#include "platform/PollTimer.h"
#include "session/RadioSession.h"

namespace veldrin {

void Shutdown::onExit() {
    session_.ClosePort();
    session_.linkState().PortOpen = false;
    session_.stopPolling();
    timer2_.stop();
    frame_.closeMainWindow();
}

void Shutdown::onUnload() { frame_.unloadSecondaryWindows(); }

}  // namespace veldrin
