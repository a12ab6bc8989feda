/*
 * Builds the channel part of the panel (the drawn tuning knob with its step label, the VFO/memory
 * label, the memory channel label with its arrows and the scan label) and serves the logic through
 * three view interfaces. connectTo wires each control's signals to the knob, step picker, VFO and
 * channel logic under one links_ object, and disconnectLogic deletes it to cut them all. The logic
 * draws by setting captions and the knob button position; the pick methods open list popups and
 * return what was chosen.
 */
#include "ui/ChannelWidgets.h"

#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include "panel/ChannelSelection.h"
#include "panel/ModeSelection.h"
#include "panel/StepPicker.h"
#include "panel/TuningKnob.h"
#include "panel/VfoSelection.h"
#include "ui/KeyMapping.h"
#include "ui/ListPopup.h"
#include "ui/PanelBuilder.h"
#include "ui/PanelImages.h"
#include "ui/PanelLabel.h"
#include "ui/PanelLook.h"
#include "ui/PictureBox.h"
#include "ui/Twips.h"

namespace veldrin::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The mode list shows ModeListEntries in their order, so pickMode's row counts in that order.
QStringList modeEntries() {
    QStringList entries;
    for (const char* name : ModeListEntries) entries << name;
    return entries;
}

// pickVfo returns the text at the chosen row, so these lists hold the exact strings the logic
// gets.
const QStringList kVfoEntries = {"VFOA", "VFOB", "MEM", "A>B", "A<>B", "M>A/B"};
const QStringList kMemVfoEntries = {"MAIN", "SUB", "MEM", "MAIN<>SUB", "MAIN=SUB", "VFO", "MEM>VFO"};

}  // namespace

// Positions are in twips; the panel is the QObject parent, so this object ends with the panel.
ChannelWidgets::ChannelWidgets(QWidget* panel, const PanelImages& images) : QObject(panel), panel_(panel) {
    mainPic_ = placePictureBox(panel, "MainPic", 6650, 840, 1350, 1335, "Click and Move the Red button");
    mainPic_->setOverlay([this](QPainter& p, const QRectF& r) { paintKnob(p, r); });
    // A child of MainPic, so its place is inside the knob picture and it is drawn over the knob.
    lblStep_ = new PanelLabel("10 Hz", mainPic_);
    lblStep_->setObjectName("lblStep");
    lblStep_->setGeometry(twipRect(340, 525, 615, 255));
    lblStep_->setAlignment(Qt::AlignCenter);
    lblStep_->setFont(look::font(10, true, true));
    lblStep_->setStyleSheet(creamLabelStyle(200));
    lblStep_->setToolTip("Click for Step change");
    lblStep_->setCursor(Qt::PointingHandCursor);

    lblVfoMem_ = new PanelLabel("VFOA");
    placeLabel(lblVfoMem_, panel, "lblVfoMem", 6045, 1920, 540, 195);
    lblVfoMem_->setAlignment(Qt::AlignCenter);
    lblVfoMem_->setFont(look::font(10, true, true));
    lblVfoMem_->setStyleSheet(creamLabelStyle());
    lblVfoMem_->setToolTip("DblClick Toggles VFO/MEM / RightClick - PopUp");

    lblMemCh_ = new PanelLabel("A01");
    placeLabel(lblMemCh_, panel, "lblMemCh", 6000, 2160, 645, 330);
    lblMemCh_->setAlignment(Qt::AlignCenter);
    lblMemCh_->setFont(look::font(18, true));
    lblMemCh_->setStyleSheet(creamLabelStyle());
    lblMemCh_->setToolTip("Click for changing Memory Channel");
    lblMemCh_->setCursor(Qt::PointingHandCursor);

    picMemMin_ = placePictureBox(panel, "picMemMin", 5760, 2160, 240, 240, "Channel down");
    picMemMin_->setImage(images.byName("picMemMin"));
    picMemPlus_ = placePictureBox(panel, "picMemPlus", 6600, 2160, 240, 240, "Channel up");
    picMemPlus_->setImage(images.byName("picMemPlus"));
    // Two quick clicks on an arrow move two channels.
    picMemMin_->setEveryPressCounts(true);
    picMemPlus_->setEveryPressCounts(true);

    // setScanCaption also sets the style; the label starts hidden until setScanLabelVisible shows
    // it.
    lblSelMemScan_ = new PanelLabel("Start SMS");
    placeLabel(lblSelMemScan_, panel, "lblSelMemScan", 5940, 2520, 735, 195);
    lblSelMemScan_->setAlignment(Qt::AlignCenter);
    lblSelMemScan_->setFont(look::font(9, true, true));
    setScanCaption("Start SMS", false);
    lblSelMemScan_->setToolTip("Start / Stop Selected Memory Scan");
    lblSelMemScan_->hide();
}

