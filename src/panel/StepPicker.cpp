/*
 * Lets the operator choose the tuning step from frmStep, then stores it and shows its caption.
 */
#include "panel/StepPicker.h"

#include <string>

#include "panel/KnobView.h"
#include "settings/Options.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsKeys.h"
#include "settings/SetupRules.h"

namespace veldrin {

void StepPicker::onStepLabelClick() {
    const int previous = options_.TuneStep;
    const auto position = view_.pickStep({StepPickerTop, StepPickerLeft});
    const bool chosen = position && *position >= 0 && *position <= 3;
    if (chosen) {
        // Positions 0..3 become steps 1..4; for example position 2 gives step 3.
        options_.TuneStep = *position + 1;
        options_.StepCaption = StepCaptionFor(options_.TuneStep);
    } else {
        options_.TuneStep = previous;
    }
    settings_.save(kKeyStep, std::to_string(options_.TuneStep));
    // Without a choice the caption shown is the unchanged one.
    view_.setStepCaption(options_.StepCaption);
}

}  // namespace veldrin
