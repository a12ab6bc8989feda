/*
 * Paints the panel's fixed background in one paintEvent: a vertical gradient, the cream display
 * window, the unlit S-meter segments with their scale, and the program's name. Positions come from
 * PanelLayout in twips and become pixels through twipRect; the widget holds no state, so each
 * repaint draws the same picture.
 */
#include "ui/DisplayPanel.h"

#include <QLinearGradient>
#include <QPainter>

#include "ui/PanelLayout.h"
#include "ui/PanelLook.h"
#include "ui/Twips.h"

namespace veldrin::ui {

DisplayPanel::DisplayPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("shpDisplay");
    setGeometry(twipRect(0, 0, kWidthTwips, kHeightTwips));
}

void DisplayPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all = rect();

    QLinearGradient panel(all.topLeft(), all.bottomLeft());
    panel.setColorAt(0, look::kPanelTop);
    panel.setColorAt(1, look::kPanelBottom);
    p.fillRect(all, panel);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    // A faint white line at y 0.5 lies on one pixel row instead of spreading over two.
    p.drawLine(QPointF(0, 0.5), QPointF(all.width(), 0.5));

    // The cream display window with its dark bezel.
    const QRectF lcd = QRectF(twipRect(layout::kLcdX, layout::kLcdY, layout::kLcdW, layout::kLcdH));
    p.setPen(Qt::NoPen);
    p.setBrush(look::kBezel);
    // The bezel is the display rectangle grown by 3 pixels each way, drawn first so the cream
    // covers all but its edge.
    p.drawRoundedRect(lcd.adjusted(-3, -3, 3, 3), 6, 6);
    p.setBrush(look::kCream);
    p.drawRoundedRect(lcd, 4, 4);

    // S-meter: unlit segments, the "S" and the scale under the bar.
    p.setBrush(look::kCreamGhost);
    // Twelve segments at smeterX(k), each shrunk a pixel on every side so neighbours show a gap.
    for (int k = 0; k < 12; ++k) {
        p.drawRoundedRect(
            QRectF(twipRect(layout::smeterX(k), layout::kSmeterY, layout::kSmeterW, layout::kSmeterH))
                .adjusted(1, 1, -1, -1),
            1.5, 1.5);
    }
    p.setPen(look::kInk);
    p.setFont(look::font(13, true));
    p.drawText(QRectF(twipRect(layout::kLcdX + 60, layout::kSmeterY - 60, 420, 330)), Qt::AlignCenter, "S");
    p.setFont(look::font(9, true, true));
    static const char* const kScale[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "+20", "+40", "+60"};
    for (int k = 0; k < 12; ++k) {
        // Marks 9 to 11 (+20, +40, +60) are darker red, the rest ink; each text box reaches 30
        // twips past its segment on both sides.
        p.setPen(k >= 9 ? look::kTxRed.darker(115) : look::kInk);
        p.drawText(QRectF(twipRect(layout::smeterX(k) - 30, layout::kSmeterY + layout::kSmeterH + 15,
                                   layout::kSmeterW + 60, 195)),
                   Qt::AlignCenter, kScale[k]);
    }

    // The program's name on the lower part of the panel.
    p.setPen(look::kPanelText);
    QFont brand = look::font(22, true);
    brand.setLetterSpacing(QFont::PercentageSpacing, 118);
    p.setFont(brand);
    p.drawText(QRectF(twipRect(1680, 3420, 3120, 420)), Qt::AlignLeft | Qt::AlignVCenter, "VELDRIN");
    p.setPen(QColor(150, 156, 164));
    QFont sub = look::font(9, false);
    sub.setLetterSpacing(QFont::PercentageSpacing, 112);
    p.setFont(sub);
    p.drawText(QRectF(twipRect(1700, 3840, 3300, 240)), Qt::AlignLeft | Qt::AlignVCenter,
               "CI-V TRANSCEIVER CONTROL");
}

}  // namespace veldrin::ui
