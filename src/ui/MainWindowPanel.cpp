// Building the controls of the operating display, at their places on the panel.
#include "control/MainController.h"
#include "ui/DisplayPanel.h"
#include "ui/MainWindow.h"
#include "ui/PanelLabel.h"
#include "ui/PanelLayout.h"
#include "ui/PanelLook.h"
#include "ui/PictureBox.h"
#include "ui/ShapeBox.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace veldrin::ui {

namespace {

// A borderAlpha of 0 adds no border. For example, 200 appends " border: 1px solid
// rgba(0,0,0,200);" to the cream style.
QString creamLabelStyle(int borderAlpha = 0) {
    return QStringLiteral("background: rgb(255,255,192); color: rgb(24,24,24);%1")
        .arg(borderAlpha ? QStringLiteral(" border: 1px solid rgba(0,0,0,%1);").arg(borderAlpha) : QString());
}

// Only the single values 1, 2 and 4 map to a button. Any other value, such as 3, gives nullopt,
// and the digit handler then ignores the press.
std::optional<MouseButton> toMouseButton(int button) {
    switch (button) {
        case 1: return MouseButton::Left;
        case 2: return MouseButton::Right;
        case 4: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

}  // namespace

// Position and size are in twips, which twipRect converts. The box is a child of client_, which
// owns it, and an empty tip leaves it with no tooltip.
PictureBox* MainWindow::pictureBox(const QString& name, int x, int y, int w, int h, const QString& tip) {
    auto* box = new PictureBox(client_);
    box->setObjectName(name);
    box->setGeometry(twipRect(x, y, w, h));
    if (!tip.isEmpty()) box->setToolTip(tip);
    return box;
}

// Takes an existing label, which may be a PanelLabel, and moves it onto client_ at a twip
// rectangle.
QLabel* MainWindow::panelLabel(QLabel* label, const QString& name, int x, int y, int w, int h) {
    label->setParent(client_);
    label->setObjectName(name);
    label->setGeometry(twipRect(x, y, w, h));
    return label;
}

// DisplayPanel is created first; Qt stacks later siblings above earlier ones, so every control
// built afterwards lies over it.
void MainWindow::buildDisplay() {
    new DisplayPanel(client_);
    buildDigits();
    buildSmeterAndIndicators();
    buildSliders();
    buildToggles();
    buildKnobAndChannel();
    buildClocks();
}

void MainWindow::buildDigits() {
    using namespace layout;
    // Nine digit boxes, each starting on image 0. Click focus lets a click give the digit keyboard
    // focus, which the keyDown and focusLost links need.
    for (int i = 0; i < 9; ++i) {
        PictureBox* digit = pictureBox(QStringLiteral("Fdis(%1)").arg(i), kDigitX[static_cast<std::size_t>(i)], kDigitY,
                                       kDigitW, kDigitH);
        digit->setImage(images_.digit(0));
        digit->setFocusPolicy(Qt::ClickFocus);
        digit->setShowsFocus(true);
        digit->setCursor(Qt::PointingHandCursor);
        digits_[static_cast<std::size_t>(i)] = digit;
        // When no controller is attached, or the button is not one of the three mapped ones, the
        // press is dropped.
        connect(digit, &PictureBox::mouseDown, this, [this, i](int button, int, int y) {
            const auto which = toMouseButton(button);
            if (controller_ && which) controller_->onDigitMouseDown(i, *which, y);
        });
        connect(digit, &PictureBox::clicked, this, [this, i] {
            if (controller_) controller_->onDigitClick(i);
        });
        connect(digit, &PictureBox::keyDown, this, [this, i](int key) {
            if (controller_) controller_->onDigitKeyDown(i, key);
        });
        connect(digit, &PictureBox::focusLost, this, [this, i] {
            if (controller_) controller_->onDigitLostFocus(i);
        });
    }
    for (int d = 0; d < 2; ++d) {
        // Two dot boxes at their own x positions share one y and a square side.
        PictureBox* dot = pictureBox(QStringLiteral("PicDot(%1)").arg(d), kDotX[static_cast<std::size_t>(d)], kDotY,
                                     kDotSide, kDotSide);
        dot->setImage(images_.byName("PicDot"));
    }
    // Markers run opposite to the digits: marker k sits under digit 8 - k. For example, marker 0
    // is under digit 8 and marker 2 under digit 6. All start hidden.
    for (int k = 0; k < 9; ++k) {
        auto* marker = new ShapeBox(look::kMarker, 1.5, client_);
        marker->setObjectName(QStringLiteral("shpHz(%1)").arg(k));
        marker->setGeometry(twipRect(kDigitX[static_cast<std::size_t>(8 - k)], kMarkerY, kDigitW, kMarkerH));
        marker->hide();
        markers_[static_cast<std::size_t>(k)] = marker;
    }
}

void MainWindow::buildSmeterAndIndicators() {
    using namespace layout;
    picMode_ = pictureBox("picMode", 720, 360, 480, 480, "Click for changing the mode");
    picMode_->setGround(look::kCream);
    // Indices 1..3 are filled, so slot 0 of filters_ is not set here. All three share one place
    // and start hidden.
    for (int k = 1; k <= 3; ++k) {
        PictureBox* filter = pictureBox(QStringLiteral("PicFilter(%1)").arg(k), 3240, 120, 480, 480, "Clk - Toggle Filter");
        filter->setImage(images_.byName(QStringLiteral("PicFilter(%1)").arg(k)));
        filter->hide();
        filters_[static_cast<std::size_t>(k)] = filter;
    }
    // Segments 0..6 take the low image and 7..11 the high one. All start hidden, and their names
    // are the ones connectMenus looks up.
    for (int k = 0; k < 12; ++k) {
        PictureBox* segment = pictureBox(QStringLiteral("imgSb(%1)").arg(k), smeterX(k), kSmeterY, kSmeterW, kSmeterH,
                                         "Click for Graphic");
        segment->setImage(images_.byName(k <= 6 ? "imgSbLow" : "imgSbHigh"));
        segment->hide();
        smeter_[static_cast<std::size_t>(k)] = segment;
    }

    // Squelch first, so the transmit indicator lies on top when both show.
    auto indicator = [this](const QColor& colour, const char* shapeName, const char* labelName, const QString& text,
                            ShapeBox*& shape, QLabel*& label) {
        // Writes through the reference parameters, so each call fills the member pointers passed
        // to it. The shape and the label share one rectangle.
        shape = new ShapeBox(colour, 5, client_);
        shape->setObjectName(shapeName);
        shape->setGeometry(twipRect(kTxRxX, kTxRxY, kTxRxW, kTxRxH));
        shape->hide();
        label = panelLabel(new QLabel(text), labelName, kTxRxX, kTxRxY, kTxRxW, kTxRxH);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(look::font(14, true));
        label->setStyleSheet("color: white; background: transparent;");
        // Clicks pass through the label to whatever lies beneath it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
    };
    indicator(look::kRxGreen, "shpSQ", "lblSQ", "RX", shpSQ_, lblSQ_);
    indicator(look::kTxRed, "shpTxRx", "lblTXRX", "TX", shpTxRx_, lblTXRX_);

    // Hidden until shown.
    imgLock_ = pictureBox("imgLock", 7080, 250, 480, 480);
    imgLock_->setImage(images_.byName("imgLock"));
    imgLock_->hide();
}

void MainWindow::buildSliders() {
    using namespace layout;
    // Both tables are indexed by slider number k, 0..4.
    static const char* const kTips[5] = {"Af Level", "Squelch", "RF Power", "RF Level", "Brightness Display"};
    static const char* const kLetters[5][2] = {{"A", "F"}, {"S", "Q"}, {"P", "W"}, {"R", "F"}, {"B", "R"}};
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int x = kSliderX[i];
        PictureBox* track = pictureBox(QStringLiteral("picSlideMain(%1)").arg(k), x, kSliderY, kTrackW, kTrackH, kTips[k]);
        track->setGround(look::kTrack);
        track->setOverlay([](QPainter& p, const QRectF& r) {
            p.setPen(QPen(QColor(150, 150, 150), 1));
            p.drawLine(QPointF(r.center().x(), r.top() + 2), QPointF(r.center().x(), r.bottom() - 2));
        });
        // A child of the track, so its twip rectangle is relative to the track and starts at its
        // left edge.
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
        tracks_[i] = track;
        thumbs_[i] = thumb;

        // Sits 120 twips left of the track's x.
        QLabel* value = panelLabel(new QLabel, QStringLiteral("lblSlVal(%1)").arg(k), x - 120, kValueY, kValueW, kValueH);
        value->setAlignment(Qt::AlignCenter);
        value->setFont(look::font(10, true, true));
        value->setStyleSheet(creamLabelStyle());
        sliderValues_[i] = value;

        // Two letters per slider, 180 twips apart (y 2370 and 2550). Only slider 4's letters get
        // names and are kept, as lblB_ and lblR_.
        for (int row = 0; row < 2; ++row) {
            const QString name = k == 4 ? QString(row == 0 ? "lblB" : "lblR") : QString();
            QLabel* letter = panelLabel(new QLabel(kLetters[k][row]), name, x - 30, 2370 + 180 * row, 195, 180);
            letter->setAlignment(Qt::AlignCenter);
            letter->setFont(look::font(10, true));
            letter->setStyleSheet(QStringLiteral("color: rgb(214,218,222); background: transparent;"));
            if (k == 4) (row == 0 ? lblB_ : lblR_) = letter;
        }
    }
}

void MainWindow::buildToggles() {
    // One row of the table below: which function button, its name, place, square side and tooltip.
    struct Toggle {
        FunctionButton id;
        const char* name;
        int x, y, side;
        const char* tip;
    };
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
        PictureBox* box = pictureBox(t.name, t.x, t.y, t.side, t.side, t.tip);
        // The face is drawn in a strip 24 pixels high at the top of the box, as wide as the box.
        box->setImageRect(QRectF(0, 0, px(t.side), 24));
        box->setImage(images_.byName(t.name));
        // Stored at the FunctionButton value, so the slot order follows that enum rather than the
        // table order.
        toggles_[static_cast<std::size_t>(t.id)] = box;
    }
    imgPamp_ = pictureBox("imgPamp", 120, 1560, 480, 480, "Click to toggle the Pre Amplifier");
    // Like the toggles, but the face strip starts 4 pixels down.
    imgPamp_->setImageRect(QRectF(0, 4, px(480), 24));
    imgPamp_->setImage(images_.byName("imgPamp"));
    imgTune_ = pictureBox("imgTune", 6930, 2280, 720, 720, "DblClick for Tune by Software");
    imgTune_->setImage(images_.byName("imgTune"));
}

