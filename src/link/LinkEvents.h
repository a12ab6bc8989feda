#pragma once

#include <string>

namespace veldrin {

// What the link reports. The link only keeps its own state; what the operator sees of these
// events is decided by whoever listens.
class LinkEvents {
public:
    virtual ~LinkEvents() = default;
    // The radio did not answer NoReplyLimit transactions: the no-transceiver action. Reported
    // before RadioPresent is cleared and the count restarts.
    virtual void radioSilent() = 0;
    // A transaction found no usable port (never opened, closed, or the device vanished); `reason`
    // says what happened to it. The link has halted itself before this is reported, so nothing
    // that runs meanwhile can send.
    virtual void portUnusable(const std::string& reason) = 0;
    // OpenRadioPort could not open the port; `reason` in words an operator understands.
    virtual void portOpenFailed(const std::string& reason) = 0;
    // OpenRadioPort opened the port on the device at `portName`.
    virtual void portOpened(const std::string& portName) { (void)portName; }
};

}  // namespace veldrin
