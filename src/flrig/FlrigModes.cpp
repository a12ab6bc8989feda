/*
 * Translates between CI-V mode bytes and flrig's mode names and sides, builds a mode's width list
 * from its three filter passbands, and rescales the radio's 0..255 readings and levels to percent
 * and watts. Every name lookup goes through ModelHasMode, so only the IC-7000 has byte 6, WFM. The
 * conversions clamp their input before they scale it and round to the nearest, except the S-meter,
 * which rounds up.
 */
#include "flrig/FlrigModes.h"

#include <algorithm>
#include <array>

#include "link/FilterWidths.h"

namespace veldrin {

namespace {

constexpr int WfmMode = 6;

// flrig's names of CI-V modes 0..8.
constexpr std::array<const char*, 9> Names{"LSB", "USB", "AM", "CW", "RTTY", "FM", "WFM", "CW-R", "RTTY-R"};
// Their sides: what flrig answers for the IC-7000's modes (WFM as FM).
constexpr std::array<const char*, 9> Sidebands{"L", "U", "U", "U", "L", "U", "U", "L", "U"};

// Any byte other than 6 passes for every model; byte 6 passes only for IC7000.
bool ModelHasMode(RadioModelBit model, int civMode) { return civMode != WfmMode || model == IC7000; }

// Adds half the denominator before the integer division, which rounds to the nearest for a
// non-negative numerator and a positive denominator: PercentOfLevel(128) is (12800 + 127) / 255 =
// 50.
int Rounded(long numerator, long denominator) {
    return static_cast<int>((numerator + denominator / 2) / denominator);
}

}  // namespace

std::vector<std::string> FlrigModeNames(RadioModelBit model) {
    std::vector<std::string> names;
    for (int mode = 0; mode < static_cast<int>(Names.size()); ++mode)
        if (ModelHasMode(model, mode)) names.emplace_back(Names[static_cast<std::size_t>(mode)]);
    return names;
}

std::optional<std::string> FlrigModeName(int civMode) {
    if (civMode < 0 || civMode >= static_cast<int>(Names.size())) return std::nullopt;
    return std::string(Names[static_cast<std::size_t>(civMode)]);
}

std::optional<int> CivModeOfFlrigName(const std::string& name, RadioModelBit model) {
    for (int mode = 0; mode < static_cast<int>(Names.size()); ++mode)
        if (name == Names[static_cast<std::size_t>(mode)] && ModelHasMode(model, mode)) return mode;
    return std::nullopt;
}

std::string FlrigSideband(int civMode) {
    // An out-of-range byte answers "U" rather than nothing.
    if (civMode < 0 || civMode >= static_cast<int>(Sidebands.size())) return "U";
    return Sidebands[static_cast<std::size_t>(civMode)];
}

std::vector<int> FlrigWidths(int civMode) {
    std::vector<int> widths;
    for (int index = 0; index < FlrigWidthCount; ++index)
        widths.push_back(FilterPassband(civMode, FilterOfWidthIndex(index)));
    return widths;
}

// Index 0 gives filter 3 and index 2 gives filter 1.
int FilterOfWidthIndex(int index) { return FlrigWidthCount - index; }  // narrow 3, normal 2, wide 1

int FlrigSmeter(int raw) {
    raw = std::clamp(raw, 0, 255);
    // Adding 254 rounds up: raw 120 gives 12254 / 255 = 48, raw 255 gives 100, and raw 0 stays 0.
    return (raw * 100 + 254) / 255;
}

int PercentOfLevel(int level) { return Rounded(std::clamp(level, 0, 255) * 100L, 255); }
int LevelOfPercent(int percent) { return Rounded(std::clamp(percent, 0, 100) * 255L, 100); }

// Example: level 128 of a 100 W radio is (12800 + 127) / 255 = 50 W.
int WattsOfLevel(int level, int maxWatts) { return Rounded(std::clamp(level, 0, 255) * long{maxWatts}, 255); }
int LevelOfWatts(int watts, int maxWatts) {
    // A maxWatts of zero or less answers 0, which also keeps Rounded from dividing by zero;
    // otherwise 50 W of 100 gives (12750 + 50) / 100 = 128.
    if (maxWatts <= 0) return 0;
    return Rounded(std::clamp(watts, 0, maxWatts) * 255L, maxWatts);
}

}  // namespace veldrin
