#pragma once

#include <QRect>
#include <QRectF>

namespace veldrin::ui {

// The panel is designed in twips; 15 twips are one logical pixel at 100 % scale.
// Qt's device pixel ratio takes care of HiDPI screens on top of that.
constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
constexpr int twips(int pixels) { return pixels * kTwipsPerPixel; }
inline int twipsF(double pixels) { return static_cast<int>(pixels * kTwipsPerPixel + 0.5); }

inline QRect twipRect(int x, int y, int w, int h) { return QRect(px(x), px(y), px(w), px(h)); }

}  // namespace veldrin::ui
