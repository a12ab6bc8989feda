/*
 * Runs the main window's start-up in a fixed order: caption, notification-area icon, program
 * folder, clock, then port and display options from the stored settings, with one-run overrides
 * replacing the stored port, model and address. On a first start or a halted link it stops there
 * and leaves the setup panel to the operator. Otherwise it asks the session to open the port and
 * goes on in that callback. A failed open still reads the radio options and opens the setup panel.
 * A successful one reads them, optionally selects VFO A, then resets the knob, the S-meter window
 * and the poll slots and starts polling.
 */
#include "control/StartUp.h"

#include "control/AppFolder.h"
#include "control/ClockText.h"
#include "control/ClockView.h"
#include "control/MainFrameView.h"
#include "control/SetupPanel.h"
#include "control/SetupPanelView.h"
#include "control/SmeterGraphSink.h"
#include "link/CommandCatalogue.h"
#include "link/RadioModels.h"
#include "panel/KnobView.h"
#include "panel/MemorySelection.h"
#include "panel/PanelLayout.h"
#include "panel/TuningKnob.h"
#include "panel/VfoMemCaption.h"
#include "platform/Clock.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "settings/SettingsKeys.h"
#include "settings/SetupRules.h"
#include "tray/TrayArea.h"
#include "version/Version.h"

