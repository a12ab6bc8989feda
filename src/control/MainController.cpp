/*
 * Builds the radio control's parts in the order they depend on each other and routes window events
 * to them. The frequency codes feed the reply dispatcher and the dispatcher feeds the link; the
 * setup panel and start-up then take the link. The link is also handed this object itself. Timer1
 * ticks drive the polling cycle, timer2 the two clocks and the S-meter timer the signal graph.
 * Setup-panel and digit events pass straight through to the parts that handle them.
 */
#include "control/MainController.h"

#include "control/ClockText.h"
#include "control/MainWindowView.h"
#include "control/PollingCycle.h"
#include "control/SetupPanel.h"
#include "control/SmeterGraphSink.h"
#include "control/StartUp.h"
#include "link/FrequencyCodes.h"
#include "link/Link.h"
#include "link/ReplyDispatcher.h"
#include "platform/Clock.h"
#include "platform/PollTimer.h"

namespace veldrin {

namespace {
// With no signal the history still draws a low bar, as the S-meter window expects.
constexpr double SilentSample = 70.0;
// Level 15 fills the graph: 15 of 15 gives the full graphHeight.
constexpr int SmeterLevels = 15;
}  // namespace

// Example: height 1500 at level 5 gives 1500 * 5 / 15 = 500, while level 0 gives 0 and is drawn as
// 70 instead.
double SmeterSample(double graphHeight, int smeterLevel) {
    const double v = graphHeight * smeterLevel / SmeterLevels;
    return v == 0.0 ? SilentSample : v;
}

// The digit entry's callback dereferences frequency_, which is only made in the body, so no digit
// event may reach it before construction ends.
MainController::MainController(MainWindowServices services, StartUpOverrides overrides)
    : services_(std::move(services)),
      settings_(services_.settings),
      digit_entry_(digits_, options_, services_.frequencyView, [this] { frequency_->DigitEditStep(); }),
      overrides_(std::move(overrides)) {
    // Each later part takes a reference to an earlier one: the dispatcher takes the frequency
    // codes, the link takes the dispatcher, and setup and start-up take the link. This order of
    // creation must stay.
    frequency_ =
        std::make_unique<FrequencyCodes>(digits_, radio_, link_state_, options_, services_.frequencyView,
                                         [this](const std::string& command) { Send(command); });
    dispatcher_ = std::make_unique<ReplyDispatcher>(radio_, options_, *frequency_, services_.statusView);
    link_ = std::make_unique<Link>(services_.port, link_state_, options_, *this, *dispatcher_);
    polling_ = std::make_unique<PollingCycle>(
        link_state_, services_.timer1, [this](const std::string& command) { Send(command); },
        [this] { onSetupMenuClick(); });
    // The panel receives onLoad, so it can run the start-up sequence again.
    setup_ = std::make_unique<SetupPanel>(
        SetupPanel::Parts{services_.view, services_.frequencyView, settings_, options_, link_state_, *link_,
                          services_.port, services_.timer1},
        [this] { onLoad(); }, overrides_.port);
    startup_ = std::make_unique<StartUp>(
        StartUp::Parts{services_.view, settings_, options_, link_state_, *link_, *setup_, *polling_,
                       services_.timer1, memory_, services_.clock, services_.smeter, services_.tray,
                       services_.appFolder},
        StartUp::Overrides{overrides_.port, overrides_.model, overrides_.captionSuffix});
}

MainController::~MainController() = default;

// Read-only views of polling and panel state, forwarded to the parts that own them.
int MainController::fastPollSlot() const { return polling_->FastPollSlot(); }
int MainController::slowPollSlot() const { return polling_->SlowPollSlot(); }
bool MainController::setupPanelShown() const { return setup_->shown(); }
const std::string& MainController::panelMessage() const { return setup_->message(); }

// Every send goes through the one link; the frequency codes and the polling cycle reach it through
// the lambdas above.
void MainController::Send(const std::string& command) { link_->Send(command); }
void MainController::Send(long long number) { link_->Send(number); }
void MainController::SendTo(const std::string& command) { link_->SendTo(command); }
void MainController::SendTo(long long number) { link_->SendTo(number); }
void MainController::ConfFreqStatus(const std::string& freqScratch) {
    frequency_->ConfFreqStatus(freqScratch);
}
void MainController::ConfMode(const std::string& modeData) { frequency_->ConfMode(modeData); }

void MainController::onLoad() { startup_->run(); }

// Both timers stop after the port closes, so no later tick polls the closed port or redraws the
// clocks while the window closes.
void MainController::onExit() {
    link_->ClosePort();
    link_state_.PortOpen = false;
    services_.timer1.stop();
    services_.timer2.stop();
    services_.view.closeMainWindow();
}

void MainController::onUnload() { services_.view.unloadSecondaryWindows(); }

void MainController::onTimer1Tick() { polling_->onTimer1Tick(); }

// Same work as ClockDisplay::onTimer2Tick, done with this object's own clock and view.
void MainController::onTimer2Tick() {
    const LocalDateTime now = services_.clock.now();
    services_.view.setLocalTime(HourMinuteText(now));
    services_.view.setUtcTime(UtcClockText(now, options_.UtcOffset));
}

void MainController::onTimerSmeterTick() {
    // No samples while transmitting: the meter then shows power, not signal.
    if (radio_.Transmitting) return;
    // Each tick scales the level from the latest reply to the graph's height, so the history gets
    // one sample per tick.
    services_.smeter.WriteGraph(SmeterSample(services_.smeter.graphHeight(), radio_.SmeterLevel));
}

// Setup-panel events are forwarded unchanged; the panel owns their handling.
void MainController::onSetupMenuClick() { setup_->onSetupMenuClick(); }
void MainController::onPortChosen(const std::string& entry) { setup_->onPortChosen(entry); }
void MainController::onComPropertiesClick() { setup_->onComPropertiesClick(); }
void MainController::onAddressChanged(const std::string& text) { setup_->onAddressChanged(text); }
void MainController::onModelChosen(const std::string& model) { setup_->onModelChosen(model); }
void MainController::onCheckBoxClicked(SetupCheckBox box, bool ticked) {
    setup_->onCheckBoxClicked(box, ticked);
}
void MainController::onMaxMemChanged(const std::string& text) { setup_->onMaxMemChanged(text); }
void MainController::onTunePowerChosen(const std::string& text) { setup_->onTunePowerChosen(text); }
void MainController::onUtcChosen(const std::string& text) { setup_->onUtcChosen(text); }
void MainController::onBrowseClick() { setup_->onBrowseClick(); }
void MainController::onSaveResetClick() { setup_->onSaveResetClick(); }

// Digit events go to the digit entry, which calls back DigitEditStep on the frequency codes.
void MainController::onDigitMouseDown(int i, MouseButton button, int yTwips) {
    digit_entry_.onDigitMouseDown(i, button, yTwips);
}
void MainController::onDigitClick(int i) { digit_entry_.onDigitClick(i); }
void MainController::onDigitKeyDown(int i, int keyCode) { digit_entry_.onDigitKeyDown(i, keyCode); }
void MainController::onDigitLostFocus(int i) { digit_entry_.onDigitLostFocus(i); }

void MainController::showPanelMessage(const std::string& text) { setup_->showMessage(text); }
// Polling only runs on timer1 ticks, so stopping or starting timer1 halts or resumes it; the
// cycle's own state is left as it is.
void MainController::stopPolling() { services_.timer1.stop(); }
void MainController::startPolling() { services_.timer1.start(); }
void MainController::setupMenuClick() { setup_->onSetupMenuClick(); }
void MainController::messageBox(const std::string& text) { services_.view.messageBox(text); }
// The reason is shown by the view directly, not through the setup panel.
void MainController::showPortError(const std::string& reason) { services_.view.setPortErrorReason(reason); }

}  // namespace veldrin
