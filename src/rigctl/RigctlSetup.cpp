#include "rigctl/RigctlSetup.h"

#include <algorithm>
#include <cctype>

#include "rigctl/RigctlSetupView.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsKeys.h"

namespace veldrin {

namespace {
constexpr int DefaultPort = 4532;
constexpr int HighestPort = 65535;
}  // namespace

int StoredRigctldPort(const std::string& text) {
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return DefaultPort;
    const int port = std::stoi(text);
    return port >= 1 && port <= HighestPort ? port : DefaultPort;
}

RigctlSetup::RigctlSetup(Parts parts, RigctlRunChoice run) : p_(parts), run_(std::move(run)) {}

RigctlEndpoint RigctlSetup::endpoint() const {
    RigctlEndpoint endpoint;
    if (run_.address) endpoint.address = *run_.address;
    endpoint.port = run_.port ? *run_.port : StoredRigctldPort(p_.settings.readOrDefault(kKeyRigctldPort));
    return endpoint;
}

bool RigctlSetup::wanted() const { return run_.on || p_.settings.readOrDefault(kKeyRigctld) == "1"; }

void RigctlSetup::start() {
    p_.view.setRigctldEnabled(p_.settings.readOrDefault(kKeyRigctld) == "1");
    p_.view.setRigctldPortText(p_.settings.readOrDefault(kKeyRigctldPort));
    apply();
}

void RigctlSetup::apply() {
    const RigctlEndpoint where = endpoint();
    const std::string place = where.address + ":" + std::to_string(where.port);
    listenProblem_.clear();
    if (!wanted()) {
        p_.server.stop();
        p_.view.setRigctldState("Off");
        return;
    }
    if (p_.server.running() && p_.server.endpoint().address == where.address &&
        p_.server.endpoint().port == where.port) {
        p_.view.setRigctldState("Listening on " + place);
        return;
    }
    std::string error;
    if (p_.server.start(where, error)) {
        p_.view.setRigctldState("Listening on " + place);
    } else {
        listenProblem_ = "Cannot listen on " + place + ": " + error;
        p_.view.setRigctldState(listenProblem_);
    }
}

void RigctlSetup::onEnableClicked(bool ticked) {
    p_.settings.save(kKeyRigctld, CheckText(ticked));
    // The operator's choice now outweighs the command line's.
    if (!ticked) run_.on = false;
    apply();
}

void RigctlSetup::onPortEdited(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) && digits.size() < 5) digits += c;
    if (digits != text) p_.view.setRigctldPortText(digits);
    p_.settings.save(kKeyRigctldPort, digits);
    run_.port.reset();
}

void RigctlSetup::onPortFinished() {
    const std::string stored = p_.settings.readOrDefault(kKeyRigctldPort);
    // A port outside 1..65535 is shown as the one that counts.
    const std::string counted = std::to_string(StoredRigctldPort(stored));
    if (counted != stored) {
        p_.settings.save(kKeyRigctldPort, counted);
        p_.view.setRigctldPortText(counted);
    }
    apply();
}

}  // namespace veldrin
