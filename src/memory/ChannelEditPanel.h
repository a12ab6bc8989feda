#pragma once

#include <optional>
#include <string>

#include "memory/MemoryGrid.h"
#include "memory/MemoryRow.h"
#include "panel/PopupPlace.h"

namespace veldrin {

class MemoryManager;
class ModeSelection;
class PickerPopups;
struct PickerResults;

// Texts of the edit panel's messages.
inline constexpr const char* NoFrequencyMessage = "No Frequency";
inline constexpr const char* NoChannelMessage = "No Memory Channel selected";
inline constexpr const char* ChannelOccupiedMessage = "Channel occupied";
inline constexpr const char* AllOccupiedMessage = "All memory channels occupied";
inline constexpr const char* SelectMemoryFirstMessage = "First select a memory by Click";

// Where the pickers open, in twips.
inline constexpr int FreqEntryTop = 5500;       // from a frequency box of the panel
inline constexpr int FreqEntryLeftA = 2200;     // txtFrA, and a frequency cell of the grid
inline constexpr int FreqEntryLeftB = 6200;     // txtFrB
inline constexpr int QuickSelectHeight = 1335;  // FrmQC: the list pickers open just below it

// A free channel for a new item: bank letter (IC-7000 only, else empty) and number.
struct FreeChannel {
    std::string bank;
    int number = 0;
};

// `FindFreeChannel`: the first label not in the list; IC-7000 banks A..E with 1..99 each, the
// other models 1..99. Labels compare whole: A1 is free even when A10 exists.
std::optional<FreeChannel> FindFreeChannel(const MemoryGrid& grid, bool banked);

// The frame "New/Edit" of the memory manager: New Item, Append, Insert/Update, the in-place Edit
// of a cell with its pickers, and the frequency boxes. Append and Insert/Update send the changed
// rows to the radio at once.
class ChannelEditPanel {
public:
    ChannelEditPanel(MemoryManager& manager, PickerPopups& pickers, ModeSelection& modes,
                     PickerResults& results)
        : manager_(manager), pickers_(pickers), modes_(modes), results_(results) {}

    void onNewItem();  // "New Item" and "New/Default"
    void onEdit();     // popup "Edit"
    void onAppend();
    void onInsertUpdate();
    void onFreqBoxClick(bool sideB);    // txtFrA / txtFrB
    void onFreqBoxChanged(bool sideB);  // their text changed
    void onCopyAToB();                  // picAB

private:
    MemRow buildRowText();
    bool storable(const MemRow& row);
    std::optional<int> channelNumber();
    std::string channelLabel(int number);
    PopupPlace listPickerPlace() const;
    bool ready() const;

    MemoryManager& manager_;
    PickerPopups& pickers_;
    ModeSelection& modes_;
    PickerResults& results_;
};

}  // namespace veldrin
