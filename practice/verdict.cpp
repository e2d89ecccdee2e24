#include "verdict.h"

#include "acuity.h"
#include "power_vector.h"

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

int axisTolerance(double eyeCylinder)
{
    const double c = std::fabs(eyeCylinder);
    if (c >= kLargeCylinder - kPowerGuard)
        return kLargeCylinderAxisTolerance;
    const double leftOver
        = kLargeCylinder * std::sin(kLargeCylinderAxisTolerance * std::numbers::pi / 180.0);
    if (c <= leftOver)
        return 90;
    return static_cast<int>(std::floor(std::asin(leftOver / c) * 180.0 / std::numbers::pi));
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
        v.axisWithin = v.axisError <= v.axisLimit;
    }
    v.pass = v.sphereWithin && v.cylinderWithin && v.axisWithin;
    return v;
}

} // namespace practice
