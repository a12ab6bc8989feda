#pragma once

namespace veldrin {

// Where a popup window goes: its top-left corner, in twips from the top-left corner of the main
// window (the outer corner, frame included).
struct PopupPlace {
    int topTwips = 0;
    int leftTwips = 0;
    bool operator==(const PopupPlace&) const = default;
};

}  // namespace veldrin
