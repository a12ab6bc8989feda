#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace veldrin::ui {

class PictureBox;

// Places a picture control on the panel at its place in twips.
PictureBox* placePictureBox(QWidget* parent, const QString& name, int x, int y, int w, int h,
                            const QString& tip = {});
// Gives `label` its parent, name and place in twips.
QLabel* placeLabel(QLabel* label, QWidget* parent, const QString& name, int x, int y, int w, int h);
// The cream ground of the panel's labels, with a thin frame of the given opacity (0: none).
QString creamLabelStyle(int borderAlpha = 0);

}  // namespace veldrin::ui
