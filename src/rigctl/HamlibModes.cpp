/*
 * Translates between CI-V mode bytes and Hamlib mode names through one table, in which each row's
 * index equals its mode byte. It also writes the dump's filter list from each group's mode bits
 * and the widths that FilterPassband gives.
 */
#include "rigctl/HamlibModes.h"

#include <array>
#include <cstdio>

namespace veldrin {

namespace {

struct ModeRow {
    int civ;
    const char* name;
    unsigned bit;  // Hamlib's mode bit
};

// CI-V mode bytes in order 0..8.
constexpr std::array<ModeRow, 9> Modes{{
    {0, "LSB", 0x8},
    {1, "USB", 0x4},
    {2, "AM", 0x1},
    {3, "CW", 0x2},
    {4, "RTTY", 0x10},
    {5, "FM", 0x20},
    {6, "WFM", 0x40},
    {7, "CWR", 0x80},
    {8, "RTTYR", 0x100},
}};

// Any byte below 0 or above 8 has no row and yields nullptr.
const ModeRow* RowOf(int civMode) {
    if (civMode < 0 || civMode >= static_cast<int>(Modes.size())) return nullptr;
    return &Modes[static_cast<std::size_t>(civMode)];
}

}  // namespace

std::optional<std::string> HamlibModeName(int civMode) {
    const ModeRow* row = RowOf(civMode);
    if (!row) return std::nullopt;
    return std::string(row->name);
}

// Exact, case-sensitive match on the name, so "usb" finds nothing.
std::optional<int> CivModeOf(const std::string& hamlibName) {
    for (const ModeRow& row : Modes)
        if (hamlibName == row.name) return row.civ;
    return std::nullopt;
}

std::string DumpFilterLines(bool withWfm) {
    // Groups of modes that share their widths: SSB, CW, RTTY, AM, FM (and WFM).
    struct Group {
        unsigned mask;
        int civ;
    };
    std::string lines;
    // The masks print as "0xc", "0x82", "0x110", "0x1", "0x20" and "0x40". This gives 15 width
    // lines without WFM and 16 with it, then "0 0".
    for (const Group& group : {Group{0x8 | 0x4, 0}, Group{0x2 | 0x80, 3}, Group{0x10 | 0x100, 4},
                               Group{0x1, 2}, Group{0x20, 5}, Group{0x40, 6}}) {
        if (group.civ == 6 && !withWfm) continue;
        char mask[16];
        std::snprintf(mask, sizeof mask, "0x%x", group.mask);
        for (int filter : {2, 3, 1}) {
            lines += std::string(mask) + " " + std::to_string(FilterPassband(group.civ, filter)) + "\n";
            if (group.civ == 6) break;  // one width for all three
        }
    }
    return lines + "0 0\n";
}

}  // namespace veldrin
