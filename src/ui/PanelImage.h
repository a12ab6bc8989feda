#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>

namespace veldrin::ui {

// One hidden source picture of the panel (cijfer(3), picNBLon, imgUsb, ...): a vector drawing
// that a picture box shows by pointing at it. Drawn at paint time, so it is crisp at any scale.
// Which picture a box shows is its state: the box compares pointers, never pixels.
struct PanelImage {
    QString name;
    std::function<void(QPainter&, const QRectF&)> paint;
};

}  // namespace veldrin::ui
