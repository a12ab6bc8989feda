/*
 * Translates Qt keys and mouse buttons into the numbers the panel logic works with, and turns a
 * single button number back into the logic's MouseButton. Every function is a pure lookup with no
 * state; any key or button it does not know gives 0 or no value.
 */
#include "ui/KeyMapping.h"

#include "panel/KeyCodes.h"

namespace veldrin::ui {

int virtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int digit = qtKey - Qt::Key_0;
        // The keypad modifier tells the two digit rows apart: Key_7 with it gives key::Keypad0 +
        // 7, and without it key::Digit0 + 7.
        return (modifiers & Qt::KeypadModifier) ? key::Keypad0 + digit : key::Digit0 + digit;
    }
    // Qt's letter keys are consecutive, so Key_C gives 65 + 2 = 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
    // F1 to F12 map in order to 112 to 123.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return key::Enter;
        case Qt::Key_Left:
            return key::Left;
        case Qt::Key_Up:
            return key::Up;
        case Qt::Key_Right:
            return key::Right;
        case Qt::Key_Down:
            return key::Down;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        // Plus gives 107 with or without the keypad modifier.
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            // Minus and period also differ on the keypad: there they give 109 and 110, and on the
            // main keys 189 and 190.
            return (modifiers & Qt::KeypadModifier) ? 109 : 189;
        case Qt::Key_Period:
            return (modifiers & Qt::KeypadModifier) ? 110 : 190;
        case Qt::Key_Comma:
            return 188;
        default:
            return 0;
    }
}

int buttonNumberFor(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

// Adds up the numbers of the held buttons: left and middle together give 1 + 4 = 5.
int buttonStateFor(Qt::MouseButtons buttons) {
    return ((buttons & Qt::LeftButton) ? 1 : 0) + ((buttons & Qt::RightButton) ? 2 : 0) +
           ((buttons & Qt::MiddleButton) ? 4 : 0);
}

// This is the reverse of buttonNumberFor for single buttons only; a sum such as 3 from
// buttonStateFor gives no button.
std::optional<MouseButton> mouseButtonFor(int buttonNumber) {
    switch (buttonNumber) {
        case 1:
            return MouseButton::Left;
        case 2:
            return MouseButton::Right;
        case 4:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

}  // namespace veldrin::ui
