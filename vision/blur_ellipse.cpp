#include "blur_ellipse.h"

#include <cmath>
#include <numbers>

namespace vision {

PrincipalMeridians principalMeridians(const optics::Refraction& refraction)
{
    return { static_cast<double>(refraction.axis), refraction.sphere,
        refraction.sphere + refraction.cylinder };
}

double patientViewAngle(double taboDegrees) { return 180.0 - taboDegrees; }

BlurEllipse blurEllipse(const PrincipalMeridians& meridians, double pupilMm)
{
    const double pupil = pupilMm / 1000.0;
    return { pupil * std::fabs(meridians.power) * kArcminPerRadian,
        pupil * std::fabs(meridians.crossPower) * kArcminPerRadian,
        patientViewAngle(meridians.angle) };
}

PixelEllipse toPixels(const BlurEllipse& ellipse, AngularScale scale)
{
    return { ellipse.width / 2.0 / scale.arcminPerPixel,
        ellipse.crossWidth / 2.0 / scale.arcminPerPixel, ellipse.angle * std::numbers::pi / 180.0 };
}

double PixelEllipse::halfExtentX() const
{
    return std::hypot(semiAxis * std::cos(angle), crossSemiAxis * std::sin(angle));
}

double PixelEllipse::halfExtentY() const
{
    return std::hypot(semiAxis * std::sin(angle), crossSemiAxis * std::cos(angle));
}

} // namespace vision
