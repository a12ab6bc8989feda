#pragma once

#include <optional>
#include <string>

namespace veldrin {

// The radio's modes under the names Hamlib's clients use ("USB", "CWR", ...), and the passband
// each of the three IF filters stands for: the figures Hamlib itself reports for these radios,
// filter 1 wide, 2 normal, 3 narrow.

// The Hamlib name of a CI-V mode byte (0 LSB .. 8 RTTY-R); nothing for another byte.
std::optional<std::string> HamlibModeName(int civMode);
// The CI-V mode byte of a Hamlib mode name; nothing for a mode these radios lack.
std::optional<int> CivModeOf(const std::string& hamlibName);

// The passband in Hz of `filter` (1..3) in a mode; 0 for a filter outside 1..3.
int FilterPassband(int civMode, int filter);

// The filter for a passband a client asks for: 0 is the mode's normal filter (2), -1 keeps
// `currentFilter`, any other width picks the filter nearest to it.
int FilterForPassband(int civMode, long passband, int currentFilter);

// The filter list of the dump: for each group of modes its normal, narrow and wide passband, as
// "mode-mask width" lines, ended by "0 0". `withWfm` adds WFM.
std::string DumpFilterLines(bool withWfm);

}  // namespace veldrin
