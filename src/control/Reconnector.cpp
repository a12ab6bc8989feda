#include "control/Reconnector.h"

#include <filesystem>

#include "control/SetupPanel.h"
#include "control/SetupPanelView.h"
#include "panel/RadioPresence.h"
#include "platform/PortName.h"
#include "platform/TimerFactory.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsKeys.h"

namespace veldrin {

namespace {

namespace fs = std::filesystem;

constexpr const char* ByIdFolder = "/dev/serial/by-id";

std::optional<std::string> CanonicalTarget(const std::string& link) {
    std::error_code error;
    const fs::path target = fs::canonical(link, error);
    if (error) return std::nullopt;
    return target.string();
}

std::optional<std::string> ByIdLinkOf(const std::string& device) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(ByIdFolder, error)) {
        const auto target = CanonicalTarget(entry.path().string());
        if (target && *target == device) return entry.path().string();
    }
    return std::nullopt;
}

// Devices whose names the kernel hands out again in the order they appear.
bool RenamableDevice(const std::string& device) {
    return device.rfind("/dev/ttyUSB", 0) == 0 || device.rfind("/dev/ttyACM", 0) == 0;
}

}  // namespace

std::string FollowedDeviceMessage(const std::string& link, const std::string& device) {
    return "The radio's cable came back as " + device + " (" + link +
           " points there now); using it for this run";
}

Reconnector::Reconnector(Parts parts, LinkTarget linkTarget, LinkOf linkOf)
    : p_(parts),
      linkTarget_(linkTarget ? std::move(linkTarget) : LinkTarget(CanonicalTarget)),
      linkOf_(linkOf ? std::move(linkOf) : LinkOf(ByIdLinkOf)) {
    timer_ = p_.timers.makeTimer("Reconnect", IntervalMs, [this] { onTick(); });
}

Reconnector::~Reconnector() = default;

void Reconnector::linkDown() {
    if (p_.options.ReconnectByItself == 0 || active_) return;
    active_ = true;
    timer_->start();
}

void Reconnector::portOpened(const std::string& device) {
    if (!RenamableDevice(device)) return;
    if (const auto link = linkOf_(device)) {
        followedLink_ = *link;
        followedDevice_ = device;
    }
}

void Reconnector::stop() {
    active_ = false;
    timer_->stop();
}

std::string Reconnector::target() {
    const std::string stored = p_.session.portName();
    if (followedLink_.empty() || stored != followedDevice_) return stored;
    const auto now = linkTarget_(followedLink_);
    if (!now || *now == stored) return stored;
    // The same device under a new name: use it for this run, and say so once.
    p_.settings.setSessionValue(kKeyCommPort, *now);
    p_.session.setPortNumber(*now);
    if (!toldFollowing_) {
        toldFollowing_ = true;
        followNote_ = FollowedDeviceMessage(followedLink_, *now);
    }
    followedDevice_ = *now;
    return *now;
}

void Reconnector::onTick() {
    if (!active_) return;
    if (p_.options.ReconnectByItself == 0 || p_.session.pollingActive()) {
        // Switched off, or the link is up again ("Save/Reset" by hand).
        stop();
        return;
    }
    if (probing_ || p_.session.link().MemoryTransferActive || p_.view.operatorIsEditing()) return;
    if (busy_ && busy_()) return;
    const std::string port = target();
    p_.presence.retrying(port);
    probing_ = true;
    p_.session.probe(port, [this](bool answered) {
        probing_ = false;
        if (answered && active_) resume();
    });
}

void Reconnector::resume() {
    stop();
    // The radio is back: the link carries on as before it went. Unlike "Save/Reset" this runs no
    // start-up: nothing goes to the radio but the polls, and no file is touched.
    p_.session.setLinkHalted(false);
    p_.session.openPort([this](bool opened) {
        // A port that does not open after all is reported as any other, and looked for again.
        if (!opened) return;
        p_.setup.showMessage(" ");
        p_.setup.showPortError("");
        p_.setup.hide();
        p_.session.startPolling();
        if (!followNote_.empty()) {
            // Said once, where the operator looks for the port: the panel opens with it.
            p_.setup.showPanel();
            p_.setup.showPortError(followNote_);
            followNote_.clear();
        }
    });
}

}  // namespace veldrin
