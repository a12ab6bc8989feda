#include "panel/DigitEntry.h"

#include "panel/DigitEditor.h"
#include "panel/FrequencyDisplay.h"
#include "panel/FrequencyView.h"
#include "settings/Options.h"

namespace veldrin {

DigitEntry::DigitEntry(const Options& options, FrequencyDisplay& display, DigitEditor& editor)
    : options_(options), display_(display), editor_(editor) {}

void DigitEntry::onDigitMouseDown(int i, MouseButton button, int yTwips) {
    const int power = DigitAtPosition(i);
    if (options_.ChangeByClick == 0 || !IsFrequencyDigit(power)) return;
    editor_.select(power);
    // Exactly on the middle neither half is hit, and any button but the left one repeats the
    // previous action on this digit.
    if (button == MouseButton::Left && 2 * yTwips < DigitHeightTwips)
        editor_.apply(DigitAction::step(StepDirection::Up));
    else if (button == MouseButton::Left && 2 * yTwips > DigitHeightTwips)
        editor_.apply(DigitAction::step(StepDirection::Down));
    else
        editor_.repeat();
}

void DigitEntry::onDigitClick(int i) {
    const int power = DigitAtPosition(i);
    if (!IsFrequencyDigit(power)) return;
    editor_.select(power);
    display_.hideMarkers();
    if (options_.ChangeByClick != 1) display_.setMarkerVisible(power, true);
}

void DigitEntry::onDigitKeyDown(int /*i*/, int keyCode) {
    // The key acts on the selected digit, not on the focused picture.
    if (options_.ChangeByClick == 1) return;
    editor_.DigitEditStep(keyCode);
}

void DigitEntry::onDigitLostFocus(int /*i*/) { display_.hideMarkers(); }

}  // namespace veldrin
