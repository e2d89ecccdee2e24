#include "verdict.h"

#include "acuity.h"
#include "power_vector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace practice {

namespace {

    // Floating residue of an exact difference of quarter dioptres.
    constexpr double kPowerGuard = 1e-9;

    optics::Refraction minusCylinder(const optics::Refraction& r)
    {
        return r.cylinder > 0 ? optics::transposed(r) : r;
    }

    bool hasCylinder(const optics::Refraction& r)
    {
        return std::fabs(r.cylinder) >= optics::kLeastCylinder;
    }

    // Two axes round the half turn, degrees 0 ... 90.
    int axisDifference(int a, int b)
    {
        const int d = std::abs(a - b) % 180;
        return d > 90 ? 180 - d : d;
    }

} // namespace

double axisTolerance(double eyeCylinder)
{
    const double c = std::fabs(eyeCylinder);
    const auto degrees = [](double radians) { return radians * 180.0 / std::numbers::pi; };
    // The clinical limit.
    const double leftOver
        = kLargeCylinder * std::sin(kLargeCylinderAxisTolerance * std::numbers::pi / 180.0);
    double clinical = kLargeCylinderAxisTolerance;
    if (c <= leftOver)
        clinical = 90;
    else if (c < kLargeCylinder - kPowerGuard)
        clinical = std::floor(degrees(std::asin(leftOver / c)));
    // The step limit.
    const double step = kPowerTolerance / (2 * c);
    const double stepLimit = step >= 1 ? 90.0 : degrees(std::asin(step));
    return std::min(clinical, stepLimit);
}

Verdict judge(const optics::Refraction& eye, const optics::Refraction& lens)
{
    Verdict v;
    v.eye = minusCylinder(eye);
    v.lens = minusCylinder(lens);
    v.residual = optics::anyAxisResidual(v.eye, v.lens);
    v.blurStrength = vision::blurStrength(v.residual);
    v.sphereError = v.lens.sphere - v.eye.sphere;
    v.cylinderError = v.lens.cylinder - v.eye.cylinder;
    v.sphereWithin = std::fabs(v.sphereError) <= kPowerTolerance + kPowerGuard;
    v.cylinderWithin = std::fabs(v.cylinderError) <= kPowerTolerance + kPowerGuard;
    v.axisJudged = hasCylinder(v.eye) && hasCylinder(v.lens);
    if (v.axisJudged) {
        v.axisError = axisDifference(v.eye.axis, v.lens.axis);
        v.axisLimit = axisTolerance(v.eye.cylinder);
        v.axisWithin = v.axisError <= v.axisLimit + kPowerGuard;
    }
    v.pass = v.sphereWithin && v.cylinderWithin && v.axisWithin;
    return v;
}

} // namespace practice
