/*
 * Turns a raw S-meter reading into dB by drawing straight lines between the points of the scale.
 */
#include "rigctl/SmeterStrength.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veldrin {

namespace {
struct Point {
    int raw;
    int db;
};
constexpr std::array<Point, 3> Scale{{{0, -54}, {120, 0}, {241, 60}}};
}  // namespace

int StrengthFromRaw(int raw) {
    // Readings outside 0..241 are clamped first, so a raw 255 gives 60 dB.
    raw = std::clamp(raw, Scale.front().raw, Scale.back().raw);
    for (std::size_t i = 1; i < Scale.size(); ++i) {
        if (raw > Scale[i].raw) continue;
        const Point& low = Scale[i - 1];
        const Point& high = Scale[i];
        // Raw 60 falls in the first segment: -54 + 60 × 54 / 120 = -27 dB. Raw 200 gives 80 × 60 /
        // 121 ≈ 39.7, which rounds to 40.
        const double db =
            low.db + static_cast<double>(raw - low.raw) * (high.db - low.db) / (high.raw - low.raw);
        return static_cast<int>(std::lround(db));
    }
    return Scale.back().db;
}

}  // namespace veldrin
