#pragma once

#include "power_vector.h"
#include "refraction.h"

namespace vision {

// The blur strength B = √(M² + J0² + J45²), dioptres, of a refraction or of its power vector.
double blurStrength(const optics::Refraction& refraction);
double blurStrength(const optics::PowerVector& p);

// An estimate of the visual acuity an eye reaches through its blur: the minimum angle of
// resolution in minutes of arc, and the same as decimal acuity (1 / MAR) and as logMAR.
struct AcuityEstimate {
    double marArcmin = 1.0;
    double decimal = 1.0;
    double logMar = 0.0;
};

// The estimate for blur strength B (dioptres) through a pupil of `pupilMm` millimetres.
AcuityEstimate estimateAcuity(double blurStrength, double pupilMm);
AcuityEstimate estimateAcuity(const optics::Refraction& refraction, double pupilMm);

// The rule's constant: minutes of arc of MAR per millimetre of pupil and dioptre of blur
// strength, once the blur dominates.
inline constexpr double kMarPerPupilDioptre = 0.644;

} // namespace vision
