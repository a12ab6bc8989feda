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
};

// Display operations of the main window frmCom_Setup beyond its FrequencyView and StatusView:
// window size and caption, the clocks, captions of the panel, controls that depend on the radio
// model, and the controls of the setup panel.
//
// Setters only show a value: they never raise the control's own change or click event (a Qt
// window blocks its signals while the logic sets a control). Events come to the logic only
// from the operator.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    // --- window ---
    virtual void setCaption(const std::string& text) = 0;
    // Width 8175; height 4935 hides the setup panel, 7930 shows it.
    virtual void setWindowSizeTwips(int width, int height) = 0;

    // --- setup panel messages ---
    virtual void setPanelMessage(const std::string& text) = 0;  // lblMsg
    // Why the port could not be opened (beside " No ComPort "); empty text clears it.
    virtual void setPortErrorReason(const std::string& text) = 0;

    // --- clocks and captions ---
    virtual void setLocalTime(const std::string& hhmm) = 0;          // lblTime
    virtual void setUtcTime(const std::string& hhmm) = 0;            // lblUTC
    virtual void setStepCaption(const std::string& text) = 0;        // lblStep
    virtual void setMemChannelCaption(const std::string& text) = 0;  // lblMemCh
    virtual void setVfoMemCaption(const std::string& text) = 0;      // lblVfoMem
    virtual void setScanLabelVisible(bool visible) = 0;              // lblSelMemScan

    // --- controls that depend on the radio model ---
    virtual void setDialLockMenuVisible(bool visible) = 0;       // mnuLock
    virtual void setManualNotch2Visible(bool visible) = 0;       // picMNF2
    virtual void setNoiseBlankerWidthVisible(bool visible) = 0;  // picNBW
    virtual void setBrightnessSliderVisible(bool visible) = 0;   // picSlideMain(4), lblB, lblR

    // --- setup panel controls ---
    // cmbComport: replaces the list with `names` and shows `shown` (which may be absent from the list).
    virtual void setPortList(const std::vector<std::string>& names, const std::string& shown) = 0;
    virtual void setAddressText(const std::string& text) = 0;  // txtAddr
    virtual void setModelText(const std::string& text) = 0;    // cmbTrx
    virtual void setCheckBox(SetupCheckBox box, bool ticked) = 0;
    virtual void setMaxMemText(const std::string& text) = 0;     // txtMaxMem
    virtual void setTunePowerText(const std::string& text) = 0;  // cmbTunePower ("10%")
    virtual void setUtcText(const std::string& text) = 0;        // cmbUTC ("-0.5")
    virtual void setPlayerPath(const std::string& path) = 0;     // lblDSPlayer

    // --- dialogs ---
    // Message box with the program's title and an OK button only.
    virtual void messageBox(const std::string& text) = 0;
    // File-open dialog; the chosen file's full path, or nothing when cancelled.
    virtual std::optional<std::string> askOpenFile(const std::string& title, const std::string& folder) = 0;
    // The serial port's configuration dialog ("Com.Properties").
    virtual void showPortPropertiesDialog(const std::string& portName) = 0;

    // --- start-up hooks ---
    // Tuning knob back to its start (centre 675, 667.5; angle 0) with the red button drawn at the top.
    virtual void resetKnob() = 0;
    // Unloading the main window: unload frmSmeter, frmSlide, frmRecSound and frmPlaySound.
    virtual void unloadSecondaryWindows() = 0;
    // Closes the main window (after "&Exit" or "Close").
    virtual void closeMainWindow() = 0;
};

}  // namespace veldrin
