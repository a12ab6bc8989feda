#include "control/StartUp.h"

#include "control/AppFolder.h"
#include "control/ClockText.h"
#include "control/MainWindowView.h"
#include "control/MemorySelection.h"
#include "control/Options.h"
#include "control/PollingCycle.h"
#include "control/SettingsKeys.h"
#include "control/SetupPanel.h"
#include "control/SetupRules.h"
#include "control/SmeterGraphSink.h"
#include "control/TrayIcon.h"
#include "link/CommandCatalogue.h"
#include "link/Link.h"
#include "link/LinkState.h"
#include "panel/VfoMemCaption.h"
#include "platform/Clock.h"
#include "platform/PollTimer.h"

namespace veldrin {

StartUp::StartUp(Parts parts, Overrides overrides) : p_(std::move(parts)), overrides_(std::move(overrides)) {}

std::string StartUp::BaseCaption() {
    return std::string(kAppTitle) + "  (V" + std::to_string(VELDRIN_VERSION_MAJOR) + "." +
           std::to_string(VELDRIN_VERSION_MINOR) + "." + std::to_string(VELDRIN_VERSION_PATCH) + ")";
}

void StartUp::run() {
    // 1-2: caption; the program's folder was given at construction.
    p_.view.setCaption(BaseCaption() + overrides_.captionSuffix);
    // 3
    p_.tray.show(TrayTooltip);
    // 4-6
    PrepareAppFolder(p_.appFolder);
    // 7: the short window hides the setup panel.
    p_.setup.hide();
    // 8
    p_.view.setLocalTime(HourMinuteText(p_.clock.now()));
    // 9-15
    readPortAndDisplayOptions();
    // 16: first start: the operator chooses a port first.
    if (p_.link_state.LinkHalted) return;
    // 17
    p_.link.OpenRadioPort();
    if (!p_.link_state.PortOpen) {
        p_.setup.onSetupMenuClick();
        return;
    }
    // 18-28
    readRadioOptions();
    const std::string& model = p_.options.RadioModel;
    // 29-31
    bool startPolling = true;
    if (p_.options.ResetAtStartup != 0) {
        p_.link.Send(cmd::VfoA);
        if (p_.link_state.LinkHalted) {
            startPolling = false;
        } else if (model != ModelIc746Pro && model != ModelIc756ProIII) {
            p_.link.Send(cmd::FirstBank);
        }
    }
    if (startPolling) {
        p_.view.setMemChannelCaption(model == ModelIc7000 ? "A01" : "01");
        p_.timer1.start();
    }
    // 32
    p_.memory.MemChannelNumber = model == ModelIc7000 ? "101" : "01";
    // 33-35
    p_.view.resetKnob();
    p_.smeter.loadShownThenHidden();
    p_.polling.resetSlots();
}

void StartUp::readPortAndDisplayOptions() {
    std::string port = overrides_.port ? *overrides_.port : p_.settings.read(kKeyCommPort);
    if (port.empty()) {
        port = "1";
        p_.settings.save(kKeyCommPort, port);
        p_.link_state.ComPortNumber = port;
        p_.setup.onSetupMenuClick();
        p_.link_state.LinkHalted = true;
    }
    p_.link_state.ComPortNumber = port;

    p_.options.UtcOffset = p_.settings.readOrDefault(kKeyUtc);
    p_.view.setUtcText(p_.options.UtcOffset);

    p_.options.ChangeByClick = LeadingNumber(p_.settings.read(kKeyDigChange));
    p_.view.setCheckBox(SetupCheckBox::DigitChange, p_.options.ChangeByClick != 0);
    p_.options.ShowLeadingZeros = LeadingNumber(p_.settings.read(kKeyLeadingZeros));
    p_.view.setCheckBox(SetupCheckBox::LeadingZeros, p_.options.ShowLeadingZeros != 0);
    p_.link_state.DtrHigh = LeadingNumber(p_.settings.read(kKeyDtr)) == 1 ? 1 : 0;
    p_.view.setCheckBox(SetupCheckBox::Dtr, p_.link_state.DtrHigh == 1);
    p_.link_state.RtsHigh = LeadingNumber(p_.settings.read(kKeyRts)) == 1 ? 1 : 0;
    p_.view.setCheckBox(SetupCheckBox::Rts, p_.link_state.RtsHigh == 1);
    p_.options.AutoAdvance = LeadingNumber(p_.settings.read(kKeyAr));
    p_.view.setCheckBox(SetupCheckBox::AutoAdvance, p_.options.AutoAdvance != 0);
}

void StartUp::readRadioOptions() {
    p_.options.TunePowerPercent = TunePowerPercentFrom(p_.settings.readOrDefault(kKeyTunePower));
    p_.view.setTunePowerText(p_.options.TunePowerPercent + "%");

    p_.options.MaxChannelsPerBank = p_.settings.readOrDefault(kKeyMaxMem);
    p_.view.setMaxMemText(p_.options.MaxChannelsPerBank);

    const std::string model = overrides_.model ? *overrides_.model : p_.settings.readOrDefault(kKeyRadio);
    p_.view.setModelText(model);
    adaptPanelToModel(model);
    p_.options.RadioModel = model;
    if (model == ModelIc756ProIII) ShowVfoMemCaption(p_.view, "MAIN");
    p_.view.setCaption(BaseCaption() + "  " + model + overrides_.captionSuffix);

    std::string address = overrides_.model ? UsualAddress(*overrides_.model) : p_.settings.readOrDefault(kKeyTxAdr);
    // Frames carry the address as one byte; anything but two hex digits cannot be sent.
    if (!IsCompleteAddress(address)) address = DefaultSettingText(kKeyTxAdr);
    p_.options.RadioAddress = CleanAddressText(address);
    p_.view.setAddressText(p_.options.RadioAddress);

    const std::string player = p_.settings.read(kKeyDefaultPlayer);
    if (!player.empty()) {
        p_.view.setPlayerPath(player);
        p_.options.DefaultPlayerPath = player;
    }

    p_.options.TuneStep = TuneStepFromSetting(p_.settings.read(kKeyStep));
    p_.options.StepCaption = StepCaptionFor(p_.options.TuneStep);
    p_.view.setStepCaption(p_.options.StepCaption);

    p_.options.ResetAtStartup = LeadingNumber(p_.settings.read(kKeyReset));
    p_.view.setCheckBox(SetupCheckBox::Reset, p_.options.ResetAtStartup != 0);
}

void StartUp::adaptPanelToModel(const std::string& model) {
    const bool ic7000 = model == ModelIc7000;
    const bool ic756 = model == ModelIc756ProIII;
    p_.view.setDialLockMenuVisible(ic7000 || ic756);
    p_.view.setManualNotch2Visible(ic7000);
    p_.view.setNoiseBlankerWidthVisible(ic7000);
    p_.view.setBrightnessSliderVisible(ic7000 || ic756);
}

}  // namespace veldrin
