#pragma once

#include <string>

#include "netserve/ServerSetup.h"
#include "rigctl/RigctlServer.h"

namespace veldrin {

class ProgramSettings;
class RigctlSetupView;

// What the command line asks of the rigctld server for this run (--rigctld [PORT],
// --rigctld-address ADDR); nothing stored.
using RigctlRunChoice = ServerRunChoice;

// Whether and where the rigctld server runs, and the setup panel's "rigctld server" box: the
// settings "Rigctld" and "RigctldPort" (4532 at first), kept as ServerSetup keeps them.
class RigctlSetup : private ServerSetupView {
public:
    struct Parts {
        RigctlServer& server;
        ProgramSettings& settings;
        RigctlSetupView& view;
    };
    RigctlSetup(Parts parts, RigctlRunChoice run);

    void start() { setup_.start(); }
    void onEnableClicked(bool ticked) { setup_.onEnableClicked(ticked); }
    void onPortEdited(const std::string& text) { setup_.onPortEdited(text); }
    void onPortFinished() { setup_.onPortFinished(); }
    RigctlEndpoint endpoint() const { return setup_.endpoint(); }
    const std::string& listenProblem() const { return setup_.listenProblem(); }

private:
    void setServerEnabled(bool on) override;
    void setServerPortText(const std::string& text) override;
    void setServerState(const std::string& text) override;

    RigctlSetupView& view_;
    ServerSetup setup_;
};

// The stored port as a number, 4532 when the text is no port.
int StoredRigctldPort(const std::string& text);

}  // namespace veldrin
