/*
 * Draws each small button picture with QPainter, giving every point and pen width as a fraction of
 * the side s, so one paint routine serves every pixmap size. smallIcon paints a transparent square
 * pixmap at sizes 16, 20, 24, 32 and 48 and adds them all to one QIcon, which picks the size
 * nearest to where it is shown.
 */
#include "ui/SmallIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace veldrin::ui {

namespace {

// s is the pixmap side in pixels, and pen widths scale with it too: at s = 32 the Clear arc pen is
// 0.09 × 32 = 2.88 px wide.
void paint(QPainter& p, SmallIcon which, double s) {
    const QColor ink(30, 30, 30);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
        case SmallIcon::Clear: {
            // A sheet with a curved arrow: wipe and start again.
            p.setPen(QPen(ink, s * 0.09));
            p.setBrush(Qt::NoBrush);
            // Qt arc angles are in sixteenths of a degree, so the arc starts at 60° and runs 280°
            // anticlockwise, leaving an 80° gap at the upper right where the arrow head sits.
            p.drawArc(QRectF(s * 0.2, s * 0.2, s * 0.6, s * 0.6), 60 * 16, 280 * 16);
            QPainterPath head;
            head.moveTo(s * 0.62, s * 0.1);
            head.lineTo(s * 0.78, s * 0.27);
            head.lineTo(s * 0.55, s * 0.33);
            head.closeSubpath();
            p.setBrush(ink);
            p.setPen(Qt::NoPen);
            p.drawPath(head);
            break;
        }
        case SmallIcon::Bars: {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 0, 0));
            const double heights[] = {0.35, 0.6, 0.45, 0.75, 0.5};
            for (int i = 0; i < 5; ++i) {
                const double h = heights[i] * s;
                // Bars stand on the line y = 0.9 s, each rising h above it, 0.11 s wide and spaced
                // 0.16 s apart; at s = 20 the fourth bar (0.75) is 15 px tall, from y 3 to 18.
                p.drawRect(QRectF(s * (0.12 + i * 0.16), s * 0.9 - h, s * 0.11, h));
            }
            break;
        }
        case SmallIcon::Line: {
            p.setPen(QPen(QColor(200, 0, 0), s * 0.09));
            p.setBrush(Qt::NoBrush);
            const QPointF points[] = {{s * 0.1, s * 0.7},
                                      {s * 0.3, s * 0.4},
                                      {s * 0.5, s * 0.55},
                                      {s * 0.7, s * 0.2},
                                      {s * 0.9, s * 0.45}};
            p.drawPolyline(points, 5);
            break;
        }
        case SmallIcon::Hide: {
            p.setPen(QPen(ink, s * 0.1));
            p.drawLine(QPointF(s * 0.2, s * 0.75), QPointF(s * 0.8, s * 0.75));
            QPainterPath arrow;
            arrow.moveTo(s * 0.3, s * 0.25);
            arrow.lineTo(s * 0.7, s * 0.25);
            arrow.lineTo(s * 0.5, s * 0.55);
            arrow.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(arrow);
            break;
        }
        case SmallIcon::Pause:
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawRect(QRectF(s * 0.28, s * 0.22, s * 0.15, s * 0.56));
            p.drawRect(QRectF(s * 0.57, s * 0.22, s * 0.15, s * 0.56));
            break;
        case SmallIcon::Stop:
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawRect(QRectF(s * 0.27, s * 0.27, s * 0.46, s * 0.46));
            break;
        case SmallIcon::Record:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(210, 0, 0));
            p.drawEllipse(QRectF(s * 0.25, s * 0.25, s * 0.5, s * 0.5));
            break;
        case SmallIcon::Play: {
            QPainterPath play;
            play.moveTo(s * 0.3, s * 0.2);
            play.lineTo(s * 0.78, s * 0.5);
            play.lineTo(s * 0.3, s * 0.8);
            play.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(play);
            break;
        }
    }
}

}  // namespace

QIcon smallIcon(SmallIcon which) {
    QIcon icon;
    for (int size : {16, 20, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        // A new QPixmap's contents are undefined, so it is cleared to transparent to let the
        // button show around the shapes.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(p, which, size);
        // The painter is ended before the pixmap goes into the icon, so the drawing is complete
        // when the icon takes it.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace veldrin::ui
