#pragma once

#include <array>
#include <string>

namespace veldrin {

// One row of the memory list: fourteen cell texts. Cell texts are 8-bit texts, one byte per
// character, exactly as the list files store them; a channel name carries the radio's 8-bit
// character codes (Latin-1), which a display converts at its edge.
inline constexpr int MemColumns = 14;
using MemRow = std::array<std::string, MemColumns>;

enum MemColumn : int {
    ColChannel = 0,
    ColFreqA = 1,
    ColFreqB = 2,
    ColModeA = 3,
    ColModeB = 4,
    ColSplit = 5,
    ColShift = 6,
    ColName = 7,
    ColFilter = 8,
    ColReptr = 9,
    ColTsql = 10,
    ColDtcs = 11,
    ColTone = 12,
    ColScan = 13,
};

// The header row (row 0) of the list.
inline constexpr std::array<const char*, MemColumns> MemColumnHeaders{
    "",     "Freq A", "Freq B", "Mode A", "Mode B", "Split", "Shift",
    "Name", "Filter", "Reptr",  "TSQL",   "DTCS",   "Tone",  "Scan",
};

}  // namespace veldrin
