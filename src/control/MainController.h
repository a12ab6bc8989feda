#pragma once

#include <memory>
#include <optional>
#include <string>

#include "control/MemorySelection.h"
#include "control/Options.h"
#include "control/ProgramSettings.h"
#include "link/DigitModel.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/RadioState.h"
#include "panel/DigitEntry.h"

namespace veldrin {

class Clock;
class FrequencyCodes;
class FrequencyView;
class Link;
class MainWindowView;
class PollingCycle;
class PollTimer;
class ReplyDispatcher;
class SerialPort;
class SettingsStore;
class SetupPanel;
class SmeterGraphSink;
class StartUp;
class StatusView;
class TrayIcon;
enum class SetupCheckBox;

// Everything the main window's logic talks to; all must outlive the controller.
struct MainWindowServices {
    SerialPort& port;
    SettingsStore& settings;
    MainWindowView& view;
    FrequencyView& frequencyView;
    StatusView& statusView;
    PollTimer& timer1;  // polling, 25 ms
    PollTimer& timer2;  // clocks, 100 ms
    const Clock& clock;
    SmeterGraphSink& smeter;
    TrayIcon& tray;
    std::string appFolder;  // holds memch.txt and the folders "memory" and "audio"
};

// Values that replace stored settings for one run without being stored (a demonstration run
// against the simulator). A run with a port override never counts as a first start.
struct StartUpOverrides {
    std::optional<std::string> port;   // instead of CommPort
    std::optional<std::string> model;  // instead of Radio (and its usual address instead of TxAdr)
    std::string captionSuffix;         // appended to the window caption, e.g. "  Demo"
};

// The logic of the main window frmCom_Setup: owns the link and all radio state and handles every
// event the window forwards. The Qt window implements the views and calls the on... handlers.
class MainController : public LinkHost {
public:
    explicit MainController(MainWindowServices services, StartUpOverrides overrides = {});
    ~MainController() override;
    MainController(const MainController&) = delete;
    MainController& operator=(const MainController&) = delete;

    // --- shared state ---
    LinkState& linkState() { return link_state_; }
    RadioState& radioState() { return radio_; }
    DigitModel& digitModel() { return digits_; }
    Options& options() { return options_; }
    MemorySelection& memorySelection() { return memory_; }
    Link& link() { return *link_; }
    FrequencyCodes& frequencyCodes() { return *frequency_; }
    const MainWindowServices& services() const { return services_; }
    int fastPollSlot() const;
    int slowPollSlot() const;
    bool setupPanelShown() const;
    const std::string& panelMessage() const;

    // --- public methods of frmCom_Setup ---
    void Send(const std::string& command);
    void Send(long long number);
    void SendTo(const std::string& command);
    void SendTo(long long number);
    void ConfFreqStatus(const std::string& freqScratch);
    void ConfMode(const std::string& modeData);

    // --- load, exit, unload ---
    void onLoad();  // start-up; also run again by "Save/Reset"
    // "&Exit" (mnuExit) and "Close" (mnuClose): closes the port, stops Timer1 and Timer2 and
    // closes the main window, whose close event then calls onUnload.
    void onExit();
    void onUnload();  // the main window closes by any means (also its close box)

    // --- timers ---
    void onTimer1Tick();
    void onTimer2Tick();
    void onTimerSmeterTick();

    // --- setup panel ---
    void onSetupMenuClick();                         // mnuSetup
    void onPortChosen(const std::string& entry);     // cmbComport click
    void onComPropertiesClick();                     // cmdSetup
    void onAddressChanged(const std::string& text);  // txtAddr change
    void onModelChosen(const std::string& model);    // cmbTrx click
    void onCheckBoxClicked(SetupCheckBox box, bool ticked);
    void onMaxMemChanged(const std::string& text);    // txtMaxMem change
    void onTunePowerChosen(const std::string& text);  // cmbTunePower click
    void onUtcChosen(const std::string& text);        // cmbUTC click
    void onBrowseClick();                             // cmdBrowse
    void onSaveResetClick();                          // cmdReset

    // --- frequency digits Fdis(0..8) ---
    void onDigitMouseDown(int i, MouseButton button, int yTwips);
    void onDigitClick(int i);
    void onDigitKeyDown(int i, int keyCode);
    void onDigitLostFocus(int i);

    // --- LinkHost ---
    void showPanelMessage(const std::string& text) override;
    void stopPolling() override;
    void startPolling() override;
    void setupMenuClick() override;
    void messageBox(const std::string& text) override;
    void showPortError(const std::string& reason) override;

private:
    MainWindowServices services_;
    ProgramSettings settings_;
    LinkState link_state_;
    RadioState radio_;
    DigitModel digits_;
    Options options_;
    MemorySelection memory_;
    std::unique_ptr<FrequencyCodes> frequency_;
    std::unique_ptr<ReplyDispatcher> dispatcher_;
    std::unique_ptr<Link> link_;
    std::unique_ptr<PollingCycle> polling_;
    std::unique_ptr<SetupPanel> setup_;
    std::unique_ptr<StartUp> startup_;
    DigitEntry digit_entry_;
    StartUpOverrides overrides_;
};

// The value the S-meter history receives for a level 0..15: graph height x level / 15, and 70
// for level 0 so that even silence leaves a visible trace.
double SmeterSample(double graphHeight, int smeterLevel);

}  // namespace veldrin
