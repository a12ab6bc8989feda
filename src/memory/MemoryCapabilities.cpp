/*
 * Holds one fixed capability entry per model and picks one by model bit. Any value other than
 * IC746PRO or IC756PROIII gets the IC-7000's entry. It also turns band limits into text: HzText
 * formats one band edge, and BandsText joins the two edges of a band with " to " and the bands
 * with " and ".
 */
#include "memory/MemoryCapabilities.h"

#include <cstdio>

namespace veldrin {

namespace {

const MemoryCapabilities kIc7000{
    ModelIc7000, 5,    107,  {106, 107}, true,
    true,        true, true, 9,          {{30'000, 199'999'999}, {400'000'000, 470'000'000}}};
const MemoryCapabilities kIc746Pro{
    ModelIc746Pro, 1,    102,   {102}, true,
    true,          true, false, 9,     {{30'000, 60'000'000}, {108'000'000, 174'000'000}}};
const MemoryCapabilities kIc756ProIII{ModelIc756ProIII,      1, 101, {}, false, false, false, false, 9,
                                      {{30'000, 60'000'000}}};

// Below 1 MHz the value shows as whole kHz, truncated, so 30'000 gives "30 kHz". Above that it
// shows six decimals with trailing zeros cut: 199'999'999 gives "199.999999 MHz", and 400'000'000
// gives "400." and then "400 MHz".
std::string HzText(std::uint64_t hz) {
    char text[32];
    if (hz < 1'000'000) {
        std::snprintf(text, sizeof text, "%llu kHz", static_cast<unsigned long long>(hz / 1000));
        return text;
    }
    std::snprintf(text, sizeof text, "%llu.%06llu", static_cast<unsigned long long>(hz / 1'000'000),
                  static_cast<unsigned long long>(hz % 1'000'000));
    std::string mhz = text;
    while (mhz.back() == '0') mhz.pop_back();
    if (mhz.back() == '.') mhz.pop_back();
    return mhz + " MHz";
}

}  // namespace

bool MemoryCapabilities::inBands(std::uint64_t hz) const {
    // Both band ends count as inside; with no bands every frequency is outside.
    for (const auto& [low, high] : bands)
        if (hz >= low && hz <= high) return true;
    return false;
}

const MemoryCapabilities& MemoryCapabilitiesOf(RadioModelBit model) {
    if (model == IC746PRO) return kIc746Pro;
    if (model == IC756PROIII) return kIc756ProIII;
    return kIc7000;
}

std::string BandsText(const MemoryCapabilities& capabilities) {
    std::string text;
    for (std::size_t i = 0; i < capabilities.bands.size(); ++i) {
        if (i > 0) text += " and ";
        text += HzText(capabilities.bands[i].first) + " to " + HzText(capabilities.bands[i].second);
    }
    return text;
}

}  // namespace veldrin