void ChannelWidgets::connectTo(Targets targets) {
    // Earlier connections all hang on links_, so deleting it first leaves one set of targets; the
    // logic objects are captured by reference and must outlive the connections.
    disconnectLogic();
    links_ = new QObject(this);
    openMemoryManager_ = std::move(targets.openMemoryManager);
    TuningKnob& knob = targets.knob;
    connect(mainPic_, &PictureBox::mouseMoved, links_,
            [&knob](int buttons, int x, int y) { knob.onMouseMove(buttons, x, y); });
    connect(mainPic_, &PictureBox::doubleClicked, links_, [&knob] { knob.onDoubleClick(); });
    connect(lblStep_, &PanelLabel::clicked, links_,
            [&picker = targets.stepPicker] { picker.onStepLabelClick(); });
    VfoSelection& vfo = targets.vfo;
    connect(lblVfoMem_, &PanelLabel::mouseDown, links_, [&vfo](int button) {
        // A button mouseButtonFor does not map is ignored.
        if (const auto which = mouseButtonFor(button)) vfo.onVfoMemMouseDown(*which);
    });
    connect(lblVfoMem_, &PanelLabel::doubleClicked, links_, [&vfo] { vfo.onVfoMemDoubleClick(); });
    ChannelSelection& channels = targets.channels;
    connect(lblMemCh_, &PanelLabel::clicked, links_, [&channels] { channels.openMemoryManager(); });
    connect(picMemMin_, &PictureBox::clicked, links_, [&channels] { channels.onChannelDown(); });
    connect(picMemPlus_, &PictureBox::clicked, links_, [&channels] { channels.onChannelUp(); });
    connect(lblSelMemScan_, &PanelLabel::clicked, links_, [&channels] { channels.onScanLabelClick(); });
}

void ChannelWidgets::disconnectLogic() {
    // Deleting links_ removes every connection made with it as context; deleting null does
    // nothing, so a second call is harmless.
    delete links_;
    links_ = nullptr;
    openMemoryManager_ = nullptr;
}

void ChannelWidgets::paintKnob(QPainter& p, const QRectF& box) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in twips, the unit the knob's logic places the button in.
    p.scale(box.width() / 1350.0, box.height() / 1335.0);
    // With the 1350 by 1335 scale the centre is (675, 667.5); the rim has radius 650 and the disc
    // 585, its highlight offset up and left.
    const QPointF centre(675, 667.5);
    QRadialGradient rim(centre, 665);
    rim.setColorAt(0.85, look::kKnobOlive.lighter(125));
    rim.setColorAt(1.0, look::kKnobOlive.darker(150));
    p.setPen(QPen(look::kBezel, 15));
    p.setBrush(rim);
    p.drawEllipse(centre, 650, 650);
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
    // A dimple every 15 degrees gives 24; a = 0 lands straight above the centre at (675, 122.5)
    // and the angle runs clockwise since y grows downwards.
    for (int a = 0; a < 360; a += 15) {
        const double r = qDegreesToRadians(static_cast<double>(a));
        p.drawEllipse(centre + QPointF(545 * std::sin(r), -545 * std::cos(r)), 18, 18);
    }
    // The red button where the logic put it.
    p.setPen(QPen(Qt::black, 15));
    p.setBrush(QColor(255, 0, 0));
    // A 75-twip circle around knobButton_, the point showKnobButton last stored.
    p.drawEllipse(knobButton_, 75, 75);
    p.restore();
}

void ChannelWidgets::setVfoMemCaption(const std::string& text) { lblVfoMem_->setText(q(text)); }
void ChannelWidgets::setScanLabelVisible(bool visible) { lblSelMemScan_->setVisible(visible); }
void ChannelWidgets::setMemChannelCaption(const std::string& text) { lblMemCh_->setText(q(text)); }
void ChannelWidgets::setStepCaption(const std::string& text) { lblStep_->setText(q(text)); }

void ChannelWidgets::showKnobButton(double xTwips, double yTwips) {
    knobButton_ = QPointF(xTwips, yTwips);
    // update only schedules a repaint, which redraws the knob through the overlay.
    mainPic_->update();
}

// The row is 0 to 3 in the order 1 Hz, 10 Hz, 100 Hz, 1 kHz; nothing when no step was picked.
std::optional<int> ChannelWidgets::pickStep(PopupPlace place) {
    return pickFromList(
        panel_->window(),
        {"frmStep", "StepList", {"1    Hz", "10  Hz", "100 Hz", "1     kHz"}, 840, 795, "DblClick for Step"},
        place);
}

std::optional<int> ChannelWidgets::pickMode(PopupPlace place) {
    return pickFromList(panel_->window(),
                        {"frmMode", "ModeList", modeEntries(), 795, 1770, "DblClick for Mode"}, place);
}

std::optional<std::string> ChannelWidgets::pickVfo(PopupPlace place, bool mainSub) {
    // mainSub picks the seven-entry MAIN/SUB list in its larger popup, otherwise the six-entry VFO
    // list.
    const ListPopupContent content =
        mainSub ? ListPopupContent{"frmMemVfo", "VfoList", kMemVfoEntries, 1095, 1395, "DblClick for VFO/MEM"}
                : ListPopupContent{"frmVfo", "VfoList", kVfoEntries, 855, 1200, "DblClick for VFO/MEM"};
    const auto row = pickFromList(panel_->window(), content, place);
    if (!row) return std::nullopt;
    // Cancelled gives nothing; a row past the list makes at throw.
    return content.entries.at(*row).toStdString();
}

void ChannelWidgets::showMemoryManager() {
    // Only the logic asks for it, so it is connected.
    if (openMemoryManager_) openMemoryManager_(panel_->window(), lblMemCh_->text().toStdString());
}

void ChannelWidgets::setScanCaption(const std::string& text, bool red) {
    lblSelMemScan_->setText(q(text));
    // The whole style sheet is replaced each time: the cream look plus red or black text.
    lblSelMemScan_->setStyleSheet(
        creamLabelStyle() + (red ? QStringLiteral("color: rgb(255,0,0);") : QStringLiteral("color: black;")));
}

}  // namespace veldrin::ui
