#pragma once

#include <optional>
#include <string>

#include "panel/PopupPlace.h"

namespace veldrin {

// The tuning knob MainPic, its step label and the step list frmStep.
class KnobView {
public:
    virtual ~KnobView() = default;
    virtual void setStepCaption(const std::string& text) = 0;  // lblStep
    // Erases what was drawn on the knob and draws the red button (radius 75 twips) centred at
    // (x, y), in twips inside MainPic.
    virtual void showKnobButton(double xTwips, double yTwips) = 0;
    // Shows frmStep modally at `place`; the list position (0 "1 Hz" .. 3 "1 kHz") selected when it
    // closed, by a double-click or its close button, or nothing.
    virtual std::optional<int> pickStep(PopupPlace place) = 0;
};

}  // namespace veldrin
