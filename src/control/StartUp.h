#pragma once

#include <optional>
#include <string>

#include "settings/ProgramSettings.h"

namespace veldrin {

struct MemorySelection;
struct Options;
class ChannelCaptionView;
class Clock;
class ClockView;
class KnobView;
class MainFrameView;
class PanelLayoutView;
class RadioSession;
class SetupPanel;
class SetupPanelView;
class SmeterGraphSink;
class TrayArea;
class TuningKnob;

// The load handler of the main window: prepares the program's folder, reads the options, opens
// the port, adapts the panel to the radio model, optionally selects VFO A and starts polling.
// "Save/Reset" runs it again. A step that fails is skipped and the next one runs.
class StartUp {
public:
    struct Parts {
        MainFrameView& frame;
        SetupPanelView& setupView;
        ClockView& clockView;
        ChannelCaptionView& channelCaptions;
        PanelLayoutView& panelLayout;
        KnobView& knob;
        TuningKnob& tuningKnob;
        ProgramSettings& settings;
        Options& options;
        RadioSession& session;
        SetupPanel& setup;
        MemorySelection& memory;
        const Clock& clock;
        SmeterGraphSink& smeter;
        TrayArea& tray;
        std::string appFolder;
    };
    // Values that replace stored settings for one run without being stored (a demonstration run
    // against the simulator). A run with a port override never counts as a first start.
    struct Overrides {
        std::optional<std::string> port;   // instead of CommPort
        std::optional<std::string> model;  // instead of Radio (and its usual address instead of TxAdr)
        std::string captionSuffix;         // appended to the window caption, e.g. "  - Demo"
    };

    StartUp(Parts parts, Overrides overrides = {});

    void run();

    // "VELDRIN  (V2.3.6)": the program's title and version.
    static std::string BaseCaption();

private:
    // True on a first start (no port stored yet).
    bool readPortAndDisplayOptions();
    void readRadioOptions();
    void startWithOpenPort();

    Parts p_;
    Overrides overrides_;
};

// The tooltip of the notification-area icon.
inline constexpr const char* TrayTooltip = "VELDRIN";

}  // namespace veldrin