namespace veldrin {

StartUp::StartUp(Parts parts, Overrides overrides) : p_(std::move(parts)), overrides_(std::move(overrides)) {}

std::string StartUp::BaseCaption() { return std::string(kAppTitle) + "  (V" + VersionText + ")"; }

// run returns before the port is known to be open: everything from the radio options on happens
// inside the openPort callback.
void StartUp::run() {
    // 1-2: caption; the program's folder was given at construction.
    p_.frame.setCaption(BaseCaption() + overrides_.captionSuffix);
    // 3: icon, tooltip, then visible: one add carries all three.
    p_.tray.setIcon(true);
    p_.tray.setToolTip(TrayTooltip);
    p_.tray.setVisible(true);
    // 4-6
    PrepareAppFolder(p_.appFolder);
    // 7: the short window hides the setup panel.
    p_.setup.hide();
    // 8
    p_.clockView.setLocalTime(HourMinuteText(p_.clock.now()));
    // 9-15
    const bool firstStart = readPortAndDisplayOptions();
    // 16: first start: the operator chooses a port first.
    if (firstStart || p_.session.link().LinkHalted) return;
    // 17: the rest follows once the session has tried the port.
    p_.session.openPort([this](bool opened) {
        // On a failed open no polling starts, but the panel layout, address and caption still
        // follow the stored model.
        if (!opened) {
            // The panel shows the stored radio all the same, and a reconnect talks to it.
            readRadioOptions();
            p_.setup.onSetupMenuClick();
            return;
        }
        startWithOpenPort();
    });
}

void StartUp::startWithOpenPort() {
    // 18-28
    readRadioOptions();
    // readRadioOptions has just stored the model, the override when there is one, so this info
    // matches the panel just adapted.
    const RadioModelInfo& model = RadioModelFor(p_.options.RadioModel);
    // A model with more than one bank numbers channels with a bank prefix: channel "101" and
    // caption "A01", else "01" for both.
    const bool banks = model.banks > 1;
    // finish may run later, inside the selectVfoAAtStart callback, so it captures banks by value
    // and nothing local by reference.
    auto finish = [this, banks](bool startPolling) {
        // 32
        p_.memory.MemChannelNumber = banks ? "101" : "01";
        // 33-35; the slots go back to 0 before the first tick can come.
        p_.tuningKnob.resetKnob();
        p_.smeter.loadShownThenHidden();
        p_.session.resetPollSlots();
        // When the VFO A selection reports a halt, the knob, the S-meter window and the slots are
        // still reset, but neither the channel caption nor polling is started.
        if (startPolling) {
            p_.channelCaptions.setMemChannelCaption(banks ? "A01" : "01");
            p_.session.startPolling();
        }
    };
    // 29-31
    if (p_.options.ResetAtStartup == 0) {
        // ResetAtStartup 0 skips the VFO A selection and finishes at once with polling.
        finish(true);
        return;
    }
    p_.session.selectVfoAAtStart(model.firstBankAtStartUp, [finish](bool halted) { finish(!halted); });
}

// An overridden port replaces the stored CommPort. An empty port means a first start: the setup
// panel's suggested port is stored and set, the setup panel opens and the link is halted, so run
// stops before opening anything.
bool StartUp::readPortAndDisplayOptions() {
    std::string port = overrides_.port ? *overrides_.port : p_.settings.read(kKeyCommPort);
    const bool firstStart = port.empty();
    if (firstStart) {
        port = p_.setup.firstStartPort();
        p_.settings.save(kKeyCommPort, port);
        p_.session.setPortNumber(port);
        p_.setup.onSetupMenuClick();
        p_.session.setLinkHalted(true);
    }
    p_.session.setPortNumber(port);

    // UTC and reconnect are read with their defaults when unset; each checkbox here is ticked for
    // any nonzero stored number.
    p_.options.UtcOffset = p_.settings.readOrDefault(kKeyUtc);
    p_.setupView.setUtcText(p_.options.UtcOffset);

    p_.options.ChangeByClick = LeadingNumber(p_.settings.read(kKeyDigChange));
    p_.setupView.setCheckBox(SetupCheckBox::DigitChange, p_.options.ChangeByClick != 0);
    p_.options.ShowLeadingZeros = LeadingNumber(p_.settings.read(kKeyLeadingZeros));
    p_.setupView.setCheckBox(SetupCheckBox::LeadingZeros, p_.options.ShowLeadingZeros != 0);
    // DTR and RTS count as high only for exactly 1: a stored "2" leaves the line low and its box
    // unticked, unlike the other boxes.
    const int dtrHigh = LeadingNumber(p_.settings.read(kKeyDtr)) == 1 ? 1 : 0;
    p_.setupView.setCheckBox(SetupCheckBox::Dtr, dtrHigh == 1);
    const int rtsHigh = LeadingNumber(p_.settings.read(kKeyRts)) == 1 ? 1 : 0;
    p_.setupView.setCheckBox(SetupCheckBox::Rts, rtsHigh == 1);
    // setLineLevels takes RTS first, then DTR.
    p_.session.setLineLevels(rtsHigh, dtrHigh);
    p_.options.AutoAdvance = LeadingNumber(p_.settings.read(kKeyAr));
    p_.setupView.setCheckBox(SetupCheckBox::AutoAdvance, p_.options.AutoAdvance != 0);
    p_.options.ReconnectByItself = LeadingNumber(p_.settings.readOrDefault(kKeyReconnect));
    p_.setupView.setCheckBox(SetupCheckBox::Reconnect, p_.options.ReconnectByItself != 0);
    return firstStart;
}

void StartUp::readRadioOptions() {
    p_.options.TunePowerPercent = TunePowerPercentFrom(p_.settings.readOrDefault(kKeyTunePower));
    // The tune power is kept as text; the field shows it with a "%" appended.
    p_.setupView.setTunePowerText(p_.options.TunePowerPercent + "%");

    p_.options.MaxChannelsPerBank = p_.settings.readOrDefault(kKeyMaxMem);
    p_.setupView.setMaxMemText(p_.options.MaxChannelsPerBank);

    // An overridden model also replaces the stored address with that model's usual one, below.
    const std::string model = overrides_.model ? *overrides_.model : p_.settings.readOrDefault(kKeyRadio);
    p_.setupView.setModelText(model);
    const RadioModelInfo& info = RadioModelFor(model);
    AdaptPanelToModel(p_.panelLayout, info);
    p_.options.RadioModel = model;
    // Each start shows its own model's first VFO: a caption of the model before must not stay.
    ShowVfoMemCaption(p_.channelCaptions, info.mainSub ? "MAIN" : "VFOA");
    // Replaces the caption set in run: title, two spaces, the model, then the suffix.
    p_.frame.setCaption(BaseCaption() + "  " + model + overrides_.captionSuffix);

    std::string address =
        overrides_.model ? UsualAddress(*overrides_.model) : p_.settings.readOrDefault(kKeyTxAdr);
    // Frames carry the address as one byte; anything but two hex digits cannot be sent.
    if (!IsUsableAddress(address)) address = DefaultSettingText(kKeyTxAdr);
    // The session and the setup field get the same cleaned text, so what is shown is what is sent.
    p_.session.setRadioAddress(CleanAddressText(address));
    p_.setupView.setAddressText(CleanAddressText(address));

    const std::string player = p_.settings.read(kKeyDefaultPlayer);
    // An empty stored player leaves the path in the options and the field as it was.
    if (!player.empty()) {
        p_.setupView.setPlayerPath(player);
        p_.options.DefaultPlayerPath = player;
    }

    p_.options.TuneStep = TuneStepFromSetting(p_.settings.read(kKeyStep));
    p_.options.StepCaption = StepCaptionFor(p_.options.TuneStep);
    p_.knob.setStepCaption(p_.options.StepCaption);

    // Read here on both paths, but only startWithOpenPort consults it.
    p_.options.ResetAtStartup = LeadingNumber(p_.settings.read(kKeyReset));
    p_.setupView.setCheckBox(SetupCheckBox::Reset, p_.options.ResetAtStartup != 0);
}

}  // namespace veldrin
