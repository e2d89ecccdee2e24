#pragma once

#include "refraction.h"

#include <string>

namespace optics {

// What is left of the eye's error behind a spectacle lens: the eye's refraction less the lens,
// expressed at the eye's own axis. Spheres and cylinders in dioptres, axes 90 or 180 degrees.
// A lens at the crossed axis is first rewritten at the eye's axis (sphere s + c, cylinder -c).
// Nothing is rounded or clamped.
Refraction residualRefraction(double eyeSphere, double eyeCylinder, int eyeAxis, double lensSphere,
    double lensCylinder, int lensAxis);

// A refraction as the residual sentence writes it, UTF-8: "Ｓ-0.50Ｄ Ｃ-1.50Ｄ Ａ180゜", in English
// "S-0.50D C-1.50D A180°"; each sign as signedDioptres writes it, the axis any whole degree.
std::string refractionText(const Refraction& r, Language language = Language::Japanese);

// The sentence under the diagram, UTF-8, e.g. "残余度数は　Ｓ-0.50Ｄ Ｃ-1.50Ｄ Ａ180゜です", in
// English "Residual refraction: S-0.50D C-1.50D A180°". Zero reads "0.00" with neither sign nor
// space, unlike the slider read-outs.
std::string residualMessage(const Refraction& r, Language language = Language::Japanese);

// What the residual sentence's tooltip and accessible description add at any axis, for a
// residual r in minus-cylinder form: its spherical equivalent and its plus-cylinder form, e.g.
// "等価球面度数　-1.50Ｄ、プラス円柱表記　Ｓ-2.00Ｄ Ｃ+1.00Ｄ Ａ120゜", in English
// "Spherical equivalent -1.50D; plus-cylinder form S-2.00D C+1.00D A120°".
std::string residualDetails(const Refraction& r, Language language = Language::Japanese);

} // namespace optics
