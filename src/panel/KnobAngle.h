#pragma once

#include <optional>

namespace veldrin {

// The knob's geometry in twips: MainPic is 1350 x 1335, its centre (675, 667.5); the red button
// runs on a circle of radius 675 - 200 = 475.
inline constexpr double KnobCentreX = 675;
inline constexpr double KnobCentreY = 667.5;
inline constexpr double KnobButtonRadius = 75;

// Pi as the knob's arithmetic takes it; its small error is part of how the knob behaves.
inline constexpr double KnobPi = 3.14;
inline constexpr double KnobDegreesPerRadian = 57.324840764331206;  // 180 / 3.14

// Where a mouse point (twips inside MainPic) puts the red button: the angle in whole degrees
// clockwise from the top (0..359) and the distance the knob takes for the point.
struct KnobReading {
    int angle = 0;
    double radius = 0;
};

// The angle and distance of a point; nothing when the computation fails (a point level with the
// centre divides by zero).
std::optional<KnobReading> ReadKnobPoint(double xTwips, double yTwips);

// True when the knob tunes for this reading: its distance is not beyond KnobCentreX.
bool KnobReaches(const KnobReading& reading);

// The red button's centre for an angle, in twips inside MainPic.
struct KnobPoint {
    double x = 0;
    double y = 0;
};
KnobPoint KnobButtonCentre(int angle);

}  // namespace veldrin
