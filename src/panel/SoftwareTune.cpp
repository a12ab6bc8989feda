#include "panel/SoftwareTune.h"

#include <algorithm>
#include <cmath>

#include "link/CommandCatalogue.h"
#include "panel/StatusView.h"
#include "session/RadioSession.h"
#include "settings/Options.h"
#include "settings/ProgramSettings.h"
#include "settings/SetupRules.h"

namespace veldrin {

namespace {
constexpr int EscapeKey = 27;
}  // namespace

int TuneLevel(const std::string& tunePowerPercent) {
    // The text comes from the settings and may say anything; only a percentage is scaled, so the
    // product always fits the level's range before it is converted.
    int percent = LeadingNumber(tunePowerPercent);
    if (percent < 0 || percent > 100) percent = DefaultTunePowerPercent;
    const double level = percent * 2.55;
    return std::clamp(static_cast<int>(std::floor(level + 0.5)), 0, 255);
}

void SoftwareTune::onTuneDoubleClick() { active_ ? stop() : start(); }

void SoftwareTune::onMainWindowKeyDown(int keyCode) {
    if (keyCode == EscapeKey && active_) stop();
}

void SoftwareTune::stopIfRunning() {
    if (active_) stop();
}

void SoftwareTune::start() {
    view_.setTunePicture(true);
    savedRfPower_ = session_.status().RfPowerData;
    const auto& mode = session_.status().mode;
    savedMode_ = mode ? std::optional<int>(mode->mode) : std::nullopt;
    session_.setLevel(Level::RfPower, TuneLevel(options_.TunePowerPercent));
    // AM, filter 2; the mode picture follows the radio's next report, so ModeCode keeps the
    // mode to go back to until then.
    session_.Send(cmd::TuneMode);
    session_.setTransmit(true);
    active_ = true;
}

void SoftwareTune::stop() {
    view_.setTunePicture(false);
    // Power and mode go back exactly as the radio last reported them.
    session_.Send(cmd::SetRfPowerData(savedRfPower_));
    if (savedMode_) session_.Send(cmd::RestoreMode(*savedMode_));
    session_.setTransmit(false);
    active_ = false;
}

}  // namespace veldrin
