#include "panel/FrequencyDisplay.h"

#include "panel/FrequencyStep.h"
#include "panel/FrequencyView.h"
#include "settings/Options.h"

namespace veldrin {

namespace {
// Mode bytes 00..08 have a picture; filters 01..03 an indicator.
constexpr int ModeCount = 9;
constexpr int FilterCount = 3;
}  // namespace

FrequencyDisplay::FrequencyDisplay(const Options& options, FrequencyView& view)
    : options_(options), view_(view) {}

void FrequencyDisplay::statusChanged(const RadioStatus& status, const StatusChange& change) {
    // What the program itself set is shown by whoever tuned (showTuned), not here.
    if (change.field == StatusField::Frequency && change.fromRadio && status.frequencyHz) {
        ConfFreqStatus(*status.frequencyHz);
    } else if (change.field == StatusField::Mode && status.mode) {
        ConfMode(*status.mode);
    }
}

void FrequencyDisplay::showDigits(std::uint64_t hz) {
    const std::uint64_t shown = ShownPart(hz);
    // A picture is replaced only when it shows another digit.
    for (int power = FrequencyDigitCount - 1; power >= 0; --power) {
        const int digit = FrequencyDigit(shown, power);
        if (FrequencyDigit(shown_, power) != digit) view_.setDigitImage(PositionOfDigit(power), digit);
    }
    shown_ = shown;
}

void FrequencyDisplay::ConfFreqStatus(std::uint64_t hz) {
    showDigits(hz);
    if (options_.ShowLeadingZeros != 0) return;
    // Position i is blank when it and every position left of it show 0.
    std::uint64_t place = 100'000'000;  // the digit at position 0
    for (int position = 0; position < BlankablePositions; ++position, place /= 10)
        view_.setDigitVisible(position, shown_ >= place);
}

void FrequencyDisplay::showTuned(std::uint64_t hz) { showDigits(hz); }

void FrequencyDisplay::ConfMode(const ModeData& mode) {
    const bool known =
        mode.mode >= 0 && mode.mode < ModeCount && mode.filter >= 1 && mode.filter <= FilterCount;
    if (known) view_.setModePicture(mode.mode);
    for (int k = 1; k <= FilterCount; ++k) view_.setFilterIndicatorVisible(k, mode.filter == k);
}

void FrequencyDisplay::ShowLeadingPositions() {
    for (int position = 0; position < BlankablePositions; ++position) view_.setDigitVisible(position, true);
}

void FrequencyDisplay::setMarkerVisible(int power, bool visible) { view_.setMarkerVisible(power, visible); }

void FrequencyDisplay::hideMarkers() {
    for (int power = 0; power < FrequencyDigitCount; ++power) view_.setMarkerVisible(power, false);
}

}  // namespace veldrin
