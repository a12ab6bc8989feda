#include "link/FilterWidths.h"

#include <array>
#include <cstdlib>

namespace veldrin {

namespace {

// Filter 1, 2, 3 of CI-V modes 0..8: LSB, USB, AM, CW, RTTY, FM, WFM, CW-R, RTTY-R.
constexpr std::array<std::array<int, 3>, 9> Widths{{
    {3000, 2400, 1800},
    {3000, 2400, 1800},
    {9000, 6000, 3000},
    {1200, 500, 250},
    {2400, 500, 250},
    {15000, 10000, 7000},
    {280000, 280000, 280000},
    {1200, 500, 250},
    {2400, 500, 250},
}};

}  // namespace

int FilterPassband(int civMode, int filter) {
    if (civMode < 0 || civMode >= static_cast<int>(Widths.size()) || filter < 1 || filter > 3) return 0;
    return Widths[static_cast<std::size_t>(civMode)][static_cast<std::size_t>(filter - 1)];
}

int FilterForPassband(int civMode, long passband, int currentFilter) {
    if (passband == -1) return currentFilter >= 1 && currentFilter <= 3 ? currentFilter : NormalFilter;
    if (civMode < 0 || civMode >= static_cast<int>(Widths.size()) || passband <= 0) return NormalFilter;
    int best = NormalFilter;
    long bestDistance = -1;
    // Normal first, so a tie keeps the normal filter.
    for (int filter : {2, 3, 1}) {
        const long distance = std::labs(passband - FilterPassband(civMode, filter));
        if (bestDistance < 0 || distance < bestDistance) {
            best = filter;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace veldrin
