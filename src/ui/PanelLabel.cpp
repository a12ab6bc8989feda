#include "ui/PanelLabel.h"

#include <QMouseEvent>

#include "ui/KeyMapping.h"

namespace veldrin::ui {

PanelLabel::PanelLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void PanelLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    emit mouseDown(buttonNumberFor(event->button()));
}

void PanelLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_ && rect().contains(event->position().toPoint())) emit clicked();
    pressed_ = false;
}

void PanelLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed_ = false;
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

}  // namespace veldrin::ui
