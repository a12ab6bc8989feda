#pragma once

#include <optional>
#include <string>

#include "rigctl/RigctlServer.h"

namespace veldrin {

class ProgramSettings;
class RigctlSetupView;

// What the command line asks of the server for this run; nothing stored.
struct RigctlRunChoice {
    bool on = false;                     // --rigctld (or --rigctld-address)
    std::optional<int> port;             // --rigctld PORT
    std::optional<std::string> address;  // --rigctld-address ADDR
};

// Whether and where the rigctld server runs: on when the stored setting or the command line says
// so, on the stored port unless the command line names one, on 127.0.0.1 unless the command line
// names another address. The setup box changes the stored setting and the running server at once.
class RigctlSetup {
public:
    struct Parts {
        RigctlServer& server;
        ProgramSettings& settings;
        RigctlSetupView& view;
    };
    RigctlSetup(Parts parts, RigctlRunChoice run);

    // At program start: shows the setting and starts the server when it is on.
    void start();

    void onEnableClicked(bool ticked);
    // The port box: only digits are kept; the server moves when the operator is done.
    void onPortEdited(const std::string& text);
    void onPortFinished();

    // The endpoint the server uses (or would use).
    RigctlEndpoint endpoint() const;
    // Why the server wanted now cannot listen ("Cannot listen on 127.0.0.1:4532: ..."); empty
    // while it listens or is off. The program also says it on standard error at start.
    const std::string& listenProblem() const { return listenProblem_; }

private:
    bool wanted() const;
    void apply();

    Parts p_;
    RigctlRunChoice run_;
    std::string listenProblem_;
};

// The stored port as a number, 4532 when the text is no port.
int StoredRigctldPort(const std::string& text);

}  // namespace veldrin
