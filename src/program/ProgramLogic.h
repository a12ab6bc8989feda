#pragma once

#include <string>

#include "audio/SoundPlayer.h"
#include "audio/SoundRecorder.h"
#include "control/ClockDisplay.h"
#include "control/FindRadio.h"
#include "control/LinkAlerts.h"
#include "control/Reconnector.h"
#include "control/SetupPanel.h"
#include "control/Shutdown.h"
#include "control/SmeterFeed.h"
#include "control/StartUp.h"
#include "flrig/FlrigServer.h"
#include "flrig/FlrigSetup.h"
#include "memory/ChannelEditPanel.h"
#include "memory/MemoryManager.h"
#include "panel/AdjustPopup.h"
#include "panel/ChannelCaptions.h"
#include "panel/ChannelSelection.h"
#include "panel/DialLock.h"
#include "panel/DigitEditor.h"
#include "panel/DigitEntry.h"
#include "panel/FrequencyDisplay.h"
#include "panel/FunctionToggles.h"
#include "panel/LevelSliders.h"
#include "panel/MemorySelection.h"
#include "panel/ModeSelection.h"
#include "panel/PickerPopups.h"
#include "panel/PickerResults.h"
#include "panel/RadioPresence.h"
#include "panel/SoftwareTune.h"
#include "panel/StatusDisplay.h"
#include "panel/StepPicker.h"
#include "panel/TuningKnob.h"
#include "panel/VfoMemFollower.h"
#include "panel/VfoSelection.h"
#include "panel/WheelTuning.h"
#include "panel/WindowShortcuts.h"
#include "rigctl/RigctlServer.h"
#include "rigctl/RigctlSetup.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "settings/ProgramSettings.h"
#include "smeter/SmeterGraph.h"
#include "tray/TrayArea.h"

namespace veldrin {

class AdjustPopupView;
class ChannelCaptionView;
class Clock;
class ClockView;
class FindRadioView;
class FlrigSetupView;
class FrequencyView;
class KnobView;
class MainFrameView;
class PanelLayoutView;
class RigctlSetupView;
class PollTimer;
class SelectionView;
class SerialPort;
class SettingsStore;
class SetupPanelView;
class ProcessLauncher;
class SmeterView;
class SoundInput;
class SoundOutput;
class SoundPlayerView;
class TcpListener;
class SoundRecorderView;
class StatusView;
class TimerFactory;
class TrayIcon;
class WindowShortcutsView;
class WindowVisibility;
class XmlRpcReader;

// The outside world one run of the program works with; all must outlive the logic.
struct ProgramServices {
    SerialPort& port;       // the list of serial devices for the setup panel
    RadioSession& session;  // the radio session on that port
    SettingsStore& settings;
    PollTimer& timer2;     // clocks, 100 ms: its ticks go to clockDisplay().onTimer2Tick()
    TimerFactory& timers;  // for the timers of the other windows
    const Clock& clock;
    TrayIcon& tray;
    std::string appFolder;  // holds memch.txt and the folders "memory" and "audio"
    SoundInput& soundInput;
    SoundOutput& soundOutput;
    ProcessLauncher& launcher;         // the default sound player
    TcpListener& rigctlListener;       // the rigctld server's socket
    RigctlRunChoice rigctld;           // the server as the command line asks for it
    std::string version;               // the program's name and version
    TcpListener& flrigListener;        // the flrig server's socket
    const XmlRpcReader& xmlRpcReader;  // reads the flrig server's calls
    FlrigRunChoice flrig;              // the flrig server as the command line asks for it
    FindRadioServices& findRadio;      // "Find radio": its ports, its thread, its news
};

// The display side of the main window, one view per area.
struct ProgramViews {
    MainFrameView& frame;
    SetupPanelView& setup;
    ClockView& clock;
    FrequencyView& frequency;
    StatusView& status;
    ChannelCaptionView& channelCaptions;
    PanelLayoutView& panelLayout;
    KnobView& knob;
    RadioPresenceView& presence;
    SelectionView& selection;
    AdjustPopupView& adjustPopup;
    WindowVisibility& mainWindow;
    WindowShortcutsView& shortcuts;
    SmeterView& smeter;
    SoundRecorderView& recorder;
    SoundPlayerView& player;
    RigctlSetupView& rigctlSetup;
    FlrigSetupView& flrigSetup;
    FindRadioView& findRadio;
};

// Every logic object of one run of the program, created and linked together in one place. The
// windows attach to the parts they show and send each event straight to the part that handles
// it; nothing here forwards events.
class ProgramLogic {
public:
    ProgramLogic(ProgramServices services, ProgramViews views, StartUp::Overrides overrides = {});
    ~ProgramLogic();
    ProgramLogic(const ProgramLogic&) = delete;
    ProgramLogic& operator=(const ProgramLogic&) = delete;

