#include "panel/DigitEntry.h"

#include "panel/DigitEditor.h"
#include "panel/DigitModel.h"
#include "panel/FrequencyView.h"
#include "panel/KeyCodes.h"
#include "settings/Options.h"

namespace veldrin {

namespace {
constexpr int DigitCount = 9;
// Before the first frequency reply the digits are edited from zero.
constexpr const char* ZeroFrequency = "0000000000";

bool isPosition(int i) { return i >= 0 && i < DigitCount; }
}  // namespace

DigitEntry::DigitEntry(DigitModel& digits, const Options& options, FrequencyView& view, DigitEditor& editor)
    : digits_(digits), options_(options), view_(view), editor_(editor) {}

void DigitEntry::onDigitMouseDown(int i, MouseButton button, int yTwips) {
    if (options_.ChangeByClick == 0 || !isPosition(i)) return;
    if (digits_.FreqText.empty()) digits_.FreqText = ZeroFrequency;
    digits_.SelectedDigit = 8 - i;
    if (button == MouseButton::Left) {
        // Exactly on the middle neither half is hit and the last action stays.
        if (2 * yTwips < DigitHeightTwips)
            digits_.LastKeyCode = key::Up;
        else if (2 * yTwips > DigitHeightTwips)
            digits_.LastKeyCode = key::Down;
    }
    // Any other button repeats the previous action on this digit.
    if (!LoadEditDigits(digits_)) return;
    editor_.DigitEditStep();
}

void DigitEntry::onDigitClick(int i) {
    if (!isPosition(i)) return;
    if (digits_.FreqText.empty()) digits_.FreqText = ZeroFrequency;
    digits_.SelectedDigit = 8 - i;
    hideAllMarkers();
    if (options_.ChangeByClick != 1) view_.setMarkerVisible(digits_.SelectedDigit, true);
}

void DigitEntry::onDigitKeyDown(int /*i*/, int keyCode) {
    // The key acts on SelectedDigit, not on the focused picture.
    if (options_.ChangeByClick == 1) return;
    if (!LoadEditDigits(digits_)) return;
    digits_.LastKeyCode = keyCode;
    editor_.DigitEditStep();
}

void DigitEntry::onDigitLostFocus(int /*i*/) { hideAllMarkers(); }

void DigitEntry::hideAllMarkers() {
    for (int k = 0; k < DigitCount; ++k) view_.setMarkerVisible(k, false);
}

}  // namespace veldrin
