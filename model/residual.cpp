#include "residual.h"

#include "power_vector.h"

namespace optics {

Refraction residualRefraction(double eyeSphere, double eyeCylinder, int eyeAxis, double lensSphere,
    double lensCylinder, int lensAxis)
{
    if (eyeAxis == lensAxis)
        return { eyeSphere - lensSphere, eyeCylinder - lensCylinder, eyeAxis };
    // Crossed axes: the lens s / c is the same lens as (s + c) / -c at the eye's axis.
    return { (eyeSphere - lensSphere) - lensCylinder, eyeCylinder + lensCylinder, eyeAxis };
}

std::string refractionText(const Refraction& r, Language language)
{
    const Notation& n = notationOf(language);
    // The sign of sphere and cylinder each its own: "+" before a positive value, a minus from
    // the number itself, nothing before zero.
    std::string text(n.sphere);
    text += signedDioptres(r.sphere) + std::string(n.dioptre) + " ";
    text += std::string(n.cylinder) + signedDioptres(r.cylinder) + std::string(n.dioptre) + " ";
    return text += std::string(n.axis) + std::to_string(r.axis) + std::string(n.degree);
}

std::string residualMessage(const Refraction& r, Language language)
{
    const Notation& n = notationOf(language);
    return std::string(n.residualBefore) + refractionText(r, language)
        + std::string(n.residualAfter);
}

std::string residualDetails(const Refraction& r, Language language)
{
    const Notation& n = notationOf(language);
    std::string text(n.sphericalEquivalent);
    text += signedDioptres(sphericalEquivalent(r)) + std::string(n.dioptre);
    text += std::string(n.detailsSeparator) + std::string(n.plusCylinderForm);
    return text += refractionText(transposed(r), language);
}

} // namespace optics
