/*
 * Paints the program icon at six pixel sizes so Qt can pick the nearest. Each size is a dark
 * rounded square with an olive ring, a teal disc and a red dot.
 */
#include "ui/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

#include "ui/PanelLook.h"

namespace veldrin::ui {

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF all(0, 0, size, size);
        p.setPen(Qt::NoPen);
        p.setBrush(look::kPanelBottom);
        p.drawRoundedRect(all, size * 0.18, size * 0.18);
        p.setBrush(look::kKnobOlive);
        p.drawEllipse(all.adjusted(size * 0.1, size * 0.1, -size * 0.1, -size * 0.1));
        p.setBrush(look::kKnobTeal);
        p.drawEllipse(all.adjusted(size * 0.17, size * 0.17, -size * 0.17, -size * 0.17));
        p.setBrush(QColor(255, 0, 0));
        // The dot sits above centre: at 32 pixels its centre is (16, 9.6) and its radius 2.56.
        p.drawEllipse(QPointF(size * 0.5, size * 0.3), size * 0.08, size * 0.08);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace veldrin::ui
