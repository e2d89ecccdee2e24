#include "power_vector.h"

#include <cmath>
#include <numbers>

namespace optics {

namespace {

    // cos 2A and sin 2A for an axis in whole degrees. At the multiples of 90° the values are
    // exact: sin 180° in radians is 1.2e-16, not 0, and an axis of 90 or 180 must give the same
    // powers, to the last bit, as the meridian arithmetic of the two classic axes.
    struct DoubleAngle {
        double cos;
        double sin;
    };

    DoubleAngle doubleAngle(int axis)
    {
        const int degrees = ((2 * axis) % 360 + 360) % 360;
        switch (degrees) {
        case 0:
            return { 1.0, 0.0 };
        case 90:
            return { 0.0, 1.0 };
        case 180:
            return { -1.0, 0.0 };
        case 270:
            return { 0.0, -1.0 };
        default:
            const double radians = degrees * (std::numbers::pi / 180.0);
            return { std::cos(radians), std::sin(radians) };
        }
    }

} // namespace

PowerVector operator-(const PowerVector& a, const PowerVector& b)
{
    return { a.m - b.m, a.j0 - b.j0, a.j45 - b.j45 };
}

double sphericalEquivalent(const Refraction& r) { return r.sphere + r.cylinder / 2.0; }

PowerVector powerVector(const Refraction& r)
{
    const DoubleAngle twoA = doubleAngle(r.axis);
    const double halfCylinder = r.cylinder / 2.0;
    return { sphericalEquivalent(r), -halfCylinder * twoA.cos, -halfCylinder * twoA.sin };
}

int wholeDegreeAxis(double degrees)
{
    // Half up: floor(x + 0.5). An axis that is a half in exact arithmetic (two equal cylinders
    // 15° apart leave one at 172.5°) comes out of atan2 a few units in the last place either
    // side of it, e.g. 172.49999999999997; the guard takes everything within 1e-6° below a half
    // as the half, so exact ties always go up. Over every pair of quarter-dioptre cylinders up
    // to 5 D at every pair of whole-degree axes, the exact halves come out within 2e-13° of the
    // half and every other angle stays at least 3.9e-5° from one: the guard lies between.
    constexpr double kTieGuardDegrees = 1e-6;
    const long long whole = static_cast<long long>(std::floor(degrees + 0.5 + kTieGuardDegrees));
    const int axis = static_cast<int>((whole % 180 + 180) % 180);
    return axis == 0 ? 180 : axis;
}

Refraction minusCylinderForm(const PowerVector& p, int sphereAxis)
{
    const double j = std::hypot(p.j0, p.j45);
    if (2.0 * j < kLeastCylinder)
        return { p.m, 0.0, sphereAxis };
    const double halfAtan2Degrees = std::atan2(p.j45, p.j0) * (90.0 / std::numbers::pi);
    return { p.m + j, -2.0 * j, wholeDegreeAxis(halfAtan2Degrees) };
}

Refraction anyAxisResidual(const Refraction& eye, const Refraction& lens)
{
    return minusCylinderForm(powerVector(eye) - powerVector(lens), eye.axis);
}

Refraction transposed(const Refraction& r)
{
    if (r.cylinder == 0)
        return { r.sphere, 0.0, r.axis };
    return { r.sphere + r.cylinder, -r.cylinder, axisAtRightAngles(r.axis) };
}

int axisAtRightAngles(int axis) { return axis <= 90 ? axis + 90 : axis - 90; }

int nearerOf90And180(int axis) { return axis > 45 && axis < 135 ? 90 : 180; }

} // namespace optics
