#include "control/Shutdown.h"

#include "control/MainFrameView.h"
#include "panel/SoftwareTune.h"
#include "platform/PollTimer.h"
#include "session/RadioSession.h"

namespace veldrin {

void Shutdown::onExit() {
    // The transmitter must not stay keyed once the port is gone.
    tune_.stopIfRunning();
    session_.transmitOffIfKeyed();
    // A memory transfer under way ends at its next channel, after the transmit off, as "Stop"
    // ends it: a stopped read changes no file.
    session_.stopTransfer();
    session_.stopPolling();
    session_.closePort();
    timer2_.stop();
    frame_.closeMainWindow();
}

void Shutdown::onUnload() {
    tune_.stopIfRunning();
    frame_.unloadSecondaryWindows();
}

}  // namespace veldrin
