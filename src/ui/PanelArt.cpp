/*
 * Paints the panel's vector pictures with QPainter: seven-segment digits, a decimal point, mode
 * and filter badges, gradient buttons, a padlock, the tune disc, memory arrows and S-meter
 * segments. Every routine but fittedText saves the painter state, turns on antialiasing, sizes
 * most parts as fractions of the given rectangle so the drawing scales with it, and restores the
 * state afterwards, so several pictures can share one painter in any order. Captions go through
 * fittedText, which shrinks the font until the text fits.
 */
#include "ui/PanelArt.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <array>

#include "ui/PanelLook.h"

namespace veldrin::ui::art {

namespace {

// Segments a..g of a seven-segment digit, lit per digit (bit 0 = a ... bit 6 = g).
constexpr std::array<unsigned, 10> kSegmentsOf{0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                               0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

// An elongated hexagon with pointed ends: the points sit on y at x0 and x1, and the long edges lie
// t/2 above and below. With x0=0, x1=40 and t=6 the corners run (0,y), (3,y-3), (37,y-3), (40,y),
// (37,y+3), (3,y+3), so neighbouring bars meet point to point.
QPolygonF horizontalBar(double x0, double x1, double y, double t) {
    const double h = t / 2;
    return QPolygonF({{x0, y}, {x0 + h, y - h}, {x1 - h, y - h}, {x1, y}, {x1 - h, y + h}, {x0 + h, y + h}});
}

// The same hexagon standing upright, pointed at y0 and y1, reaching t/2 to either side of x.
QPolygonF verticalBar(double x, double y0, double y1, double t) {
    const double h = t / 2;
    return QPolygonF({{x, y0}, {x + h, y0 + h}, {x + h, y1 - h}, {x, y1}, {x - h, y1 - h}, {x - h, y0 + h}});
}

}  // namespace

// Unlit segments are still painted, in the ghost colour, so a digit outside 0..9 shows seven ghost
// segments rather than a blank box.
void sevenSegmentDigit(QPainter& p, const QRectF& r, int digit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, look::kCream);
    // Stroke width and the gap at each joint follow the box width. For a width of 100, t is 15 and
    // gap is 2.7, the left edge sits 22 in from the box and the right edge 18 in.
    const double t = r.width() * 0.15;
    const double gap = t * 0.18;
    const double left = r.left() + r.width() * 0.22, right = r.right() - r.width() * 0.18;
    const double top = r.top() + r.height() * 0.10, bottom = r.bottom() - r.height() * 0.10;
    const double mid = (top + bottom) / 2;
    const std::array<QPolygonF, 7> segments{horizontalBar(left + gap, right - gap, top, t),     // a
                                            verticalBar(right, top + gap, mid - gap, t),        // b
                                            verticalBar(right, mid + gap, bottom - gap, t),     // c
                                            horizontalBar(left + gap, right - gap, bottom, t),  // d
                                            verticalBar(left, mid + gap, bottom - gap, t),      // e
                                            verticalBar(left, top + gap, mid - gap, t),         // f
                                            horizontalBar(left + gap, right - gap, mid, t)};    // g
    // A slight forward lean, as on the radio's own display.
    QTransform lean;
    // Shearing about the centre rather than the origin keeps the digit in its box. A point 10
    // above the centre moves 0.7 right and a point 10 below moves 0.7 left, so the top leans
    // forward.
    lean.translate(r.center().x(), r.center().y());
    lean.shear(-0.07, 0);
    lean.translate(-r.center().x(), -r.center().y());
    p.setPen(Qt::NoPen);
    // Bit s of the entry lights segment s, in the same order as the segments array.
    const unsigned lit = (digit >= 0 && digit <= 9) ? kSegmentsOf[static_cast<std::size_t>(digit)] : 0;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        p.setBrush(((lit >> s) & 1U) ? look::kInk : look::kCreamGhost);
        p.drawPolygon(lean.map(segments[s]));
    }
    p.restore();
}

// A square 34% of the box width, centred across, lifted so its bottom edge sits 0.6 of its side
// above the box's bottom.
void decimalPoint(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double side = r.width() * 0.34;
    p.fillRect(QRectF(r.center().x() - side / 2, r.bottom() - side * 1.6, side, side), look::kInk);
    p.restore();
}

void fittedText(QPainter& p, const QRectF& r, const QString& text, int maxPixelSize, bool bold,
                bool condensed) {
    int size = maxPixelSize;
    QFont f = look::font(size, bold, condensed);
    // Steps the pixel size down by one while the text is wider than r and stops at 6 even if the
    // text still overflows. The painter keeps the final font, and the routines here call this
    // inside their own save and restore.
    while (size > 6 && QFontMetricsF(f).horizontalAdvance(text) > r.width()) {
        f.setPixelSize(--size);
    }
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, text);
}

void modeLabel(QPainter& p, const QRectF& r, const QString& mode) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, look::kCream);
    // The badge leaves 22% of the height free above and below and 1.5 px at the sides. The text
    // inside is cream on ink, at most 12 px.
    const QRectF badge = r.adjusted(1.5, r.height() * 0.22, -1.5, -r.height() * 0.22);
    p.setPen(Qt::NoPen);
    p.setBrush(look::kInk);
    p.drawRoundedRect(badge, 3, 3);
    p.setPen(look::kCream);
    fittedText(p, badge.adjusted(2, 0, -2, 0), mode, 12, true, true);
    p.restore();
}

