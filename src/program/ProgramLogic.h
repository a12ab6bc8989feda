#pragma once

#include <string>

#include "control/ClockDisplay.h"
#include "control/LinkAlerts.h"
#include "control/Reconnector.h"
#include "control/SetupPanel.h"
#include "control/Shutdown.h"
#include "control/SmeterFeed.h"
#include "control/StartUp.h"
#include "memory/MemoryManager.h"
#include "panel/DigitEditor.h"
#include "panel/DigitEntry.h"
#include "panel/DigitModel.h"
#include "panel/FrequencyDisplay.h"
#include "panel/MemorySelection.h"
#include "panel/RadioPresence.h"
#include "panel/StatusDisplay.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "settings/ProgramSettings.h"

namespace veldrin {

class ChannelCaptionView;
class Clock;
class ClockView;
class FrequencyView;
class KnobView;
class MainFrameView;
class PanelLayoutView;
class PollTimer;
class SerialPort;
class SettingsStore;
class SetupPanelView;
class SmeterGraphSink;
class StatusView;
class TimerFactory;
class TrayIcon;

// The outside world one run of the program works with; all must outlive the logic.
struct ProgramServices {
    SerialPort& port;
    SettingsStore& settings;
    PollTimer& timer1;     // polling, 25 ms: its ticks go to session().onTimer1Tick()
    PollTimer& timer2;     // clocks, 100 ms: its ticks go to clockDisplay().onTimer2Tick()
    TimerFactory& timers;  // for the timers of the other windows
    const Clock& clock;
    SmeterGraphSink& smeter;
    TrayIcon& tray;
    std::string appFolder;  // holds memch.txt and the folders "memory" and "audio"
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
    DigitModel& digits() { return digits_; }
    MemorySelection& memorySelection() { return memory_; }
    FrequencyDisplay& frequencyDisplay() { return frequency_display_; }
    RadioPresence& radioPresence() { return presence_; }
    DigitEditor& digitEditor() { return digit_editor_; }
    DigitEntry& digitEntry() { return digit_entry_; }
    SetupPanel& setupPanel() { return setup_; }
    Reconnector& reconnector() { return reconnector_; }
    StartUp& startUp() { return start_up_; }
    ClockDisplay& clockDisplay() { return clock_display_; }
    SmeterFeed& smeterFeed() { return smeter_feed_; }
    Shutdown& shutdown() { return shutdown_; }
    MemoryManager& memoryManager() { return memory_manager_; }

private:
    ProgramSettings settings_;
    Options options_;
    DigitModel digits_;
    MemorySelection memory_;
    RadioSession session_;
    FrequencyDisplay frequency_display_;
    StatusDisplay status_display_;
    RadioPresence presence_;
    DigitEditor digit_editor_;
    DigitEntry digit_entry_;
    SetupPanel setup_;
    Reconnector reconnector_;
    LinkAlerts link_alerts_;
    StartUp start_up_;
    ClockDisplay clock_display_;
    SmeterFeed smeter_feed_;
    Shutdown shutdown_;
    MemoryManager memory_manager_;
};

}  // namespace veldrin
