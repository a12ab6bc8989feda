#include "ui/PanelLabel.h"

#include <QMouseEvent>

#include "ui/KeyMapping.h"

namespace veldrin::ui {

PanelLabel::PanelLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void PanelLabel::mousePressEvent(QMouseEvent* event) {
    // Only the left button clicks; the other buttons are reported as presses and nothing more.
    pressed_ = event->button() == Qt::LeftButton;
    emit mouseDown(buttonNumberFor(event->button()));
}

void PanelLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    pressed_ = false;
}

void PanelLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed_ = false;
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

}  // namespace veldrin::ui