    RadioSession& session() { return session_; }
    Options& options() { return options_; }
    ProgramSettings& settingsStore() { return settings_; }
    MemorySelection& memorySelection() { return memory_; }
    PickerResults& pickerResults() { return picker_results_; }
    FrequencyDisplay& frequencyDisplay() { return frequency_display_; }
    RadioPresence& radioPresence() { return presence_; }
    DigitEditor& digitEditor() { return digit_editor_; }
    DigitEntry& digitEntry() { return digit_entry_; }
    // The operating panel's controls.
    TuningKnob& tuningKnob() { return knob_; }
    StepPicker& stepPicker() { return step_picker_; }
    WheelTuning& wheelTuning() { return wheel_; }
    DialLock& dialLock() { return dial_lock_; }
    LevelSliders& levelSliders() { return sliders_; }
    AdjustPopup& adjustPopup() { return adjust_popup_; }
    FunctionToggles& functionToggles() { return toggles_; }
    SoftwareTune& softwareTune() { return tune_; }
    ModeSelection& modeSelection() { return mode_selection_; }
    VfoSelection& vfoSelection() { return vfo_selection_; }
    ChannelSelection& channelSelection() { return channel_selection_; }
    SetupPanel& setupPanel() { return setup_; }
    FindRadio& findRadio() { return find_radio_; }
    StartUp& startUp() { return start_up_; }
    ClockDisplay& clockDisplay() { return clock_display_; }
    SmeterFeed& smeterFeed() { return smeter_feed_; }
    Shutdown& shutdown() { return shutdown_; }
    SmeterGraph& smeterGraph() { return smeter_graph_; }
    WindowShortcuts& windowShortcuts() { return shortcuts_; }
    SoundRecorder& soundRecorder() { return recorder_; }
    SoundPlayer& soundPlayer() { return player_; }
    MemoryManager& memoryManager() { return memory_manager_; }
    PickerPopups& pickerPopups() { return picker_popups_; }
    ChannelEditPanel& channelEditPanel() { return channel_edit_panel_; }
    RigctlServer& rigctlServer() { return rigctl_server_; }
    RigctlSetup& rigctlSetup() { return rigctl_setup_; }
    FlrigServer& flrigServer() { return flrig_server_; }
    FlrigSetup& flrigSetup() { return flrig_setup_; }

private:
    ProgramSettings settings_;
    Options options_;
    MemorySelection memory_;
    PickerResults picker_results_;
    RadioSession& session_;
    FrequencyDisplay frequency_display_;
    StatusDisplay status_display_;
    RadioPresence presence_;
    DigitEditor digit_editor_;
    DigitEntry digit_entry_;
    ChannelCaptions channel_captions_;
    VfoMemFollower vfo_mem_follower_{channel_captions_};
    DialLock dial_lock_;
    TuningKnob knob_;
    StepPicker step_picker_;
    WheelTuning wheel_;
    LevelSliders sliders_;
    AdjustPopup adjust_popup_;
    FunctionToggles toggles_;
    SoftwareTune tune_;
    ModeSelection mode_selection_;
    VfoSelection vfo_selection_;
    ChannelSelection channel_selection_;
    SetupPanel setup_;
    Reconnector reconnector_;
    FindRadio find_radio_;
    LinkAlerts link_alerts_;
    SmeterGraph smeter_graph_;
    TrayArea tray_area_;
    WindowShortcuts shortcuts_;
    SoundRecorder recorder_;
    SoundPlayer player_;
    StartUp start_up_;
    ClockDisplay clock_display_;
    SmeterFeed smeter_feed_;
    Shutdown shutdown_;
    MemoryManager memory_manager_;
    PickerPopups picker_popups_;
    ChannelEditPanel channel_edit_panel_;
    RigctlServer rigctl_server_;
    RigctlSetup rigctl_setup_;
    FlrigServer flrig_server_;
    FlrigSetup flrig_setup_;
};

}  // namespace veldrin