void filterLabel(QPainter& p, const QRectF& r, int filter) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, look::kCream);
    const QRectF box = r.adjusted(2, r.height() * 0.18, -2, -r.height() * 0.18);
    p.setPen(QPen(look::kInk, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, 3, 3);
    p.setPen(look::kInk);
    // The caption is built from the number, so filter 2 reads FIL2.
    fittedText(p, box.adjusted(2, 0, -2, 0), QStringLiteral("FIL%1").arg(filter), 11, true, true);
    p.restore();
}

void buttonFace(QPainter& p, const QRectF& r, const QString& text, const QColor& face,
                const QString& second) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = r.adjusted(1, 1, -1, -1);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, face.lighter(135));
    g.setColorAt(0.5, face);
    g.setColorAt(1, face.darker(125));
    p.setPen(QPen(face.darker(200), 1));
    p.setBrush(g);
    p.drawRoundedRect(body, 4, 4);
    // Light faces, with lightness above 150, get dark ink; darker faces get near-white text.
    p.setPen(face.lightness() > 150 ? look::kInk : QColor(250, 250, 250));
    // A dot between capitals reads badly in bold at this size ("P.AMP"), so such captions go regular.
    const bool bold = !text.contains('.');
    if (second.isEmpty()) {
        fittedText(p, body.adjusted(2, 0, -2, 0), text, 10, bold, true);
    } else {
        // Two lines split the body at half height: the first caption goes above at up to 9 px, and
        // the second, always bold, goes below at up to 10 px.
        QRectF upper = body.adjusted(2, 1, -2, -body.height() / 2);
        QRectF lower = body.adjusted(2, body.height() / 2 - 1, -2, -1);
        fittedText(p, upper, text, 9, bold, true);
        fittedText(p, lower, second, 10, true, true);
    }
    p.restore();
}

void padlock(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor amber(255, 176, 32);
    const double w = r.width() * 0.56, h = r.height() * 0.40;
    // The body fills 40% of the height above a 10% bottom margin. The shackle's legs rise 35% of
    // the body height from its top, and the arc's square is centred on the leg tops so its upper
    // half joins them.
    const QRectF body(r.center().x() - w / 2, r.bottom() - h - r.height() * 0.1, w, h);
    QPen shackle(amber, r.width() * 0.09);
    shackle.setCapStyle(Qt::FlatCap);
    p.setPen(shackle);
    p.setBrush(Qt::NoBrush);
    const double sw = w * 0.64;
    QPainterPath arc;
    arc.moveTo(body.center().x() - sw / 2, body.top());
    arc.lineTo(body.center().x() - sw / 2, body.top() - h * 0.35);
    // Starting at 180 degrees and sweeping -180 runs clockwise over the top to 0 degrees.
    arc.arcTo(QRectF(body.center().x() - sw / 2, body.top() - h * 0.35 - sw / 2, sw, sw), 180, -180);
    arc.lineTo(body.center().x() + sw / 2, body.top());
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(amber);
    p.drawRoundedRect(body, 2, 2);
    // The keyhole is drawn in the panel's ground colour: a dot slightly above the body's centre
    // and a slot below it.
    p.setBrush(look::kPanelBottom);
    p.drawEllipse(QPointF(body.center().x(), body.center().y() - h * 0.08), w * 0.09, w * 0.09);
    p.drawRect(QRectF(body.center().x() - w * 0.04, body.center().y(), w * 0.08, h * 0.28));
    p.restore();
}

void tuneButton(QPainter& p, const QRectF& r, bool on) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = r.adjusted(3, 3, -3, -3);
    // The gradient's focus sits up and to the left of the centre, which gives the disc a highlight
    // there.
    QRadialGradient g(disc.center() - QPointF(disc.width() * 0.15, disc.height() * 0.2), disc.width() * 0.7);
    const QColor base = on ? QColor(225, 40, 30) : QColor(78, 84, 92);
    g.setColorAt(0, base.lighter(160));
    g.setColorAt(1, base.darker(130));
    p.setPen(QPen(look::kBezel, 1.5));
    p.setBrush(g);
    p.drawEllipse(disc);
    // The lit state adds a translucent ring outside the disc, inside the 3 px margin the disc
    // leaves.
    if (on) {
        p.setPen(QPen(QColor(255, 120, 90, 140), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    p.setPen(on ? QColor(255, 255, 230) : look::kCream);
    fittedText(p, disc.adjusted(4, 0, -4, 0), QStringLiteral("TUNE"), 11, true, true);
    p.restore();
}

void arrow(QPainter& p, const QRectF& r, bool pointsRight) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(look::kInk, 1));
    p.setBrush(look::kCream);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    // The triangle is inset by 28% of the width from each edge it touches. pointsRight puts the
    // apex at the inset of the right edge.
    const double m = r.width() * 0.28;
    QPolygonF tri;
    if (pointsRight) {
        tri << QPointF(r.left() + m, r.top() + m) << QPointF(r.right() - m, r.center().y())
            << QPointF(r.left() + m, r.bottom() - m);
    } else {
        tri << QPointF(r.right() - m, r.top() + m) << QPointF(r.left() + m, r.center().y())
            << QPointF(r.right() - m, r.bottom() - m);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(look::kInk);
    p.drawPolygon(tri);
    p.restore();
}

// With the pen off, the colour alone fills the rounded segment, 1 px inside r on each side.
void smeterSegment(QPainter& p, const QRectF& r, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 1.5, 1.5);
    p.restore();
}

}  // namespace veldrin::ui::art
