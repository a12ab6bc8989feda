#pragma once

#include <array>
#include <string>
#include <vector>

namespace veldrin {

// The sample table of the S-meter history: four text cells for every x position 0..10000 of
// the graph (only multiples of 10 are used). An empty level marks an empty position for the
// scroll; an empty frequency marks one for the read-out.
class SmeterHistory {
public:
    enum Column { Level = 0, Height = 1, Frequency = 2, Time = 3 };
    static constexpr int LastPosition = 10000;

    SmeterHistory() : rows_(LastPosition + 1) {}

    const std::string& cell(int x, Column column) const { return rows_.at(x)[column]; }
    void setCell(int x, Column column, std::string text) { rows_.at(x)[column] = std::move(text); }
    // Copies the four cells of position `from` to position `to`.
    void copyRow(int from, int to) { rows_.at(to) = rows_.at(from); }
    void clearColumn(Column column, int fromX, int toX);
    void clearAll();

private:
    std::vector<std::array<std::string, 4>> rows_;
};

// The read-out of a stored level: 10..15 as "9+10".."9+60", anything else unchanged.
std::string SmeterLevelText(const std::string& level);

// The position whose sample a pointer at graph x shows: x rounded to a multiple of 10 by its
// last digit (0..4 down, 5..9 up); negative x gives 0, and x past the table its last position.
int SmeterReadoutPosition(int x);

// The read-out text of position x: time, " / ", the frequency in Hz without leading zeros,
// "  /   " and the level; empty where no frequency is stored.
std::string SmeterReadout(const SmeterHistory& history, int x);

}  // namespace veldrin
