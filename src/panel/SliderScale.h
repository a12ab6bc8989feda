#pragma once

namespace veldrin {

// The level sliders picSlideMain(0..4): a track 1020 twips high with a thumb 150 high, so the
// thumb's top travels 870 twips: 0 at level 255, 870 at level 0.
inline constexpr int SliderTrackTwips = 1020;
inline constexpr int SliderThumbTwips = 150;
inline constexpr int SliderTravelTwips = SliderTrackTwips - SliderThumbTwips;

// Thumb top for a level 0..255.
int SliderThumbTop(int level);
// The percentage a slider's label shows for a level: level / 2.55 to the nearest whole number.
int LevelPercent(int level);

}  // namespace veldrin
