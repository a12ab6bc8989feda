#pragma once

#include <array>

namespace veldrin::ui::layout {

// Places of the panel's controls in twips inside the main window. Those the radio's panel design
// fixes are given as designed; the rest (display window, S-meter row, clocks, indicators) are
// placed here to fit around them.

// Frequency digits Fdis(0..8), decimal points and markers.
constexpr std::array<int, 9> kDigitX{960, 1440, 1920, 2640, 3120, 3600, 4320, 4800, 5280};
constexpr int kDigitY = 840, kDigitW = 495, kDigitH = 735;
constexpr std::array<int, 2> kDotX{2400, 4080};
constexpr int kDotY = 1320, kDotSide = 255;
constexpr int kMarkerY = 1560, kMarkerH = 135;

// The cream display window behind digits, mode, filter, S-meter and TX/RX.
constexpr int kLcdX = 660, kLcdY = 90, kLcdW = 5280, kLcdH = 2190;

// S-meter segments imgSb(0..11).
constexpr int smeterX(int k) { return 1320 + 360 * k; }
constexpr int kSmeterY = 1800, kSmeterW = 300, kSmeterH = 210;

// Level sliders picSlideMain(0..4).
constexpr std::array<int, 5> kSliderX{240, 600, 960, 1320, 7800};
constexpr int kSliderY = 2760, kTrackW = 135, kTrackH = 1020, kThumbW = 255, kThumbH = 150,
              kThumbStartTop = 840;
constexpr int kValueY = 3840, kValueW = 315, kValueH = 225;

// TX / RX indicators (same place), clocks.
constexpr int kTxRxX = 1560, kTxRxY = 420, kTxRxW = 780, kTxRxH = 330;
constexpr int kClockCaptionX = 4920, kClockX = 5520, kLocalY = 3300, kUtcY = 3660, kClockW = 855,
              kClockH = 300;

}  // namespace veldrin::ui::layout
