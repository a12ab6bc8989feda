/*
 * Paints the widget as one antialiased rounded rectangle in its fill colour, without outline;
 * mouse events pass through to widgets beneath.
 */
#include "ui/ShapeBox.h"

#include <QPainter>

namespace veldrin::ui {

ShapeBox::ShapeBox(const QColor& fill, double cornerRadius, QWidget* parent)
    : QWidget(parent), fill_(fill), radius_(cornerRadius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_);
    p.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

}  // namespace veldrin::ui
