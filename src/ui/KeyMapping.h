#pragma once

#include <Qt>
#include <optional>

#include "panel/DigitEntry.h"

namespace veldrin::ui {

// Windows virtual-key number for a Qt key, as the panel's logic expects it
// (13 Enter, 37..40 arrows, 48..57 digits, 96..105 keypad digits, 65..90 letters).
// Returns 0 for keys the logic has no number for.
int virtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers);

// Mouse button as the logic numbers it: 1 left, 2 right, 4 middle, 0 others.
int buttonNumberFor(Qt::MouseButton button);
// Buttons held during a move, as a sum of the numbers above.
int buttonStateFor(Qt::MouseButtons buttons);
// The logic's MouseButton for a number above; nothing for 0.
std::optional<MouseButton> mouseButtonFor(int buttonNumber);

}  // namespace veldrin::ui
