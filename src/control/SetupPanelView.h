#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veldrin {

// The check boxes of the setup panel frmSetup.
enum class SetupCheckBox {
    Reset,         // chkReset  "VFO A at startup"
    Rts,           // chkRts    "RTS High"
    Dtr,           // chkDtr    "DTR High"
    LeadingZeros,  // chkLZ     "Leading zeros"
    DigitChange,   // chkDigCng "Change Freq by Click"
    AutoAdvance,   // chkAR     "Auto Advance"
    Reconnect,     // chkReconnect "Reconnect by itself"
};

// The controls of the setup panel frmSetup.
//
// Setters only show a value: they never raise the control's own change or click event (a Qt
// window blocks its signals while the logic sets a control). Events come to the logic only
// from the operator.
class SetupPanelView {
public:
    virtual ~SetupPanelView() = default;

    virtual void setPanelMessage(const std::string& text) = 0;  // lblMsg
    // Why the port could not be opened (beside " No ComPort "); empty text clears it.
    virtual void setPortErrorReason(const std::string& text) = 0;

    // cmbComport: replaces the list with `names` and shows `shown` (which may be absent from the list).
    virtual void setPortList(const std::vector<std::string>& names, const std::string& shown) = 0;
    virtual void setAddressText(const std::string& text) = 0;  // txtAddr
    // Why the typed address was refused, beside txtAddr; empty text clears it.
    virtual void setAddressHint(const std::string& text) = 0;
    virtual void setModelText(const std::string& text) = 0;  // cmbTrx
    virtual void setCheckBox(SetupCheckBox box, bool ticked) = 0;
    virtual void setMaxMemText(const std::string& text) = 0;     // txtMaxMem
    virtual void setTunePowerText(const std::string& text) = 0;  // cmbTunePower ("10%")
    virtual void setUtcText(const std::string& text) = 0;        // cmbUTC ("-0.5")
    virtual void setPlayerPath(const std::string& path) = 0;     // lblDSPlayer

    // File-open dialog; the chosen file's full path, or nothing when cancelled.
    virtual std::optional<std::string> askOpenFile(const std::string& title, const std::string& folder) = 0;
    // The serial port's configuration dialog ("Com.Properties").
    virtual void showPortPropertiesDialog(const std::string& portName) = 0;
    // True while the operator is typing a port or an address: nothing then acts on the port
    // behind their back.
    virtual bool operatorIsEditing() const = 0;
};

}  // namespace veldrin
