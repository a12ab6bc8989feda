#pragma once

#include <string>

#include "flrig/FlrigServer.h"
#include "netserve/ServerSetup.h"

namespace veldrin {

class FlrigSetupView;
class ProgramSettings;

// What the command line asks of the flrig server for this run (--flrig [PORT],
// --flrig-address ADDR); nothing stored.
using FlrigRunChoice = ServerRunChoice;

// Whether and where the flrig server runs, and the setup panel's "flrig server" box: the settings
// "Flrig" and "FlrigPort" (12345 at first, the port flrig's clients expect), kept as ServerSetup
// keeps them.
class FlrigSetup : private ServerSetupView {
public:
    static constexpr int DefaultPort = 12345;

    struct Parts {
        FlrigServer& server;
        ProgramSettings& settings;
        FlrigSetupView& view;
    };
    FlrigSetup(Parts parts, FlrigRunChoice run);

    void start() { setup_.start(); }
    void onEnableClicked(bool ticked) { setup_.onEnableClicked(ticked); }
    void onPortEdited(const std::string& text) { setup_.onPortEdited(text); }
    void onPortFinished() { setup_.onPortFinished(); }
    ServerEndpoint endpoint() const { return setup_.endpoint(); }
    const std::string& listenProblem() const { return setup_.listenProblem(); }

private:
    void setServerEnabled(bool on) override;
    void setServerPortText(const std::string& text) override;
    void setServerState(const std::string& text) override;

    FlrigSetupView& view_;
    ServerSetup setup_;
};

}  // namespace veldrin
