/*
 * Places the frequency display's child widgets on the panel at twip positions from the layout
 * tables, and implements FrequencyView so the logic can set digit images, visibility, markers, the
 * mode picture and the filter indicators. connectTo routes the events of the digits, the mode
 * picture and the filter indicators to the given DigitEntry, ModeSelection and FunctionToggles.
 * All of those connections use one helper QObject as their context, so disconnectLogic or a later
 * connectTo ends every one of them at once. Each setter ignores an index outside its range.
 */
#include "ui/FrequencyWidgets.h"

#include <optional>

#include "panel/DigitEntry.h"
#include "panel/FunctionToggles.h"
#include "panel/ModeSelection.h"
#include "ui/KeyMapping.h"
#include "ui/PanelBuilder.h"
#include "ui/PanelImages.h"
#include "ui/PanelLayout.h"
#include "ui/PanelLook.h"
#include "ui/PictureBox.h"
#include "ui/ShapeBox.h"
#include "ui/Twips.h"

namespace veldrin::ui {

FrequencyWidgets::FrequencyWidgets(QWidget* panel, const PanelImages& images)
    : QObject(panel), images_(images) {
    using namespace layout;
    // All nine digits start with the 0 image; each takes focus on a click and shows that it has
    // it.
    for (int i = 0; i < 9; ++i) {
        PictureBox* digit = placePictureBox(panel, QStringLiteral("Fdis(%1)").arg(i),
                                            kDigitX[static_cast<std::size_t>(i)], kDigitY, kDigitW, kDigitH);
        digit->setImage(images_.digit(0));
        digit->setFocusPolicy(Qt::ClickFocus);
        digit->setShowsFocus(true);
        digit->setEveryPressCounts(true);
        digit->setCursor(Qt::PointingHandCursor);
        digits_[static_cast<std::size_t>(i)] = digit;
    }
    for (int d = 0; d < 2; ++d) {
        PictureBox* dot = placePictureBox(panel, QStringLiteral("PicDot(%1)").arg(d),
                                          kDotX[static_cast<std::size_t>(d)], kDotY, kDotSide, kDotSide);
        dot->setImage(images_.byName("PicDot"));
    }
    for (int k = 0; k < 9; ++k) {
        auto* marker = new ShapeBox(look::kMarker, 1.5, panel);
        marker->setObjectName(QStringLiteral("shpHz(%1)").arg(k));
        // Marker k sits under the digit at position 8 - k, so the markers count from the other
        // end: shpHz(0) is under Fdis(8), and shpHz(8) is under Fdis(0).
        marker->setGeometry(twipRect(kDigitX[static_cast<std::size_t>(8 - k)], kMarkerY, kDigitW, kMarkerH));
        // Markers stay hidden until setMarkerVisible shows them.
        marker->hide();
        markers_[static_cast<std::size_t>(k)] = marker;
    }
    picMode_ = placePictureBox(panel, "picMode", 720, 360, 480, 480, "Click for changing the mode");
    picMode_->setGround(look::kCream);
    picMode_->setCursor(Qt::PointingHandCursor);
    // All three indicators share one rectangle at (3240, 120) twips and start hidden; slot 0 of
    // filters_ stays null.
    for (int k = 1; k <= 3; ++k) {
        PictureBox* filter = placePictureBox(panel, QStringLiteral("PicFilter(%1)").arg(k), 3240, 120, 480,
                                             480, "Clk - Toggle Filter");
        filter->setImage(images_.byName(QStringLiteral("PicFilter(%1)").arg(k)));
        filter->hide();
        filters_[static_cast<std::size_t>(k)] = filter;
    }
}

void FrequencyWidgets::connectTo(const Targets& targets) {
    // The previous links are dropped first, so events never reach two sets of targets.
    disconnectLogic();
    // As a child of this it is also freed with the widgets; every connection below uses it as
    // context, so deleting it disconnects them all.
    links_ = new QObject(this);
    DigitEntry& entry = targets.entry;
    for (int i = 0; i < 9; ++i) {
        PictureBox* digit = digits_[static_cast<std::size_t>(i)];
        // The targets are captured by reference and must outlive these links, until
        // disconnectLogic or the next connectTo. A press of any button other than 1, 2 or 4 is
        // dropped because mouseButtonFor gives nothing for it, and of the position only y is
        // passed on.
        connect(digit, &PictureBox::mouseDown, links_, [&entry, i](int button, int, int y) {
            if (const auto which = mouseButtonFor(button)) entry.onDigitMouseDown(i, *which, y);
        });
        connect(digit, &PictureBox::clicked, links_, [&entry, i] { entry.onDigitClick(i); });
        connect(digit, &PictureBox::keyDown, links_, [&entry, i](int key) { entry.onDigitKeyDown(i, key); });
        connect(digit, &PictureBox::focusLost, links_, [&entry, i] { entry.onDigitLostFocus(i); });
    }
    connect(picMode_, &PictureBox::clicked, links_, [&mode = targets.mode] { mode.onModePictureClick(); });
    for (int k = 1; k <= 3; ++k)
        connect(filters_[static_cast<std::size_t>(k)], &PictureBox::clicked, links_,
                [&toggles = targets.toggles, k] { toggles.onFilterClick(k); });
}

void FrequencyWidgets::disconnectLogic() {
    delete links_;
    links_ = nullptr;
}

void FrequencyWidgets::setDigitImage(int position, int digit) {
    // A position outside 0..8 is ignored; the image for the digit comes from PanelImages.
    if (position >= 0 && position < 9)
        digits_[static_cast<std::size_t>(position)]->setImage(images_.digit(digit));
}

void FrequencyWidgets::setDigitVisible(int position, bool visible) {
    if (position >= 0 && position < 9) digits_[static_cast<std::size_t>(position)]->setVisible(visible);
}

void FrequencyWidgets::setMarkerVisible(int k, bool visible) {
    if (k >= 0 && k < 9) markers_[static_cast<std::size_t>(k)]->setVisible(visible);
}

void FrequencyWidgets::setModePicture(int modeIndex) {
    // A mode index that has no image leaves the current picture as it is.
    if (const PanelImage* image = images_.mode(modeIndex)) picMode_->setImage(image);
}

void FrequencyWidgets::setFilterIndicatorVisible(int k, bool visible) {
    if (k >= 1 && k <= 3) filters_[static_cast<std::size_t>(k)]->setVisible(visible);
}

}  // namespace veldrin::ui
