#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace veldrin {

// The sample table of the S-meter history: four text cells for every x position 0..10000 of
// the graph. An empty level marks an empty position for the scroll; an empty frequency marks one
// for the read-out. Only multiples of 10 are sampled, so only they take room, and only once the
// first sample is stored; any other position reads as empty and is stored apart if written.
class SmeterHistory {
public:
    enum Column { Level = 0, Height = 1, Frequency = 2, Time = 3 };
    static constexpr int LastPosition = 10000;

    const std::string& cell(int x, Column column) const;
    void setCell(int x, Column column, std::string text) { row(x)[column] = std::move(text); }
    // Copies the four cells of position `from` to position `to`.
    void copyRow(int from, int to);
    void clearColumn(Column column, int fromX, int toX);
    void clearAll();

private:
    using Row = std::array<std::string, 4>;
    static constexpr int Step = 10;
    // The row of position x, made when needed; x outside 0..LastPosition is an error.
    Row& row(int x);
    const Row* find(int x) const;

    std::vector<Row> sampled_;    // positions 0, 10, ... 10000, once anything was stored
    std::map<int, Row> between_;  // any other position written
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
