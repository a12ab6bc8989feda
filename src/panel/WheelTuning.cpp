#include "panel/WheelTuning.h"

#include "panel/DigitEditor.h"
#include "settings/Options.h"

namespace veldrin {

void WheelTuning::onMouseWheel(int rotation) {
    if (options_.ChangeByClick == 0 || !editor_.hasActed()) return;
    // The wheel goes on from the frequency the last action left; a report since then is not
    // taken over.
    constexpr auto from = DigitEditor::StartFrom::LastAction;
    if (rotation > 0)
        editor_.apply(DigitAction::step(StepDirection::Up), from);
    else if (rotation < 0)
        editor_.apply(DigitAction::step(StepDirection::Down), from);
    else
        editor_.repeat(from);
}

}  // namespace veldrin
