/*
 * Turns editing actions on the selected frequency digit into a frequency, shows it and sends it to
 * the session. DigitModel keeps the selected power of ten, the last action and the last tuned
 * frequency, which the mouse wheel continues from.
 */
#include "panel/DigitEditor.h"

#include "panel/FrequencyDisplay.h"
#include "session/RadioSession.h"
#include "settings/Options.h"

namespace veldrin {

DigitEditor::DigitEditor(const Options& options, FrequencyDisplay& display, RadioSession& session)
    : options_(options), display_(display), session_(session) {}

void DigitEditor::select(int power) {
    // A power outside the frequency digits leaves the selection as it was.
    if (IsFrequencyDigit(power)) model_.SelectedDigit = power;
}

std::uint64_t DigitEditor::startingFrequency(StartFrom from) const {
    if (from == StartFrom::LastAction && model_.tunedHz) return *model_.tunedHz;
    return session_.status().frequencyHz.value_or(0);
}

void DigitEditor::moveSelection(int delta) {
    int& selected = model_.SelectedDigit;
    selected += delta;
    // Clamped to 0..FrequencyDigitCount-1; the marker at the new place is shown and the one at
    // selected - delta hidden.
    if (selected > FrequencyDigitCount - 1) selected = FrequencyDigitCount - 1;
    if (selected < 0) selected = 0;
    display_.setMarkerVisible(selected, true);
    display_.setMarkerVisible(selected - delta, false);
}

void DigitEditor::DigitEditStep(int keyCode) { apply(DigitActionForKey(keyCode)); }

void DigitEditor::apply(DigitAction action, StartFrom from) {
    const std::uint64_t start = startingFrequency(from);
    // The wheel goes on from here even when this action is refused.
    model_.tunedHz = start;
    model_.lastAction = action;
    // A memory transfer or a locked dial stops here, after the start frequency and the action were
    // stored.
    if (session_.link().MemoryTransferActive || session_.status().DialLocked) return;

    using Kind = DigitAction::Kind;
    if (action.kind == Kind::SelectHigher) {
        moveSelection(+1);
        return;
    }
    if (action.kind == Kind::SelectLower) {
        moveSelection(-1);
        return;
    }
    const int selected = model_.SelectedDigit;
    // Any other kind, such as a resend, sends the shown part of the start frequency as it is.
    std::uint64_t hz = ShownPart(start);
    if (action.kind == Kind::Step) hz = FrequencyStep(start, selected, action.direction);
    if (action.kind == Kind::Type) hz = FrequencyWithDigit(start, selected, action.digit);
    model_.tunedHz = hz;
    display_.showTuned(hz);
    session_.setFrequency(hz);

    // Auto Advance moves the selection one power lower, to the digit on the right, after a typed
    // digit or a resend.
    if (action.kind != Kind::Step && options_.AutoAdvance == 1) moveSelection(-1);
}

}  // namespace veldrin
