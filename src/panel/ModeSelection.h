#pragma once

#include <array>

#include "panel/PopupPlace.h"

namespace veldrin {

struct PickerResults;
class RadioSession;
class SelectionView;

// The mode picture picMode and its list frmMode: the chosen mode is set on the radio and shown at
// once. While the memory editor edits a cell (CellEditActive) the same list only leaves the
// chosen mode's name in PickedModeName.
class ModeSelection {
public:
    ModeSelection(RadioSession& session, PickerResults& results, SelectionView& view)
        : session_(session), results_(results), view_(view) {}

    // Click on picMode: the list opens over the picture.
    void onModePictureClick();
    // frmMode at `place`, modal; what its choice does depends on CellEditActive. True when a mode
    // was chosen, false when the list was left without a choice.
    bool showModeList(PopupPlace place);

private:
    RadioSession& session_;
    PickerResults& results_;
    SelectionView& view_;
};

// The entries of frmMode, in list order.
inline constexpr std::array<const char*, 9> ModeListEntries = {"LSB", "USB", "CW",   "CW-R",  "FM",
                                                               "WFM", "AM",  "RTTY", "RTTY-R"};

// picMode's corner in the main window: frmMode opens there.
inline constexpr PopupPlace ModePicturePlace{360, 720};

}  // namespace veldrin