// save and restore keep the scale and pen changes from reaching the caller's painter.
void MainWindow::paintKnob(QPainter& p, const QRectF& box) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in twips, the unit the knob's angle and radius are given in.
    p.scale(box.width() / 1350.0, box.height() / 1335.0);
    // Half of 1350 and of 1335: the middle of the box in twips.
    const QPointF centre(675, 667.5);
    QRadialGradient rim(centre, 665);
    rim.setColorAt(0.85, look::kKnobOlive.lighter(125));
    rim.setColorAt(1.0, look::kKnobOlive.darker(150));
    p.setPen(QPen(look::kBezel, 15));
    p.setBrush(rim);
    p.drawEllipse(centre, 650, 650);
    // The gradient's centre is moved up and left of the disc's centre.
    QRadialGradient disc(centre - QPointF(160, 200), 760);
    disc.setColorAt(0, look::kKnobTeal.lighter(165));
    disc.setColorAt(0.6, look::kKnobTeal);
    disc.setColorAt(1, look::kKnobTeal.darker(170));
    p.setPen(QPen(look::kKnobTeal.darker(200), 10));
    p.setBrush(disc);
    p.drawEllipse(centre, 585, 585);
    // Grip dimples around the disc.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    // 24 dimples, one every 15 degrees, on radius 545, just inside the 585 disc.
    for (int a = 0; a < 360; a += 15) {
        const double r = qDegreesToRadians(static_cast<double>(a));
        p.drawEllipse(centre + QPointF(545 * std::sin(r), -545 * std::cos(r)), 18, 18);
    }
    // The red button, on a circle of radius (centre x - 200) as the knob's logic places it.
    const double a = qDegreesToRadians(knobAngle_);
    // Angle 0 is straight up and angles grow clockwise, since y points down. For example,
    // knobAngle_ 90 puts the button at (1150, 667.5).
    const QPointF button(675 + 475 * std::sin(a), 667.5 - 475 * std::cos(a));
    p.setPen(QPen(Qt::black, 15));
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(button, 75, 75);
    p.restore();
}

