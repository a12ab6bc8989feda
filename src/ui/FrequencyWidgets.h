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

    // The logic objects these controls' events go to.
    struct Targets {
        DigitEntry& entry;         // the digits' clicks and keys
        ModeSelection& mode;       // a click on picMode
        FunctionToggles& toggles;  // a click on a filter indicator
    };
    // From now on the events go to `targets` (and to no others connected before).
    void connectTo(const Targets& targets);
    // From now on the events go nowhere: the logic is going.
    void disconnectLogic();

    void setDigitImage(int position, int digit) override;
    void setDigitVisible(int position, bool visible) override;
    void setMarkerVisible(int k, bool visible) override;
    void setModePicture(int modeIndex) override;
    void setFilterIndicatorVisible(int k, bool visible) override;

private:
    const PanelImages& images_;
    QObject* links_ = nullptr;  // the connections to the logic: deleting it ends them
    std::array<PictureBox*, 9> digits_{};
    std::array<ShapeBox*, 9> markers_{};
    std::array<PictureBox*, 4> filters_{};  // index 1..3
    PictureBox* picMode_ = nullptr;
};

}  // namespace veldrin::ui
