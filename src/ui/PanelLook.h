#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace veldrin::ui {

// Colours and fonts of the operating panel, in one place.
namespace look {
inline const QColor kCream{255, 255, 192};       // display ground, labels, digit pictures
inline const QColor kCreamGhost{236, 236, 170};  // unlit segments on the cream display
inline const QColor kInk{24, 24, 24};            // lit segments and display text
inline const QColor kMarker{0, 0, 192};          // digit markers shpHz
inline const QColor kPanelTop{58, 63, 70};
inline const QColor kPanelBottom{30, 33, 38};
inline const QColor kBezel{14, 15, 17};
inline const QColor kPanelText{214, 218, 222};
inline const QColor kTxRed{220, 30, 30};
inline const QColor kRxGreen{20, 170, 60};
inline const QColor kTrack{224, 224, 224};
inline const QColor kThumb{255, 0, 0};
inline const QColor kButtonOff{150, 154, 160};
inline const QColor kButtonOn{40, 190, 70};
inline const QColor kButtonBlue{50, 110, 220};
inline const QColor kKnobTeal{0, 128, 128};
inline const QColor kKnobOlive{128, 128, 0};

inline QFont font(int pixelSize, bool bold = false, bool condensed = false) {
    QFont f(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}
}  // namespace look

}  // namespace veldrin::ui
