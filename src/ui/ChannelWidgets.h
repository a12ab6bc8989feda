#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <string>

#include "panel/ChannelCaptionView.h"
#include "panel/KnobView.h"
#include "panel/SelectionView.h"

class QPainter;
class QWidget;

namespace veldrin {
class ChannelSelection;
class StepPicker;
class TuningKnob;
class VfoSelection;
}  // namespace veldrin

namespace veldrin::ui {

class PanelImages;
class PanelLabel;
class PictureBox;

// The tuning knob MainPic with its step label lblStep and step list frmStep, the VFO/memory label
// lblVfoMem with its lists frmVfo and frmMemVfo, the mode list frmMode, the memory channel label
// lblMemCh with its arrows, the select-memory scan label and the memory manager.
class ChannelWidgets : public QObject, public ChannelCaptionView, public KnobView, public SelectionView {
    Q_OBJECT
public:
    ChannelWidgets(QWidget* panel, const PanelImages& images);

    // The logic objects these controls' events go to.
    struct Targets {
        TuningKnob& knob;            // MainPic
        StepPicker& stepPicker;      // lblStep
        VfoSelection& vfo;           // lblVfoMem
        ChannelSelection& channels;  // lblMemCh, its arrows and the scan label
        // Opens the memory manager modally over `parent`, given the channel caption.
        std::function<void(QWidget* parent, const std::string& memChannelCaption)> openMemoryManager;
    };
    // From now on the events go to `targets` (and to no others connected before).
    void connectTo(Targets targets);
    // From now on the events go nowhere: the logic is going.
    void disconnectLogic();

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

    QWidget* panel_;
    QObject* links_ = nullptr;  // the connections to the logic: deleting it ends them
    std::function<void(QWidget*, const std::string&)> openMemoryManager_;
    QPointF knobButton_{675, 192.5};
    PictureBox* mainPic_ = nullptr;
    PanelLabel* lblStep_ = nullptr;
    PanelLabel* lblVfoMem_ = nullptr;
    PanelLabel* lblMemCh_ = nullptr;
    PanelLabel* lblSelMemScan_ = nullptr;
    PictureBox* picMemMin_ = nullptr;
    PictureBox* picMemPlus_ = nullptr;
};

}  // namespace veldrin::ui
