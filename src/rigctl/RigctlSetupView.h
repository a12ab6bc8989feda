#pragma once

#include <string>

namespace veldrin {

// The setup panel's box "rigctld server": its check box chkRigctld, the port txtRigctldPort and
// the line lblRigctld that says what the server does. Setters never raise the controls' events.
class RigctlSetupView {
public:
    virtual ~RigctlSetupView() = default;
    virtual void setRigctldEnabled(bool on) = 0;
    virtual void setRigctldPortText(const std::string& text) = 0;
    virtual void setRigctldState(const std::string& text) = 0;
};

}  // namespace veldrin
