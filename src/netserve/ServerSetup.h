#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "netserve/NetworkServer.h"

namespace veldrin {

class ProgramSettings;

// What the command line asks of a server for this run; nothing stored.
struct ServerRunChoice {
    bool on = false;                     // --rigctld, --flrig (or their -address options)
    std::optional<int> port;             // the port given after it
    std::optional<std::string> address;  // its -address option
};

// A setup box of a server: its check box, its port and the line that says what the server does.
// Setters never raise the controls' events.
class ServerSetupView {
public:
    virtual ~ServerSetupView() = default;
    virtual void setServerEnabled(bool on) = 0;
    virtual void setServerPortText(const std::string& text) = 0;
    virtual void setServerState(const std::string& text) = 0;
};

// Whether and where a server runs: on when the stored setting or the command line says so, on the
// stored port unless the command line names one, on 127.0.0.1 unless the command line names
// another address. The setup box changes the stored setting and the running server at once.
class ServerSetup {
public:
    // The server's two settings and the port it has when none is stored.
    struct Keys {
        std::string_view enabled;
        std::string_view port;
        int defaultPort;
    };
    struct Parts {
        NetworkServer& server;
        ProgramSettings& settings;
        ServerSetupView& view;
    };
    ServerSetup(Parts parts, Keys keys, ServerRunChoice run);

    // At program start: shows the setting and starts the server when it is on.
    void start();

    void onEnableClicked(bool ticked);
    // The port box: only digits are kept; the server moves when the operator is done.
    void onPortEdited(const std::string& text);
    void onPortFinished();

    // The endpoint the server uses (or would use).
    ServerEndpoint endpoint() const;
    // Why the server wanted now cannot listen ("Cannot listen on 127.0.0.1:4532: ..."); empty
    // while it listens or is off. The program also says it on standard error at start.
    const std::string& listenProblem() const { return listenProblem_; }

private:
    bool wanted() const;
    void apply();

    Parts p_;
    Keys keys_;
    ServerRunChoice run_;
    std::string listenProblem_;
};

// A stored port as a number; `defaultPort` when the text is no port from 1 to 65535.
int StoredServerPort(const std::string& text, int defaultPort);

}  // namespace veldrin
