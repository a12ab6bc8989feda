#pragma once

#include <optional>
#include <string>

#include "link/CivFrame.h"

namespace veldrin {

struct Options;
class RadioSession;
class StatusView;

// The software tune imgTune: a double-click keys the transmitter in AM at the tune power chosen
// in the setup panel; a second double-click, or Esc anywhere in the main window, puts power and
// mode back and returns to receive. A tune still running when the program closes is stopped the
// same way first, so the transmitter is never left keyed.
class SoftwareTune {
public:
    SoftwareTune(RadioSession& session, const Options& options, StatusView& view)
        : session_(session), options_(options), view_(view) {}

    void onTuneDoubleClick();
    // A key pressed anywhere in the main window, seen before its controls see it (a Windows
    // virtual-key number): Esc stops a running tune.
    void onMainWindowKeyDown(int keyCode);
    // Closing the program: a running tune is stopped as Esc stops it.
    void stopIfRunning();

    bool TuneActive() const { return active_; }

private:
    void start();
    void stop();

    RadioSession& session_;
    const Options& options_;
    StatusView& view_;
    bool active_ = false;
    Bytes savedRfPower_;
    std::optional<int> savedMode_;  // nothing when the radio had not reported its mode
};

// The RF power level of a tune: TunePowerPercent x 2.55 to the nearest whole number, halves
// upwards ("50" gives 127: the product lies just below 127.5). A text that is no percentage from 0
// to 100 counts as the default 10 %.
int TuneLevel(const std::string& tunePowerPercent);

}  // namespace veldrin
