#pragma once

#include "refraction.h"

namespace optics {

// A refraction as a power vector (dioptres): M the spherical equivalent, J0 the Jackson cross
// cylinder with its axes at 0° and 90°, J45 the one with its axes at 45° and 135°. Power vectors
// of thin lenses in contact add and subtract component by component, whatever their axes.
struct PowerVector {
    double m = 0.0;
    double j0 = 0.0;
    double j45 = 0.0;

    friend bool operator==(const PowerVector&, const PowerVector&) = default;
};

PowerVector operator-(const PowerVector& a, const PowerVector& b);

// The power vector of S / C x A, the axis in whole degrees 1 ... 180 and the cylinder of either
// sign: M = S + C/2, J0 = -(C/2) cos 2A, J45 = -(C/2) sin 2A.
PowerVector powerVector(const Refraction& r);

// The spherical equivalent S + C/2, dioptres, of either form.
double sphericalEquivalent(const Refraction& r);

// The least cylinder, dioptres, that a residual keeps as a cylinder; anything less is a sphere.
inline constexpr double kLeastCylinder = 0.005;

// An angle in degrees (from atan2, or any angle within a few turns) as an axis: rounded to a whole
// degree half up, then into 1 ... 180 with 0 written 180. An angle within 1e-6 degrees below a half
// counts as the half, so that 172.4999999 reads 173 as 172.5 does.
int wholeDegreeAxis(double degrees);

// A power vector back to a prescription in minus-cylinder form, powers exact (never rounded):
// J = sqrt(J0² + J45²), C = -2J, S = M + J, A = ½ atan2(J45, J0) as a whole degree. A cylinder
// under kLeastCylinder is a sphere: S = M, C = 0 and the axis `sphereAxis`.
Refraction minusCylinderForm(const PowerVector& p, int sphereAxis);

// What is left of the eye's error behind a spectacle lens at any pair of axes (thin lenses in
// contact): eye - lens as power vectors, written in minus-cylinder form, a sphere at the eye's
// axis. Spheres and cylinders in dioptres, axes whole degrees 1 ... 180, cylinders of either
// sign. Beside residualRefraction, which keeps the eye's axis at 90 and 180.
Refraction anyAxisResidual(const Refraction& eye, const Refraction& lens);

// The same lens with the cylinder of the other sign: S + C / -C x (A ± 90), the axis kept in
// 1 ... 180. Minus-cylinder form becomes plus-cylinder form and back. A sphere stays as it is.
Refraction transposed(const Refraction& r);

// The meridian at right angles to one of 1 ... 180 degrees, also in 1 ... 180: A + 90 up to 90,
// A - 90 beyond.
int axisAtRightAngles(int axis);

// The nearer of 90 and 180 to an axis of 1 ... 180 degrees; 45 and 135 go to 180.
int nearerOf90And180(int axis);

} // namespace optics
