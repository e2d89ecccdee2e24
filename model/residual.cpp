#include "residual.h"

namespace optics {

Refraction residualRefraction(double eyeSphere, double eyeCylinder, int eyeAxis, double lensSphere,
    double lensCylinder, int lensAxis)
{
    if (eyeAxis == lensAxis)
        return { eyeSphere - lensSphere, eyeCylinder - lensCylinder, eyeAxis };
    // Crossed axes: the lens s / c is the same lens as (s + c) / -c at the eye's axis.
    return { (eyeSphere - lensSphere) - lensCylinder, eyeCylinder + lensCylinder, eyeAxis };
}

std::string residualMessage(const Refraction& r)
{
    std::string text = "残余度数は　";
    text += r.sphere > 0 ? "Ｓ+" : "Ｓ";
    text += formatDioptres(r.sphere);
    text += r.cylinder > 0 ? "Ｄ Ｃ+" : "Ｄ Ｃ";
    text += formatDioptres(r.cylinder);
    text += "Ｄ Ａ";
    text += std::to_string(r.axis);
    text += "゜です";
    return text;
}

} // namespace optics
