/*
 * Small helpers that create or adopt panel widgets, name them and place them from twip
 * coordinates, plus the style string of the cream labels.
 */
#include "ui/PanelBuilder.h"

#include <QLabel>

#include "ui/PictureBox.h"
#include "ui/Twips.h"

namespace veldrin::ui {

PictureBox* placePictureBox(QWidget* parent, const QString& name, int x, int y, int w, int h,
                            const QString& tip) {
    auto* box = new PictureBox(parent);
    box->setObjectName(name);
    box->setGeometry(twipRect(x, y, w, h));
    if (!tip.isEmpty()) box->setToolTip(tip);
    return box;
}

QLabel* placeLabel(QLabel* label, QWidget* parent, const QString& name, int x, int y, int w, int h) {
    label->setParent(parent);
    label->setObjectName(name);
    label->setGeometry(twipRect(x, y, w, h));
    return label;
}

// With borderAlpha 0 the style ends after the colour. With 60 it gains a one-pixel black border at
// alpha 60.
QString creamLabelStyle(int borderAlpha) {
    return QStringLiteral("background: rgb(255,255,192); color: rgb(24,24,24);%1")
        .arg(borderAlpha ? QStringLiteral(" border: 1px solid rgba(0,0,0,%1);").arg(borderAlpha) : QString());
}

}  // namespace veldrin::ui
