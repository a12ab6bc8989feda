#include "panel/SoftwareTune.h"

#include <algorithm>
#include <cmath>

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
    // AM, filter 2; the mode picture follows the radio's next report, so ModeCode keeps the
    // mode to go back to until then.
    session_.startTune(TuneLevel(options_.TunePowerPercent));
    active_ = true;
}

void SoftwareTune::stop() {
    view_.setTunePicture(false);
    // Unkeyed first; then power and mode go back exactly as the radio last reported them.
    session_.endTune(savedRfPower_, savedMode_);
    active_ = false;
}

}  // namespace veldrin
