#pragma once

namespace veldrin {

struct RadioModelInfo;

// The controls of the panel that only some radio models have.
class PanelLayoutView {
public:
    virtual ~PanelLayoutView() = default;
    virtual void setDialLockMenuVisible(bool visible) = 0;       // mnuLock
    virtual void setManualNotch2Visible(bool visible) = 0;       // picMNF2
    virtual void setNoiseBlankerWidthVisible(bool visible) = 0;  // picNBW
    virtual void setBrightnessSliderVisible(bool visible) = 0;   // picSlideMain(4), lblB, lblR
};

// Shows exactly the controls the model has.
void AdaptPanelToModel(PanelLayoutView& view, const RadioModelInfo& model);

}  // namespace veldrin
