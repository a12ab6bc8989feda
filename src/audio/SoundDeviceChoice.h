#pragma once

#include <string>
#include <vector>

namespace veldrin {

// Which device a sound window's list cmbSD selects when the window loads.
struct SoundDeviceChoice {
    int selected = -1;  // list index, -1 for none
    std::string shown;  // the text cmbSD shows
    // No device was stored and the list is empty: the load ends here.
    bool loadEnds = false;
};

// The stored name, or the first device when none is stored; the first entry that carries the
// name is selected, and when none does, the last entry stays selected.
SoundDeviceChoice ChooseSoundDevice(const std::vector<std::string>& names, const std::string& stored);

}  // namespace veldrin
