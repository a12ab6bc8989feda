/*
 * Builds the panel's status controls at twip positions on the given panel and keeps pointers to
 * them for the StatusView setters to update. connectTo routes the controls' mouse events to the
 * logic objects through one context QObject, links_, so deleting it cuts every route at once. All
 * building happens in the constructor. The setters and connectTo are only valid afterwards, and
 * connectTo may be called again to swap targets.
 */
#include "ui/StatusWidgets.h"

#include <QLabel>
#include <QPainter>

#include "panel/FunctionToggles.h"
#include "panel/LevelSliders.h"
#include "panel/SoftwareTune.h"
#include "ui/KeyMapping.h"
#include "ui/PanelBuilder.h"
#include "ui/PanelImages.h"
#include "ui/PanelLayout.h"
#include "ui/PanelLook.h"
#include "ui/PictureBox.h"
#include "ui/ShapeBox.h"
#include "ui/Twips.h"

namespace veldrin::ui {

StatusWidgets::StatusWidgets(QWidget* panel, const PanelImages& images) : QObject(panel), images_(images) {
    buildSmeterAndIndicators(panel);
    buildSliders(panel);
    buildToggles(panel);
}

// The background bar is not stored. It lies under the segments, which are created after it and so
// stack above it.
void StatusWidgets::buildSmeterAndIndicators(QWidget* panel) {
    using namespace layout;
    // Under the segments the whole bar takes the click, so an unlit segment is no dead spot.
    placePictureBox(panel, "SmeterBar", smeterX(0), kSmeterY, smeterX(11) + kSmeterW - smeterX(0), kSmeterH,
                    "Click for Graphic");
    // Segments 0 to 6 use the low image and 7 to 11 the high one. All start hidden, and
    // setSmeterSegmentLit shows them.
    for (int k = 0; k < 12; ++k) {
        PictureBox* segment = placePictureBox(panel, QStringLiteral("imgSb(%1)").arg(k), smeterX(k), kSmeterY,
                                              kSmeterW, kSmeterH, "Click for Graphic");
        segment->setImage(images_.byName(k <= 6 ? "imgSbLow" : "imgSbHigh"));
        segment->hide();
        smeter_[static_cast<std::size_t>(k)] = segment;
    }

    // Squelch first, so the transmit indicator lies on top when both show.
    auto indicator = [panel](const QColor& colour, const char* shapeName, const char* labelName,
                             const QString& text, ShapeBox*& shape, QLabel*& label) {
        // Both indicators share one rectangle, so only the widget created last shows when both are
        // visible.
        shape = new ShapeBox(colour, 5, panel);
        shape->setObjectName(shapeName);
        shape->setGeometry(twipRect(kTxRxX, kTxRxY, kTxRxW, kTxRxH));
        shape->hide();
        label = placeLabel(new QLabel(text), panel, labelName, kTxRxX, kTxRxY, kTxRxW, kTxRxH);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(look::font(14, true));
        label->setStyleSheet("color: white; background: transparent;");
        // The label lets clicks through to whatever lies beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
    };
    indicator(look::kRxGreen, "shpSQ", "lblSQ", "RX", shpSQ_, lblSQ_);
    indicator(look::kTxRed, "shpTxRx", "lblTXRX", "TX", shpTxRx_, lblTXRX_);

    // 7080, 250 and 480 twips round to 472, 17 and 32 pixels, because px adds half of 15 before
    // dividing.
    imgLock_ = placePictureBox(panel, "imgLock", 7080, 250, 480, 480);
    imgLock_->setImage(images_.byName("imgLock"));
    imgLock_->hide();
}

void StatusWidgets::buildSliders(QWidget* panel) {
    using namespace layout;
    // Index k ties each tip and pair of letters to slider k. Index 4 is the brightness slider,
    // which setBrightnessSliderVisible hides as a group.
    static const char* const kTips[5] = {"Af Level", "Squelch", "RF Power", "RF Level", "Brightness Display"};
    static const char* const kLetters[5][2] = {{"A", "F"}, {"S", "Q"}, {"P", "W"}, {"R", "F"}, {"B", "R"}};
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int x = kSliderX[i];
        PictureBox* track = placePictureBox(panel, QStringLiteral("picSlideMain(%1)").arg(k), x, kSliderY,
                                            kTrackW, kTrackH, kTips[k]);
        track->setGround(look::kTrack);
        track->setOverlay([](QPainter& p, const QRectF& r) {
            p.setPen(QPen(QColor(150, 150, 150), 1));
            p.drawLine(QPointF(r.center().x(), r.top() + 2), QPointF(r.center().x(), r.bottom() - 2));
        });
        // The thumb is a child of the track, so its position is in track coordinates and it hides
        // along with the track.
        auto* thumb = new PictureBox(track);
        thumb->setObjectName(QStringLiteral("picSlide(%1)").arg(k));
        thumb->setGeometry(twipRect(0, kThumbStartTop, kThumbW, kThumbH));
        thumb->setGround(look::kThumb);
        thumb->setOverlay([](QPainter& p, const QRectF& r) {
            p.setPen(QPen(QColor(255, 255, 255, 170), 1));
            p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        });
        thumb->setToolTip("Left Click and Move");
        thumb->setCursor(Qt::SizeVerCursor);
        // Moves without a button count too: they start polling again.
        thumb->setMouseTracking(true);
        tracks_[i] = track;
        thumbs_[i] = thumb;

        // The value label is centred under the slider, starting 120 twips left of the track.
        QLabel* value = placeLabel(new QLabel, panel, QStringLiteral("lblSlVal(%1)").arg(k), x - 120, kValueY,
                                   kValueW, kValueH);
        value->setAlignment(Qt::AlignCenter);
        value->setFont(look::font(10, true, true));
        value->setStyleSheet(creamLabelStyle());
        sliderValues_[i] = value;

        // Two stacked letters per slider at y 2370 and 2550 twips. Only the brightness pair gets
        // names and stored pointers, because it must be hidden on some models.
        for (int row = 0; row < 2; ++row) {
            const QString name = k == 4 ? QString(row == 0 ? "lblB" : "lblR") : QString();
            QLabel* letter =
                placeLabel(new QLabel(kLetters[k][row]), panel, name, x - 30, 2370 + 180 * row, 195, 180);
            letter->setAlignment(Qt::AlignCenter);
            letter->setFont(look::font(10, true));
            letter->setStyleSheet(QStringLiteral("color: rgb(214,218,222); background: transparent;"));
            if (k == 4) (row == 0 ? lblB_ : lblR_) = letter;
        }
    }
}

