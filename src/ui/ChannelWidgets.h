#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>

#include "panel/ChannelCaptionView.h"
#include "panel/KnobView.h"
#include "panel/SelectionView.h"

class QPainter;
class QWidget;

namespace veldrin {
class ProgramLogic;
}

namespace veldrin::ui {

struct DialogHooks;
class PanelImages;
class PanelLabel;
class PictureBox;

// The tuning knob MainPic with its step label lblStep and step list frmStep, the VFO/memory label
// lblVfoMem with its lists frmVfo and frmMemVfo, the mode list frmMode, the memory channel label
// lblMemCh with its arrows, the select-memory scan label and the memory manager.
class ChannelWidgets : public QObject, public ChannelCaptionView, public KnobView, public SelectionView {
    Q_OBJECT
public:
    ChannelWidgets(QWidget* panel, const PanelImages& images, DialogHooks& hooks);

    // The controls' events go to the logic's knob, step, VFO and channel parts; nowhere while null.
    void attach(ProgramLogic* logic) { logic_ = logic; }

    // --- ChannelCaptionView ---
    void setVfoMemCaption(const std::string& text) override;
    void setScanLabelVisible(bool visible) override;
    void setMemChannelCaption(const std::string& text) override;

    // --- KnobView ---
    void setStepCaption(const std::string& text) override;
    void showKnobButton(double xTwips, double yTwips) override;
    std::optional<int> pickStep(PopupPlace place) override;

    // --- SelectionView ---
    std::optional<int> pickMode(PopupPlace place) override;
    std::optional<std::string> pickVfo(PopupPlace place, bool mainSub) override;
    void showMemoryManager() override;
    void setScanCaption(const std::string& text, bool red) override;

    // Where the red button is drawn, in twips inside MainPic.
    QPointF knobButton() const { return knobButton_; }

private:
    void paintKnob(QPainter& p, const QRectF& box) const;
    void connectEvents(PictureBox* down, PictureBox* up);

    QWidget* panel_;
    ProgramLogic* logic_ = nullptr;
    DialogHooks& hooks_;
    QPointF knobButton_{675, 192.5};
    PictureBox* mainPic_ = nullptr;
    PanelLabel* lblStep_ = nullptr;
    PanelLabel* lblVfoMem_ = nullptr;
    PanelLabel* lblMemCh_ = nullptr;
    PanelLabel* lblSelMemScan_ = nullptr;
};

}  // namespace veldrin::ui
