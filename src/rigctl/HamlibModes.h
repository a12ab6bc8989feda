#pragma once

#include <optional>
#include <string>

#include "link/FilterWidths.h"

namespace veldrin {

// The radio's modes under the names Hamlib's clients use ("USB", "CWR", ...); the passband of each
// filter is in netserve/FilterWidths.

// The Hamlib name of a CI-V mode byte (0 LSB .. 8 RTTY-R); nothing for another byte.
std::optional<std::string> HamlibModeName(int civMode);
// The CI-V mode byte of a Hamlib mode name; nothing for a mode these radios lack.
std::optional<int> CivModeOf(const std::string& hamlibName);

// The filter list of the dump: for each group of modes its normal, narrow and wide passband, as
// "mode-mask width" lines, ended by "0 0". `withWfm` adds WFM.
std::string DumpFilterLines(bool withWfm);

}  // namespace veldrin