void MainWindow::buildKnobAndChannel() {
    mainPic_ = pictureBox("MainPic", 6650, 840, 1350, 1335, "Click and Move the Red button");
    mainPic_->setOverlay([this](QPainter& p, const QRectF& r) { paintKnob(p, r); });
    // A child of MainPic, so its rectangle is in the knob box's own twips.
    lblStep_ = new PanelLabel("10 Hz", mainPic_);
    lblStep_->setObjectName("lblStep");
    lblStep_->setGeometry(twipRect(340, 525, 615, 255));
    lblStep_->setAlignment(Qt::AlignCenter);
    lblStep_->setFont(look::font(10, true, true));
    lblStep_->setStyleSheet(creamLabelStyle(200));
    lblStep_->setToolTip("Click for Step change");

    // Created with no parent; panelLabel on the next line places it on client_.
    lblVfoMem_ = new PanelLabel("VFOA");
    panelLabel(lblVfoMem_, "lblVfoMem", 6045, 1920, 540, 195);
    lblVfoMem_->setAlignment(Qt::AlignCenter);
    lblVfoMem_->setFont(look::font(10, true, true));
    lblVfoMem_->setStyleSheet(creamLabelStyle());
    lblVfoMem_->setToolTip("DblClick Toggles VFO/MEM / RightClick - PopUp");

    lblMemCh_ = new PanelLabel("A01");
    panelLabel(lblMemCh_, "lblMemCh", 6000, 2160, 645, 330);
    lblMemCh_->setAlignment(Qt::AlignCenter);
    lblMemCh_->setFont(look::font(18, true));
    lblMemCh_->setStyleSheet(creamLabelStyle());
    lblMemCh_->setToolTip("Click for changing Memory Channel");
    lblMemCh_->setCursor(Qt::PointingHandCursor);

    // Only image and tooltip are set here; no click is wired in this function.
    PictureBox* down = pictureBox("picMemMin", 5760, 2160, 240, 240, "Channel down");
    down->setImage(images_.byName("picMemMin"));
    PictureBox* up = pictureBox("picMemPlus", 6600, 2160, 240, 240, "Channel up");
    up->setImage(images_.byName("picMemPlus"));

    lblSelMemScan_ = new PanelLabel("Start SMS");
    panelLabel(lblSelMemScan_, "lblSelMemScan", 5940, 2520, 735, 195);
    lblSelMemScan_->setAlignment(Qt::AlignCenter);
    lblSelMemScan_->setFont(look::font(9, true, true));
    lblSelMemScan_->setStyleSheet(creamLabelStyle());
    lblSelMemScan_->setToolTip("Start / Stop Selected Memory Scan");
    // Hidden until shown.
    lblSelMemScan_->hide();
}

void MainWindow::buildClocks() {
    using namespace layout;
    // The caption sits 30 twips below the time box's top. The time gets a monospaced bold font, 14
    // pixels high, so its digits keep one width.
    auto clockRow = [this](const QString& caption, const char* name, int y) {
        QLabel* title = panelLabel(new QLabel(caption), QString(), kClockCaptionX, y + 30, 600, 240);
        title->setFont(look::font(11, true));
        title->setStyleSheet("color: rgb(214,218,222); background: transparent;");
        QLabel* time = panelLabel(new QLabel("00:00"), name, kClockX, y, kClockW, kClockH);
        time->setAlignment(Qt::AlignCenter);
        QFont mono(QStringLiteral("DejaVu Sans Mono"));
        mono.setPixelSize(14);
        mono.setBold(true);
        time->setFont(mono);
        time->setStyleSheet(creamLabelStyle(220));
        return time;
    };
    lblTime_ = clockRow("Local", "lblTime", kLocalY);
    lblUTC_ = clockRow("UTC", "lblUTC", kUtcY);
}

}  // namespace veldrin::ui
