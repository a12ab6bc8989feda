#include "panel/KnobAngle.h"

#include <cmath>

namespace veldrin {

namespace {
double Radians(int degrees) { return degrees * KnobPi / 180; }
}  // namespace

std::optional<KnobReading> ReadKnobPoint(double x, double y) {
    const double across = x - KnobCentreX;
    const double up = KnobCentreY - y;
    if (up == 0) return std::nullopt;
    // Whole degrees with halves to the even neighbour (nearbyint in the default rounding mode).
    const int a = static_cast<int>(std::nearbyint(std::atan(across / up) * KnobDegreesPerRadian));
    KnobReading reading;
    reading.angle = a < 0 ? a + 180 : a;
    if (x < KnobCentreX) reading.angle += 180;
    if (y > KnobCentreY && reading.angle == 0) reading.angle = 180;
    // The distance comes from the horizontal offset alone; near 180 degrees the sine of the
    // not-quite-pi angle is almost 0, so only points straight below the centre stay close.
    reading.radius = reading.angle > 0 ? std::fabs(std::fabs(across) / std::sin(Radians(reading.angle))) : 0;
    return reading;
}

bool KnobReaches(const KnobReading& reading) { return !(reading.radius > KnobCentreX); }

KnobPoint KnobButtonCentre(int angle) {
    const double onCircle = KnobCentreX - 200;
    return {KnobCentreX + onCircle * std::sin(Radians(angle)),
            KnobCentreY - onCircle * std::cos(Radians(angle))};
}

}  // namespace veldrin
