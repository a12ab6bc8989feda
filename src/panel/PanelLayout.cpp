/*
 * Shows or hides each control that only some radio models have, following the matching flag in the
 * model's information.
 */
#include "panel/PanelLayout.h"

#include "link/RadioModels.h"

namespace veldrin {

void AdaptPanelToModel(PanelLayoutView& view, const RadioModelInfo& model) {
    view.setDialLockMenuVisible(model.dialLock);
    view.setManualNotch2Visible(model.manualNotch2);
    view.setNoiseBlankerWidthVisible(model.noiseBlankerWidth);
    view.setBrightnessSliderVisible(model.brightness);
}

}  // namespace veldrin
