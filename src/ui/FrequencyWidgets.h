#pragma once

#include <QObject>
#include <array>

#include "panel/FrequencyView.h"

class QWidget;

namespace veldrin {
class DigitEntry;
class FunctionToggles;
class ModeSelection;
}  // namespace veldrin

namespace veldrin::ui {

class PanelImages;
class PictureBox;
class ShapeBox;

// The frequency digits Fdis(0..8) with their decimal points and markers shpHz(0..8), the mode
// picture picMode and the filter indicators PicFilter(1..3).
class FrequencyWidgets : public QObject, public FrequencyView {
    Q_OBJECT
public:
    FrequencyWidgets(QWidget* panel, const PanelImages& images);

    // The digits' clicks and keys go to `entry`; nowhere while it is null.
    void attach(DigitEntry* entry) { entry_ = entry; }
    // A click on picMode goes to `mode`, one on the filter indicator to `toggles`.
    void attachControls(ModeSelection* mode, FunctionToggles* toggles) {
        mode_ = mode;
        toggles_ = toggles;
    }

    void setDigitImage(int position, int digit) override;
    void setDigitVisible(int position, bool visible) override;
    void setMarkerVisible(int k, bool visible) override;
    void setModePicture(int modeIndex) override;
    void setFilterIndicatorVisible(int k, bool visible) override;

private:
    const PanelImages& images_;
    DigitEntry* entry_ = nullptr;
    ModeSelection* mode_ = nullptr;
    FunctionToggles* toggles_ = nullptr;
    std::array<PictureBox*, 9> digits_{};
    std::array<ShapeBox*, 9> markers_{};
    std::array<PictureBox*, 4> filters_{};  // index 1..3
    PictureBox* picMode_ = nullptr;
};

}  // namespace veldrin::ui
