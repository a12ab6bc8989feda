#pragma once

#include <cstdint>

#include "panel/DigitModel.h"

namespace veldrin {

struct Options;
class FrequencyDisplay;
class RadioSession;

// The one way the panel tunes: an editing action on the selected digit of a frequency in Hz
// (FrequencyStep for a step up or down, FrequencyWithDigit for a typed digit), shown on the
// digits and sent to the radio. Digit clicks and keys, the knob and the mouse wheel all come here.
class DigitEditor {
public:
    // Where an action starts: the frequency the radio status holds (0 before the radio has
    // reported one), or the one the last action left (the mouse wheel).
    enum class StartFrom { RadioStatus, LastAction };

    DigitEditor(const Options& options, FrequencyDisplay& display, RadioSession& session);

    const DigitModel& digits() const { return model_; }
    int SelectedDigit() const { return model_.SelectedDigit; }
    // True once a click, key or knob step has acted: before that the wheel has nothing to go on from.
    bool hasActed() const { return model_.tunedHz.has_value(); }

    // The digit the next action acts on (a power of ten, 0..8); others are ignored.
    void select(int power);

    // A key on the digits (keyboard style): its action (DigitActionForKey) on the selected digit,
    // starting from the radio status.
    void DigitEditStep(int keyCode);
    // `action` on the selected digit: a step or a typed digit is shown and sent at once, then with
    // "Auto Advance" a typed digit or a resend moves the selection to the right; a selection
    // moves with its marker and sends nothing. The action is remembered even when nothing may be
    // done: during a memory transfer or with the dial locked.
    void apply(DigitAction action, StartFrom from = StartFrom::RadioStatus);
    // The last action once more, on the selected digit.
    void repeat(StartFrom from = StartFrom::RadioStatus) { apply(model_.lastAction, from); }

private:
    std::uint64_t startingFrequency(StartFrom from) const;
    void moveSelection(int delta);

    DigitModel model_;
    const Options& options_;
    FrequencyDisplay& display_;
    RadioSession& session_;
};

}  // namespace veldrin
