/*
 * Holds a sparse table of S-meter samples keyed by graph position 0..LastPosition. Positions that
 * are multiples of Step sit in a vector, which is allocated on the first write; other positions
 * sit in a map. find and cell only read and never create a row, while row creates on write. The
 * free functions turn a pointer position into the read-out text of the nearest stored sample.
 */
#include "smeter/SmeterHistory.h"

#include <algorithm>
#include <stdexcept>

namespace veldrin {

SmeterHistory::Row& SmeterHistory::row(int x) {
    if (x < 0 || x > LastPosition) throw std::out_of_range("S-meter history position " + std::to_string(x));
    // Positions between samples go to the map, and operator[] creates an empty row there.
    if (x % Step != 0) return between_[x];
    // After clearAll empties the vector, the next write allocates every sampled slot again.
    if (sampled_.empty()) sampled_.resize(LastPosition / Step + 1);
    return sampled_[static_cast<std::size_t>(x / Step)];
}

// Once the vector exists, every sampled position yields a row, with empty cells when it was never
// written.
const SmeterHistory::Row* SmeterHistory::find(int x) const {
    if (x < 0 || x > LastPosition) throw std::out_of_range("S-meter history position " + std::to_string(x));
    if (x % Step != 0) {
        const auto found = between_.find(x);
        return found == between_.end() ? nullptr : &found->second;
    }
    return sampled_.empty() ? nullptr : &sampled_[static_cast<std::size_t>(x / Step)];
}

const std::string& SmeterHistory::cell(int x, Column column) const {
    // A static object, so the returned reference stays valid after the call.
    static const std::string empty;
    const Row* found = find(x);
    return found ? (*found)[column] : empty;
}

void SmeterHistory::copyRow(int from, int to) {
    const Row* source = find(from);
    // A missing source writes an empty row, which clears the destination.
    row(to) = source ? *source : Row{};
}

void SmeterHistory::clearColumn(Column column, int fromX, int toX) {
    fromX = std::max(fromX, 0);
    toX = std::min(toX, LastPosition);
    // The range is clamped and inclusive; a position that has no row is skipped, so clearing
    // creates none.
    for (int x = fromX; x <= toX; ++x)
        if (find(x)) row(x)[column].clear();
}

void SmeterHistory::clearAll() {
    sampled_.clear();
    between_.clear();
}

std::string SmeterLevelText(const std::string& level) {
    static const std::array<const char*, 6> plus{"9+10", "9+20", "9+30", "9+40", "9+50", "9+60"};
    // Levels "10" to "15" become "9+10" to "9+60"; any other text, such as "9", passes through
    // unchanged.
    for (int l = 10; l <= 15; ++l)
        if (level == std::to_string(l)) return plus[l - 10];
    return level;
}

int SmeterReadoutPosition(int x) {
    if (x < 0) return 0;
    const int last = x % 10;
    // Rounds to the nearest ten, with 0 to 4 going down and 5 to 9 going up: 1234 gives 1230 and
    // 1235 gives 1240.
    x = last <= 4 ? x - last : x + (10 - last);
    return std::min(x, SmeterHistory::LastPosition);
}

std::string SmeterReadout(const SmeterHistory& history, int x) {
    const int at = SmeterReadoutPosition(x);
    const std::string& frequency = history.cell(at, SmeterHistory::Frequency);
    // A position with no frequency shows no read-out at all, even when a level is stored there.
    if (frequency.empty()) return {};
    // The numeric value of the ten-digit frequency text: its leading zeros go.
    const std::size_t first = frequency.find_first_not_of('0');
    // "0000145000" gives "145000"; an all-zero text gives "0".
    const std::string hz = first == std::string::npos ? "0" : frequency.substr(first);
    return history.cell(at, SmeterHistory::Time) + " / " + hz + "  /   " +
           SmeterLevelText(history.cell(at, SmeterHistory::Level));
}

}  // namespace veldrin
