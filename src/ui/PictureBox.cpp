#include "ui/PictureBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/KeyMapping.h"
#include "ui/Twips.h"

namespace veldrin::ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setImage(const PanelImage* image) {
    if (image == image_) return;
    image_ = image;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF whole = rect();
    if (ground_.isValid()) p.fillRect(whole, ground_);
    if (image_ && image_->paint) image_->paint(p, imageRect_.isNull() ? whole : imageRect_);
    if (overlay_) overlay_(p, whole);
    if (showsFocus_ && hasFocus()) {
        QPen pen(QColor(0, 0, 192, 110), 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(whole.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // Only the left button clicks; the other buttons are reported as presses and nothing more.
    pressedInside_ = event->button() == Qt::LeftButton;
    const QPointF at = event->position();
    emit mouseDown(buttonNumberFor(event->button()), twipsF(at.x()), twipsF(at.y()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit mouseMoved(buttonStateFor(event->buttons()), twipsF(at.x()), twipsF(at.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit mouseUp(buttonNumberFor(event->button()), twipsF(at.x()), twipsF(at.y()));
    // A click is a left press and release on the same control, as the window system reports it.
    if (pressedInside_ && event->button() == Qt::LeftButton && rect().contains(at.toPoint())) {
        pressedInside_ = false;
        emit clicked();
    }
    pressedInside_ = false;
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (everyPressCounts_) {
        mousePressEvent(event);
        return;
    }
    pressedInside_ = false;
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const int vk = virtualKeyFor(event->key(), event->modifiers());
    if (vk == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit keyDown(vk);
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
    // Only focus moving to another control counts: switching to another program or opening a
    // menu leaves the digit focused, and it takes keys again on return.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    emit focusLost();
}

}  // namespace veldrin::ui
