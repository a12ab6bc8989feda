#pragma once

#include <QObject>
#include <QRectF>

#include "panel/ChannelCaptionView.h"
#include "panel/KnobView.h"

class QPainter;
class QWidget;

namespace veldrin::ui {

class PanelImages;
class PanelLabel;
class PictureBox;

// The tuning knob MainPic with its step label lblStep, the VFO/memory label lblVfoMem, the memory
// channel label lblMemCh with its arrows, and the select-memory scan label.
class ChannelWidgets : public QObject, public ChannelCaptionView, public KnobView {
    Q_OBJECT
public:
    ChannelWidgets(QWidget* panel, const PanelImages& images);

    // --- ChannelCaptionView ---
    void setVfoMemCaption(const std::string& text) override;
    void setScanLabelVisible(bool visible) override;
    void setMemChannelCaption(const std::string& text) override;

    // --- KnobView ---
    void setStepCaption(const std::string& text) override;
    void resetKnob() override;

    // The red button's angle in degrees, clockwise from the top.
    void setKnobButtonAngle(double degrees);
    double knobButtonAngle() const { return knobAngle_; }

private:
    void paintKnob(QPainter& p, const QRectF& box) const;

    double knobAngle_ = 0;
    PictureBox* mainPic_ = nullptr;
    PanelLabel* lblStep_ = nullptr;
    PanelLabel* lblVfoMem_ = nullptr;
    PanelLabel* lblMemCh_ = nullptr;
    PanelLabel* lblSelMemScan_ = nullptr;
};

}  // namespace veldrin::ui
