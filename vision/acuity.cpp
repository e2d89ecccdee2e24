#include "acuity.h"

#include <cmath>

namespace vision {

double blurStrength(const optics::PowerVector& p)
{
    return std::sqrt(p.m * p.m + p.j0 * p.j0 + p.j45 * p.j45);
}

double blurStrength(const optics::Refraction& refraction)
{
    return blurStrength(optics::powerVector(refraction));
}

// The rule: MAR = √(MAR0² + (k p B)²) minutes of arc, with MAR0 = 1′ (decimal 1.0, the chart's
// normal acuity), p the pupil in millimetres, B the blur strength in dioptres and
// k = kMarPerPupilDioptre.
//
// Its form is the unaided-acuity model of R. Blendowske, "Unaided visual acuity and blur: a
// simple model", Optometry and Vision Science 92(6), 2015, e121–e125: MAR ∝ √(1 + b²) in a
// single blur quantity b of the sphero-cylinder (there its dioptric distance, here the blur
// strength B of L. N. Thibos's power vectors). Blendowske leaves the pupil out; following
// G. Smith, "Relation between spherical refractive error and visual acuity", Optometry and
// Vision Science 68(8), 1991, 591–598, whose model makes MAR grow linearly with the product of
// pupil diameter and refractive error, b is taken in proportion to p B, which is in proportion
// to the width of the geometric blur ellipse.
//
// k was fitted by least squares to the loss of acuity with astigmatism published by
// R. Hoshikawa, K. Kamiya, F. Fujimura and N. Shoji, "Prediction of distance visual acuity in
// presbyopic astigmatic subjects", Scientific Reports 11, 6958 (2021): logMAR = 0.017 x² +
// 0.125 x − 0.116 for x dioptres of cylinder with the spherical equivalent corrected
// (B = x / 2), 0.25 to 3 D, taken relative to its value at x = 0 and for a 3 mm pupil, an
// assumption: the paper gives no pupil size. The rule follows that curve within 0.041 logMAR
// (0.02 root mean square), well under one line of a chart. The pupil's part agrees with
// J. Tabernero, C. Schwarz, E. J. Fernández and P. Artal, "Binocular visual simulation of a
// corneal inlay to increase depth of focus", Investigative Ophthalmology & Visual Science 52,
// 2011, 5273–5277, who found the same acuity (J2) at 1 D through a 4 mm pupil and at 2.5 D
// through 1.5 mm: the rule puts those within 0.03 logMAR of each other.
AcuityEstimate estimateAcuity(double strength, double pupilMm)
{
    const double blur = kMarPerPupilDioptre * pupilMm * strength;
    const double mar = std::sqrt(1.0 + blur * blur);
    return { mar, 1.0 / mar, std::log10(mar) };
}

AcuityEstimate estimateAcuity(const optics::Refraction& refraction, double pupilMm)
{
    return estimateAcuity(blurStrength(refraction), pupilMm);
}

} // namespace vision
