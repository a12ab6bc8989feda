#pragma once

#include <optional>
#include <string>

#include "control/ProgramSettings.h"

namespace veldrin {

struct LinkState;
struct MemorySelection;
struct Options;
class Clock;
class Link;
class MainWindowView;
class PollingCycle;
class PollTimer;
class SetupPanel;
class SmeterGraphSink;
class TrayIcon;

// The load handler of the main window: prepares the program's folder, reads the options, opens
// the port, adapts the panel to the radio model, optionally selects VFO A and starts polling.
// "Save/Reset" runs it again. A step that fails is skipped and the next one runs.
class StartUp {
public:
    struct Parts {
        MainWindowView& view;
        ProgramSettings& settings;
        Options& options;
        LinkState& link_state;
        Link& link;
        SetupPanel& setup;
        PollingCycle& polling;
        PollTimer& timer1;
        MemorySelection& memory;
        const Clock& clock;
        SmeterGraphSink& smeter;
        TrayIcon& tray;
        std::string appFolder;
    };
    struct Overrides {
        std::optional<std::string> port;
        std::optional<std::string> model;
        std::string captionSuffix;  // appended to the window caption
    };

    StartUp(Parts parts, Overrides overrides = {});

    void run();

    // "VELDRIN  (V2.3.6)": the program's title and version.
    static std::string BaseCaption();

private:
    void readPortAndDisplayOptions();
    void readRadioOptions();
    void adaptPanelToModel(const std::string& model);

    Parts p_;
    Overrides overrides_;
};

// The tooltip of the notification-area icon.
inline constexpr const char* TrayTooltip = "VELDRIN";

}  // namespace veldrin
