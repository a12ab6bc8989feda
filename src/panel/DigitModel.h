#pragma once

#include <cstdint>
#include <optional>

#include "panel/FrequencyStep.h"

namespace veldrin {

// One editing action on the selected digit of the frequency display.
struct DigitAction {
    enum class Kind {
        Resend,        // the frequency sent again unchanged (a key that edits nothing)
        Step,          // the digit up or down by one, with carry (FrequencyStep)
        Type,          // the digit set to `digit`
        SelectHigher,  // the selection one digit to the left, towards 100 MHz
        SelectLower,   // the selection one digit to the right, towards 1 Hz
    };
    Kind kind = Kind::Resend;
    StepDirection direction = StepDirection::Up;  // of a Step
    int digit = 0;                                // of a Type

    static DigitAction step(StepDirection d) { return {Kind::Step, d, 0}; }
    static DigitAction type(int digit) { return {Kind::Type, StepDirection::Up, digit}; }
    bool operator==(const DigitAction&) const = default;
};

// What a key does on the digits (Windows key numbers, panel/KeyCodes.h): Up and Down step, the
// digits of the main keyboard and of the keypad type, Left selects the higher digit, Right and
// Enter the lower one; any other key resends the frequency unchanged.
DigitAction DigitActionForKey(int keyCode);

// The digit model of the frequency display. The frequency itself is the radio status's; this is
// what the editing adds to it.
struct DigitModel {
    // The digit being edited, as a power of ten (0 the 1 Hz digit .. 8 the 100 MHz digit).
    int SelectedDigit = 0;
    // The last action: another mouse button on a digit, or a wheel event without rotation, repeats it.
    DigitAction lastAction;
    // The frequency the last click, key, knob or wheel action started from and then set: the
    // wheel goes on from it. Nothing until the first such action.
    std::optional<std::uint64_t> tunedHz;
};

}  // namespace veldrin
