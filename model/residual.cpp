#include "residual.h"

#include "languages.h"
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
    std::string text;
    text.reserve(64);
    text.append(n.sphere).append(signedDioptres(r.sphere)).append(n.dioptre).append(" ");
    text.append(n.cylinder).append(signedDioptres(r.cylinder)).append(n.dioptre).append(" ");
    return text.append(n.axis).append(std::to_string(r.axis)).append(n.degree);
}

std::string residualMessage(const Refraction& r, Language language)
{
    const Notation& n = notationOf(language);
    std::string text(n.residualBefore);
    return text.append(refractionText(r, language)).append(n.residualAfter);
}

std::string residualDetails(const Refraction& r, Language language)
{
    const Notation& n = notationOf(language);
    std::string text(n.sphericalEquivalent);
    text.append(signedDioptres(sphericalEquivalent(r))).append(n.dioptre);
    text.append(n.detailsSeparator).append(n.plusCylinderForm);
    return text.append(refractionText(transposed(r), language));
}

} // namespace optics
