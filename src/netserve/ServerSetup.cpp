/*
 * Decides whether and where one network server listens, from its stored settings and this run's
 * command-line choice, and keeps the running server and its setup box in step with them. Start-up,
 * the check box and the end of a port edit all end in apply(), which stops, keeps or starts the
 * server and writes the state line. Clearing run_.on or run_.port lets the operator's stored
 * setting win from then on.
 */
#include "netserve/ServerSetup.h"

#include <algorithm>
#include <cctype>

#include "settings/ProgramSettings.h"

namespace veldrin {

namespace {
constexpr int HighestPort = 65535;
}  // namespace

// Length and digit checks come first, so stoi never sees a sign, a space or a number beyond int:
// "70000" and "0" give the default, "04532" gives 4532.
int StoredServerPort(const std::string& text, int defaultPort) {
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return defaultPort;
    const int port = std::stoi(text);
    return port >= 1 && port <= HighestPort ? port : defaultPort;
}

ServerSetup::ServerSetup(Parts parts, Keys keys, ServerRunChoice run)
    : p_(parts), keys_(keys), run_(std::move(run)) {}

ServerEndpoint ServerSetup::endpoint() const {
    ServerEndpoint endpoint;
    // Without a command-line address the endpoint keeps ServerEndpoint's own default address.
    if (run_.address) endpoint.address = *run_.address;
    endpoint.port =
        run_.port ? *run_.port : StoredServerPort(p_.settings.readOrDefault(keys_.port), keys_.defaultPort);
    return endpoint;
}

bool ServerSetup::wanted() const { return run_.on || p_.settings.readOrDefault(keys_.enabled) == "1"; }

void ServerSetup::start() {
    p_.view.setServerEnabled(p_.settings.readOrDefault(keys_.enabled) == "1");
    p_.view.setServerPortText(p_.settings.readOrDefault(keys_.port));
    apply();
}

void ServerSetup::apply() {
    const ServerEndpoint where = endpoint();
    const std::string place = where.address + ":" + std::to_string(where.port);
    // Cleared on every pass, so the problem stays only while the latest attempt has failed.
    listenProblem_.clear();
    if (!wanted()) {
        p_.server.stop();
        p_.view.setServerState("Off");
        return;
    }
    // A server already listening on the same address and port is left running; only a stopped
    // server or a changed endpoint reaches start().
    if (p_.server.running() && p_.server.endpoint().address == where.address &&
        p_.server.endpoint().port == where.port) {
        p_.view.setServerState("Listening on " + place);
        return;
    }
    std::string error;
    if (p_.server.start(where, error)) {
        p_.view.setServerState("Listening on " + place);
    } else {
        listenProblem_ = "Cannot listen on " + place + ": " + error;
        p_.view.setServerState(listenProblem_);
    }
}

void ServerSetup::onEnableClicked(bool ticked) {
    p_.settings.save(keys_.enabled, CheckText(ticked));
    // The operator's choice now outweighs the command line's.
    if (!ticked) run_.on = false;
    apply();
}

void ServerSetup::onPortEdited(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) && digits.size() < 5) digits += c;
    if (digits != text) p_.view.setServerPortText(digits);
    p_.settings.save(keys_.port, digits);
    // The typed port now outweighs the command line's; the server itself moves only in
    // onPortFinished.
    run_.port.reset();
}

void ServerSetup::onPortFinished() {
    const std::string stored = p_.settings.readOrDefault(keys_.port);
    // A port outside 1..65535 is shown as the one that counts.
    const std::string counted = std::to_string(StoredServerPort(stored, keys_.defaultPort));
    if (counted != stored) {
        p_.settings.save(keys_.port, counted);
        p_.view.setServerPortText(counted);
    }
    apply();
}

}  // namespace veldrin
