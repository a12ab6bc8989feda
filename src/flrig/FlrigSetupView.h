#pragma once

#include <string>

namespace veldrin {

// The setup panel's box "flrig server": its check box chkFlrig, the port txtFlrigPort and the line
// lblFlrig that says what the server does. Setters never raise the controls' events.
class FlrigSetupView {
public:
    virtual ~FlrigSetupView() = default;
    virtual void setFlrigEnabled(bool on) = 0;
    virtual void setFlrigPortText(const std::string& text) = 0;
    virtual void setFlrigState(const std::string& text) = 0;
};

}  // namespace veldrin
