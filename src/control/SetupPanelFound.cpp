// The setup panel's part of "Find radio": what the search found waits in the panel until
// "Save/Reset" stores it, as the operator's own choices do not.
#include "control/SetupPanel.h"
#include "control/SetupPanelView.h"
#include "platform/PortName.h"
#include "session/RadioSession.h"
#include "settings/SettingsKeys.h"

namespace veldrin {

void SetupPanel::showFound(const std::string& port, const std::string& model, const std::string& address) {
    showPanel();
    found_ = {port, model, address};
    const std::string shown = PortListEntry(port);
    p_.view.setPortList(portList(shown), shown);
    p_.view.setModelText(model);
    p_.view.setAddressText(address);
    p_.view.setAddressHint("");
}

void SetupPanel::storeFound() {
    // Start-up reads the settings anew; the session learns port and address from there.
    if (!found_.port.empty()) p_.settings.save(kKeyCommPort, found_.port);
    if (!found_.model.empty()) p_.settings.save(kKeyRadio, found_.model);
    if (!found_.address.empty()) {
        p_.settings.save(kKeyTxAdr, found_.address);
        p_.session.setRadioAddress(found_.address);
    }
    found_ = {};
}

}  // namespace veldrin
