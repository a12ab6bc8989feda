#pragma once

#include <string>

#include "rigctl/RigctlSetupView.h"
#include "unit/support/FakeTcpListener.h"

namespace veldrin::test {

// The setup box "rigctld server" as last shown.
class RecordingRigctlSetupView : public RigctlSetupView {
public:
    bool enabled = false;
    std::string port;
    std::string state;
    void setRigctldEnabled(bool on) override { enabled = on; }
    void setRigctldPortText(const std::string& text) override { port = text; }
    void setRigctldState(const std::string& text) override { state = text; }
};

}  // namespace veldrin::test
