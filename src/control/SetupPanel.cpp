#include "control/SetupPanel.h"

#include <algorithm>

#include "control/MainFrameView.h"
#include "control/SetupPanelView.h"
#include "link/RadioModels.h"
#include "panel/FrequencyDisplay.h"
#include "platform/PortName.h"
#include "platform/SerialPort.h"
#include "platform/SerialPortList.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "settings/SettingsKeys.h"
#include "settings/SetupRules.h"

namespace veldrin {

SetupPanel::SetupPanel(Parts parts, std::optional<std::string> portOverride)
    : p_(parts), port_override_(std::move(portOverride)) {}

std::string SetupPanel::firstStartPort() const {
    const std::string byId = FirstByIdPort(p_.port.availablePorts());
    return byId.empty() ? std::string("1") : byId;
}

void SetupPanel::hide() {
    p_.frame.setWindowSizeTwips(WindowWidth, HiddenHeight);
    shown_ = false;
}

void SetupPanel::showPanel() {
    if (shown_) return;
    p_.frame.setWindowSizeTwips(WindowWidth, ShownHeight);
    shown_ = true;
    // On Linux the list holds the serial devices the system offers, not a fixed 21 names.
    const std::string stored = port_override_ ? *port_override_ : p_.settings.read(kKeyCommPort);
    const std::string port = stored.empty() ? std::string("1") : stored;
    p_.session.setPortNumber(port);
    const std::string shown = PortListEntry(found_.port.empty() ? port : found_.port);
    p_.view.setPortList(portList(shown), shown);
}

std::vector<std::string> SetupPanel::portList(const std::string& shown) const {
    // The port in use stays in the list even when the system does not offer it (a typed path, a
    // device unplugged for now).
    std::vector<std::string> ports = OrderPortList(p_.port.availablePorts());
    if (std::find(ports.begin(), ports.end(), shown) == ports.end()) ports.push_back(shown);
    return ports;
}

void SetupPanel::showMessage(const std::string& text) {
    message_ = text;
    p_.view.setPanelMessage(text);
}

void SetupPanel::showPortError(const std::string& reason) { p_.view.setPortErrorReason(reason); }

void SetupPanel::onSetupMenuClick() {
    if (!shown_) {
        showPanel();
        return;
    }
    // While the port cannot be opened the panel stays: it is where the operator fixes that.
    if (message_ == NoComPortMessage) return;
    hide();
}

void SetupPanel::onPortChosen(const std::string& entry) {
    found_.port.clear();
    const std::string port = CommPortFromListEntry(entry);
    // An empty CommPort would make the next start a first start.
    if (port.empty()) return;
    p_.session.setPortNumber(port);
    p_.settings.save(kKeyCommPort, port);
}

void SetupPanel::onComPropertiesClick() {
    p_.session.stopPolling();
    p_.session.closePort();
    p_.view.showPortPropertiesDialog(p_.session.portName());
    // Polling resumes only on an open port, opened again as "Save/Reset" opens it; a port that
    // cannot be opened is reported like any other. A halted link (a first start) waits for
    // "Save/Reset".
    if (p_.session.link().LinkHalted) return;
    p_.session.openPort([this](bool opened) {
        if (opened) p_.session.startPolling();
    });
}

void SetupPanel::onAddressChanged(const std::string& text) {
    found_.address.clear();
    const std::string clean = CleanAddressText(text);
    if (clean != text) p_.view.setAddressText(clean);
    const std::string reserved = ReservedAddressReason(clean);
    p_.view.setAddressHint(reserved);
    if (!reserved.empty()) {
        // Refused: frames keep the address in use, and so does the stored setting.
        p_.settings.save(kKeyTxAdr, p_.session.link().RadioAddress);
        return;
    }
    p_.settings.save(kKeyTxAdr, clean);
    // Frames carry the address as one byte: half an address typed so far is not sent.
    if (IsCompleteAddress(clean)) p_.session.setRadioAddress(clean);
}

void SetupPanel::onModelChosen(const std::string& model) {
    // The address box is emptied and then given the model's address, each time through its
    // change handler; the model itself takes effect at the next start-up.
    found_.model.clear();
    p_.view.setAddressText("");
    onAddressChanged("");
    const std::string address = UsualAddress(model);
    p_.view.setAddressText(address);
    onAddressChanged(address);
    p_.settings.save(kKeyRadio, model);
}

void SetupPanel::onCheckBoxClicked(SetupCheckBox box, bool ticked) {
    const int value = ticked ? 1 : 0;
    switch (box) {
        case SetupCheckBox::Reset:
            p_.settings.save(kKeyReset, CheckText(ticked));
            break;
        case SetupCheckBox::Rts:
            p_.session.setRts(ticked);
            p_.settings.save(kKeyRts, CheckText(ticked));
            break;
        case SetupCheckBox::Dtr:
            p_.session.setDtr(ticked);
            p_.settings.save(kKeyDtr, CheckText(ticked));
            break;
        case SetupCheckBox::LeadingZeros:
            p_.settings.save(kKeyLeadingZeros, CheckText(ticked));
            p_.options.ShowLeadingZeros = value;
            p_.frequency.ShowLeadingPositions();
            break;
        case SetupCheckBox::DigitChange:
            p_.settings.save(kKeyDigChange, CheckText(ticked));
            p_.options.ChangeByClick = value;
            break;
        case SetupCheckBox::AutoAdvance:
            p_.settings.save(kKeyAr, CheckText(ticked));
            p_.options.AutoAdvance = value;
            break;
        case SetupCheckBox::Reconnect:
            p_.settings.save(kKeyReconnect, CheckText(ticked));
            p_.options.ReconnectByItself = value;
            break;
    }
}

void SetupPanel::onMaxMemChanged(const std::string& text) {
    const std::string clean = CleanMaxMemText(text);
    if (clean != text) p_.view.setMaxMemText(clean);
    // Stored as typed; readers of the count take empty or zero as 99 (ChannelsPerBank).
    p_.settings.save(kKeyMaxMem, clean);
    p_.options.MaxChannelsPerBank = clean;
}

void SetupPanel::onTunePowerChosen(const std::string& text) {
    p_.options.TunePowerPercent = TunePowerPercentFrom(text);
    p_.settings.save(kKeyTunePower, text);
}

void SetupPanel::onUtcChosen(const std::string& text) {
    p_.settings.save(kKeyUtc, text);
    p_.options.UtcOffset = text;
}

void SetupPanel::onBrowseClick() {
    const std::optional<std::string> path = p_.view.askOpenFile(BrowsePlayerTitle, "");
    if (!path || path->empty()) return;
    p_.settings.save(kKeyDefaultPlayer, *path);
    p_.view.setPlayerPath(*path);
    p_.options.DefaultPlayerPath = *path;
}

void SetupPanel::onSaveResetClick() {
    storeFound();
    hide();
    p_.session.closePort();
    // RtsHigh and DtrHigh already follow their boxes: each click sets them.
    p_.session.stopPolling();
    p_.session.setLinkHalted(false);
    showMessage(" ");
    p_.view.setPortErrorReason("");
    if (run_start_up_) run_start_up_();
}

}  // namespace veldrin
