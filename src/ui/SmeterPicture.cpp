/*
 * Keeps the S-meter graph in an off-screen pixmap: erase and drawLine paint into it and request a
 * repaint, and paintEvent only copies it onto the widget. Callers give positions in graph units,
 * which are scaled here to the widget's pixels, and pointer moves are reported back in the same
 * units.
 */
#include "ui/SmeterPicture.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/Twips.h"

namespace veldrin::ui {

SmeterPicture::SmeterPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("SmeterPic");
    setFixedSize(px(static_cast<int>(UnitsWide)), px(static_cast<int>(UnitsHigh)));
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    // Drawn at the screen's resolution where it has more pixels than the design.
    const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    erase();
}

void SmeterPicture::erase() {
    picture_.fill(palette().color(QPalette::Window));
    update();
}

void SmeterPicture::drawLine(double x1, double y1, double x2, double y2, const QColor& colour) {
    QPainter p(&picture_);
    p.scale(width() / UnitsWide, height() / UnitsHigh);
    QPen pen(colour);
    pen.setCosmetic(true);  // one pixel wide, whatever the scale
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    update();
}

void SmeterPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

void SmeterPicture::mouseMoveEvent(QMouseEvent* event) {
    // The pixel x is scaled back to graph units, so a pointer halfway across the widget reports
    // 4080.
    emit pointerMoved(static_cast<int>(event->position().x() * UnitsWide / width()));
}

}  // namespace veldrin::ui
