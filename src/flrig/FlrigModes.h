#pragma once

#include <optional>
#include <string>
#include <vector>

#include "link/RadioModels.h"

namespace veldrin {

// The radio's modes and filters, and its readings, as flrig's clients know them from flrig.

// The modes of a model under flrig's names, in the order of their CI-V mode bytes: LSB, USB, AM,
// CW, RTTY, FM, WFM (the IC-7000 only), CW-R, RTTY-R.
std::vector<std::string> FlrigModeNames(RadioModelBit model);
// flrig's name of a CI-V mode byte; nothing for another byte.
std::optional<std::string> FlrigModeName(int civMode);
// The CI-V mode byte of one of the model's modes under flrig's name; nothing for another name.
std::optional<int> CivModeOfFlrigName(const std::string& name, RadioModelBit model);

// The side the mode's signal sits on, "L" or "U", as flrig tells it (CW on the upper side, RTTY
// on the lower, as Icom's radios have them).
std::string FlrigSideband(int civMode);

// The widths a client may choose in a mode (flrig's "bandwidth list"): the passbands of the three
// filters, narrowest first; the filter of the width at `index` of that list.
std::vector<int> FlrigWidths(int civMode);
int FilterOfWidthIndex(int index);
inline constexpr int FlrigWidthCount = 3;

// The S-meter reading 0..255 on flrig's scale 0..100 (rounded up, as flrig does: 120, S9, is 48).
int FlrigSmeter(int raw);
// A level 0..255 in percent, and back, rounded to the nearest.
int PercentOfLevel(int level);
int LevelOfPercent(int percent);
// The RF power level 0..255 in watts of a radio of `maxWatts`, and back.
int WattsOfLevel(int level, int maxWatts);
int LevelOfWatts(int watts, int maxWatts);
// The highest output of these radios, in watts (their HF bands).
inline constexpr int MaxPowerWatts = 100;

}  // namespace veldrin
