#pragma once

#include <string>

#include "panel/PopupPlace.h"

namespace veldrin {

// The level popup frmSlide ("Adjust"): a borderless window with a horizontal track 4215 twips
// wide, a thumb 135 wide, a value label and a close box. Shown without blocking the main window.
class AdjustPopupView {
public:
    virtual ~AdjustPopupView() = default;
    // A fresh popup at `place`: thumb at the left, label empty at its design place (1080).
    virtual void openAdjustPopup(PopupPlace place) = 0;
    // Gone; closing it this way does not report back.
    virtual void closeAdjustPopup() = 0;
    virtual void setAdjustThumbLeft(int leftTwips) = 0;               // picSlide
    virtual void setAdjustValueCaption(const std::string& text) = 0;  // lblValue
    virtual void setAdjustValueLeft(int leftTwips) = 0;               // lblValue
};

}  // namespace veldrin
