#include "panel/FrequencyDisplay.h"

#include "link/FrequencyData.h"
#include "panel/DigitModel.h"
#include "panel/FrequencyView.h"
#include "settings/Options.h"

namespace veldrin {

namespace {
// Mode bytes 00..08 have a picture; filters 01..03 an indicator.
constexpr int ModeCount = 9;
constexpr int FilterCount = 3;
}  // namespace

FrequencyDisplay::FrequencyDisplay(DigitModel& digits, const Options& options, FrequencyView& view)
    : digits_(digits), options_(options), view_(view) {}

void FrequencyDisplay::statusChanged(const RadioStatus& status, const StatusChange& change) {
    if (change.field == StatusField::Frequency && change.fromRadio && status.frequencyHz) {
        ConfFreqStatus(TenDigitText(*status.frequencyHz));
    } else if (change.field == StatusField::Mode && status.mode) {
        ConfMode(*status.mode);
    }
}

void FrequencyDisplay::ConfFreqStatus(const std::string& freqScratch) {
    digits_.FreqText = freqScratch;
    // Character i + 2 (counting from 1) is position i: the 1 GHz digit is not shown.
    for (int i = 0; i < 9; ++i) {
        const int digit = freqScratch[static_cast<std::size_t>(i) + 1] - '0';
        if (digits_.ShownDigits[static_cast<std::size_t>(i)] != digit) {
            digits_.ShownDigits[static_cast<std::size_t>(i)] = digit;
            view_.setDigitImage(i, digit);
        }
    }
    if (options_.ShowLeadingZeros != 0) return;
    bool allZeroSoFar = true;
    for (int i = 0; i < BlankablePositions; ++i) {
        allZeroSoFar = allZeroSoFar && digits_.ShownDigits[static_cast<std::size_t>(i)] == 0;
        view_.setDigitVisible(i, !allZeroSoFar);
    }
}

void FrequencyDisplay::ConfMode(const ModeData& mode) {
    const bool known =
        mode.mode >= 0 && mode.mode < ModeCount && mode.filter >= 1 && mode.filter <= FilterCount;
    if (known) view_.setModePicture(mode.mode);
    for (int k = 1; k <= FilterCount; ++k) view_.setFilterIndicatorVisible(k, mode.filter == k);
}

void FrequencyDisplay::ShowLeadingPositions() {
    for (int position = 0; position < BlankablePositions; ++position) view_.setDigitVisible(position, true);
}

}  // namespace veldrin
