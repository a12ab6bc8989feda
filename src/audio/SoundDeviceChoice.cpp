/*
 * Chooses which sound device a window's list selects on load, from the stored name or else the
 * first device.
 */
#include "audio/SoundDeviceChoice.h"

namespace veldrin {

// With names {A, B, C} and a stored "X", the loop ends with 2 selected and shows "C".
SoundDeviceChoice ChooseSoundDevice(const std::vector<std::string>& names, const std::string& stored) {
    SoundDeviceChoice choice;
    std::string wanted = stored;
    if (wanted.empty()) {
        if (names.empty()) {
            choice.loadEnds = true;
            return choice;
        }
        wanted = names.front();
    }
    choice.shown = wanted;
    for (std::size_t i = 0; i < names.size(); ++i) {
        choice.selected = static_cast<int>(i);
        if (names[i] == wanted) break;
    }
    if (choice.selected >= 0) choice.shown = names[static_cast<std::size_t>(choice.selected)];
    return choice;
}

}  // namespace veldrin