// Every lambda captures references to the target objects. Those objects must outlive the
// connections until disconnectLogic or the next connectTo deletes links_.
void StatusWidgets::connectTo(const Targets& targets) {
    disconnectLogic();
    // links_ is the context object of every connection below and is parented to this object.
    // Deleting it disconnects them all, and it is otherwise deleted with StatusWidgets.
    links_ = new QObject(this);
    LevelSliders& sliders = targets.sliders;
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        connect(tracks_[i], &PictureBox::mouseDown, links_, [&sliders, k](int button, int, int y) {
            // mouseButtonFor yields nothing for buttons it does not map, and such presses are
            // dropped.
            if (const auto which = mouseButtonFor(button)) sliders.onTrackMouseDown(k, *which, y);
        });
        // Thumb moves pass the raw button state, so moves with no button pressed reach the logic
        // as well.
        connect(thumbs_[i], &PictureBox::mouseMoved, links_,
                [&sliders, k](int buttons, int, int y) { sliders.onThumbMouseMove(k, buttons, y); });
    }
    FunctionToggles& toggles = targets.toggles;
    // Index id of toggles_ equals the FunctionButton value, because buildToggles stores each box
    // at static_cast of its id. The cast back is therefore exact.
    for (std::size_t id = 0; id < toggles_.size(); ++id) {
        connect(toggles_[id], &PictureBox::mouseDown, links_, [&toggles, id](int button, int, int) {
            if (const auto which = mouseButtonFor(button))
                toggles.onToggleMouseDown(static_cast<FunctionButton>(id), *which);
        });
    }
    connect(imgPamp_, &PictureBox::clicked, links_, [&toggles] { toggles.onPreampClick(); });
    connect(imgTune_, &PictureBox::doubleClicked, links_,
            [&tune = targets.tune] { tune.onTuneDoubleClick(); });
}

void StatusWidgets::disconnectLogic() {
    // Deleting nullptr does nothing, so calling this with no logic connected is harmless.
    delete links_;
    links_ = nullptr;
}

