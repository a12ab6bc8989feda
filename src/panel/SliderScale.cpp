/*
 * Maps a 0..255 level to thumb top and percentage: level 128 gives 433 twips, 50 %.
 */
#include "panel/SliderScale.h"

#include <cmath>

namespace veldrin {

int SliderThumbTop(int level) {
    return static_cast<int>(
        std::lround(SliderTravelTwips - SliderTravelTwips * static_cast<double>(level) / 255.0));
}

int LevelPercent(int level) { return static_cast<int>(std::lround(level / 2.55)); }

}  // namespace veldrin
