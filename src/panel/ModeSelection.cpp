/*
 * Shows the mode list. For a valid choice it either stores the mode's name for the memory editor
 * or sets the radio's mode from the picker command at the same list index.
 */
#include "panel/ModeSelection.h"

#include <string>

#include "link/CommandCatalogue.h"
#include "link/FrequencyData.h"
#include "panel/PickerResults.h"
#include "panel/SelectionView.h"
#include "session/RadioSession.h"

namespace veldrin {

void ModeSelection::onModePictureClick() { showModeList(ModePicturePlace); }

bool ModeSelection::showModeList(PopupPlace place) {
    const auto position = view_.pickMode(place);
    if (!position || *position < 0 || *position >= static_cast<int>(ModeListEntries.size())) return false;
    const auto index = static_cast<std::size_t>(*position);
    if (results_.CellEditActive) {
        // For the memory editor: a name, and nothing goes to the radio.
        results_.PickedModeName = ModeListEntries[index];
        return true;
    }
    // "06", mode, filter.
    const Bytes& body = cmd::ModePickerCommands[index].body();
    // Bytes 1 and 2 of that body are the mode and filter bytes passed to setMode.
    session_.setMode({body[1], body[2]});
    return true;
}

}  // namespace veldrin