void StatusWidgets::buildToggles(QWidget* panel) {
    struct Toggle {
        FunctionButton id;
        const char* name;
        int x, y, side;
        const char* tip;
    };
    // Side lengths are in twips: 540 gives 36 pixels and 480 gives 32. The second row starts 400
    // twips lower.
    static const Toggle kToggles[] = {
        {FunctionButton::NBL, "picNBL", 2520, 2400, 540, "NB On/Off - RightClick for NB level"},
        {FunctionButton::NBW, "picNBW", 2520, 2800, 540, "RightClick for NB Width"},
        {FunctionButton::NR, "picNR", 3120, 2400, 480, "NR On/Off - RightClick for level"},
        {FunctionButton::MNF1, "picMNF1", 3720, 2400, 480, "Manual Notch 1  On/Off - RightClick for level"},
        {FunctionButton::MNF2, "picMNF2", 3720, 2800, 480, "Manual Notch 2  On/Off - RightClick for level"},
        {FunctionButton::ANF, "picANF", 4320, 2400, 480, "Auto Notch On/Off"},
    };
    // The button faces fill the upper part of each box, so the lower row does not cover the upper.
    for (const Toggle& t : kToggles) {
        PictureBox* box = placePictureBox(panel, t.name, t.x, t.y, t.side, t.side, t.tip);
        // The face covers only the top 24 pixels of the box, leaving the rest transparent to the
        // box below.
        box->setImageRect(QRectF(0, 0, px(t.side), 24));
        box->setImage(images_.byName(t.name));
        // A quick second press switches the function back, as a second click does.
        box->setEveryPressCounts(true);
        toggles_[static_cast<std::size_t>(t.id)] = box;
    }
    imgPamp_ = placePictureBox(panel, "imgPamp", 120, 1560, 480, 480, "Click to toggle the Pre Amplifier");
    // The preamp face starts 4 pixels down inside its box.
    imgPamp_->setImageRect(QRectF(0, 4, px(480), 24));
    imgPamp_->setImage(images_.byName("imgPamp"));
    imgPamp_->setEveryPressCounts(true);
    imgTune_ = placePictureBox(panel, "imgTune", 6930, 2280, 720, 720, "DblClick for Tune by Software");
    imgTune_->setImage(images_.byName("imgTune"));
}

// Indices outside 0..11 are ignored.
void StatusWidgets::setSmeterSegmentLit(int k, bool lit) {
    if (k >= 0 && k < 12) smeter_[static_cast<std::size_t>(k)]->setVisible(lit);
}

// Indices outside 0..4 are ignored. The thumb keeps x 0 in the track and only its top changes.
void StatusWidgets::setSliderThumb(int k, int topTwips, int valuePercent) {
    if (k < 0 || k >= 5) return;
    const auto i = static_cast<std::size_t>(k);
    thumbs_[i]->move(0, px(topTwips));
    sliderValues_[i]->setText(QString::number(valuePercent));
}

void StatusWidgets::setTxVisible(bool visible) {
    shpTxRx_->setVisible(visible);
    lblTXRX_->setVisible(visible);
}

void StatusWidgets::setSquelchOpenVisible(bool visible) {
    shpSQ_->setVisible(visible);
    lblSQ_->setVisible(visible);
}

// There is no range check, so button must be one of the six FunctionButton values stored by
// buildToggles.
void StatusWidgets::setFunctionButton(FunctionButton button, bool on) {
    toggles_[static_cast<std::size_t>(button)]->setImage(images_.toggle(button, on));
}

void StatusWidgets::setLockVisible(bool visible) {
    imgLock_->setVisible(visible);
    // The signal is sent on every call, even when the visibility does not change.
    emit lockShown(visible);
}

void StatusWidgets::setPreamp(int stage) {
    // A stage with no image leaves the current picture in place.
    if (const PanelImage* image = images_.preamp(stage)) imgPamp_->setImage(image);
}

// Unlike setSliderThumb, this leaves the value label's text unchanged.
void StatusWidgets::moveSliderThumb(int k, int topTwips) {
    if (k >= 0 && k < 5) thumbs_[static_cast<std::size_t>(k)]->move(0, px(topTwips));
}

void StatusWidgets::setTunePicture(bool on) { imgTune_->setImage(images_.tune(on)); }

void StatusWidgets::setFunctionButtonVisible(FunctionButton button, bool visible) {
    toggles_[static_cast<std::size_t>(button)]->setVisible(visible);
}

void StatusWidgets::setBrightnessSliderVisible(bool visible) {
    // Hiding the track also hides its child thumb.
    tracks_[4]->setVisible(visible);
    sliderValues_[4]->setVisible(visible);
    lblB_->setVisible(visible);
    lblR_->setVisible(visible);
}

}  // namespace veldrin::ui
