#pragma once

namespace veldrin::key {

// Key numbers of the digit editing actions (the Windows virtual-key numbers the panel was designed with).
inline constexpr int Enter = 13;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Digit0 = 48;   // 48..57: the digits of the main keyboard
inline constexpr int Keypad0 = 96;  // 96..105: the keypad digits

}  // namespace veldrin::key
