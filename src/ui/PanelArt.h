#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "ui/PanelImage.h"

namespace veldrin::ui::art {

// Drawing routines for the panel's pictures. Each paints into the given rectangle.
void sevenSegmentDigit(QPainter& p, const QRectF& r, int digit);
void decimalPoint(QPainter& p, const QRectF& r);
void modeLabel(QPainter& p, const QRectF& r, const QString& mode);
void filterLabel(QPainter& p, const QRectF& r, int filter);
void buttonFace(QPainter& p, const QRectF& r, const QString& text, const QColor& face,
                const QString& second = {});
void padlock(QPainter& p, const QRectF& r);
void tuneButton(QPainter& p, const QRectF& r, bool on);
void arrow(QPainter& p, const QRectF& r, bool pointsRight);
void smeterSegment(QPainter& p, const QRectF& r, const QColor& colour);

// Fits a single line of text into `r` by shrinking the font from `maxPixelSize`.
void fittedText(QPainter& p, const QRectF& r, const QString& text, int maxPixelSize, bool bold,
                bool condensed);

}  // namespace veldrin::ui::art
