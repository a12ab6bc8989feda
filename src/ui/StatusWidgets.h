#pragma once

#include <QObject>
#include <array>

#include "panel/StatusView.h"

class QLabel;
class QWidget;

namespace veldrin {
class FunctionToggles;
class LevelSliders;
class SoftwareTune;
}  // namespace veldrin

namespace veldrin::ui {

class PanelImages;
class PictureBox;
class ShapeBox;

// The S-meter bar imgSb(0..11), the TX and RX indicators, the lock symbol, the level sliders
// picSlideMain(0..4) with their thumbs and value labels, the function buttons, the preamp and the
// tune picture.
class StatusWidgets : public QObject, public StatusView {
    Q_OBJECT
public:
    StatusWidgets(QWidget* panel, const PanelImages& images);

    // The logic objects these controls' events go to.
    struct Targets {
        LevelSliders& sliders;     // the sliders' tracks and thumbs
        FunctionToggles& toggles;  // the function buttons and the preamp
        SoftwareTune& tune;        // the tune picture
    };
    // From now on the events go to `targets` (and to no others connected before).
    void connectTo(const Targets& targets);
    // From now on the events go nowhere: the logic is going.
    void disconnectLogic();

    void setSmeterSegmentLit(int k, bool lit) override;
    void setSliderThumb(int k, int topTwips, int valuePercent) override;
    void setTxVisible(bool visible) override;
    void setSquelchOpenVisible(bool visible) override;
    void setFunctionButton(FunctionButton button, bool on) override;
    void setLockVisible(bool visible) override;
    void setPreamp(int stage) override;
    void moveSliderThumb(int k, int topTwips) override;
    void setTunePicture(bool on) override;

    // The controls only some models have.
    void setFunctionButtonVisible(FunctionButton button, bool visible);
    void setBrightnessSliderVisible(bool visible);

signals:
    // The lock picture was shown or hidden: the dial is locked or free.
    void lockShown(bool locked);

private:
    void buildSmeterAndIndicators(QWidget* panel);
    void buildSliders(QWidget* panel);
    void buildToggles(QWidget* panel);

    const PanelImages& images_;
    QObject* links_ = nullptr;  // the connections to the logic: deleting it ends them
    std::array<PictureBox*, 12> smeter_{};
    std::array<PictureBox*, 5> tracks_{};
    std::array<PictureBox*, 5> thumbs_{};
    std::array<QLabel*, 5> sliderValues_{};
    std::array<PictureBox*, 6> toggles_{};  // by FunctionButton
    PictureBox* imgPamp_ = nullptr;
    PictureBox* imgLock_ = nullptr;
    PictureBox* imgTune_ = nullptr;
    ShapeBox* shpTxRx_ = nullptr;
    QLabel* lblTXRX_ = nullptr;
    ShapeBox* shpSQ_ = nullptr;
    QLabel* lblSQ_ = nullptr;
    QLabel* lblB_ = nullptr;
    QLabel* lblR_ = nullptr;
};

}  // namespace veldrin::ui
