/*
 * Maps a key number to one DigitAction by testing each key range in turn; a key that matches none
 * returns the default action, Resend.
 */
#include "panel/DigitModel.h"

#include "panel/KeyCodes.h"

namespace veldrin {

DigitAction DigitActionForKey(int keyCode) {
    if (keyCode == key::Up) return DigitAction::step(StepDirection::Up);
    if (keyCode == key::Down) return DigitAction::step(StepDirection::Down);
    if (keyCode == key::Left) return {DigitAction::Kind::SelectHigher};
    if (keyCode == key::Right || keyCode == key::Enter) return {DigitAction::Kind::SelectLower};
    // Main keyboard digits 48..57 type keyCode minus 48, so key 53 sets the digit to 5.
    if (keyCode >= key::Digit0 && keyCode <= key::Digit0 + 9) return DigitAction::type(keyCode - key::Digit0);
    if (keyCode >= key::Keypad0 && keyCode <= key::Keypad0 + 9)
        return DigitAction::type(keyCode - key::Keypad0);
    return {};
}

}  // namespace veldrin
