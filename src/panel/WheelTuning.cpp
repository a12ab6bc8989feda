#include "panel/WheelTuning.h"

#include "panel/DigitEditor.h"
#include "panel/DigitModel.h"
#include "panel/KeyCodes.h"
#include "settings/Options.h"

namespace veldrin {

void WheelTuning::onMouseWheel(int rotation) {
    if (options_.ChangeByClick == 0 || !digits_.EditDigitsLoaded) return;
    if (rotation < 0) digits_.LastKeyCode = key::Down;
    if (rotation > 0) digits_.LastKeyCode = key::Up;
    // The digits go on from the last action; a reply since then is not taken over.
    editor_.DigitEditStep();
}

}  // namespace veldrin
