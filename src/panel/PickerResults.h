#pragma once

#include <string>

namespace veldrin {

// What the picker popups leave for the memory editor, and the editor's flag that makes the mode
// list answer with a mode name. Kept for the whole run; nothing empties them before a popup opens.
struct PickerResults {
    // True while a memory-list cell is being edited through its popup menu: the mode list then
    // leaves a name in PickedModeName instead of setting the radio's mode.
    bool CellEditActive = false;
    // "LSB", "USB", "CW", "CW-R", "FM", "WFM", "AM", "RTTY" or "RTTY-R"; unchanged when the mode
    // list closes without a choice.
    std::string PickedModeName;
};

}  // namespace veldrin
