#pragma once

#include "refraction.h"

namespace practice {

// The rule of a pass (合格), comparing the student's lens with the hidden eye, both in
// minus-cylinder form (a plus cylinder is transposed first):
// - the spheres differ by at most kPowerTolerance, 0.25 D, one step of the controls;
// - the cylinders differ by at most kPowerTolerance;
// - the axes differ by at most axisTolerance(eye's cylinder) degrees, the difference taken
//   round the half turn (179 and 2 are 3° apart). The axis is judged only where both the eye
//   and the lens have a cylinder: a lens without one has its cylinder judged by the second
//   rule, and an eye without one has no axis to miss.
// Steps of 0.25 D are exact in binary, so the powers' limits are exact; only floating residue
// beyond them is let through.
inline constexpr double kPowerTolerance = 0.25;

// The axis rule, degrees: the smaller of two limits, each from the crossed cylinder 2|C|·sin θ
// that the eye's cylinder C, turned by θ, leaves behind.
// - The clinical limit: 5° for a cylinder of 0.75 D or more; a smaller cylinder may be turned as
//   far as leaves no more than 5° leaves at 0.75 D (0.13 D), θ = asin(0.75·sin 5° / |C|) in
//   whole degrees down: 7° at 0.50 D and 15° at 0.25 D. So a tiny cylinder's axis counts as much
//   as it matters to the eye, and a 0.25 D cylinder set at right angles (which leaves 0.50 D)
//   fails.
// - The step limit: no more crossed cylinder than one step of the controls, kPowerTolerance,
//   θ = asin(0.25 / (2|C|)): 4.8° at 1.50 D, 2.2° at 3.25 D, 1.4° at 5.00 D. Above about 1.44 D
//   this is the smaller: 5° on a 5.00 D cylinder leaves +0.44 / −0.87 (blur strength 0.44 D),
//   as blurred as a 0.50 D sphere error, which fails, so the axis must not pass it either.
// An axis error is a whole number of degrees, within the limit where it is no more than it.
inline constexpr double kLargeCylinder = 0.75;
inline constexpr int kLargeCylinderAxisTolerance = 5;
double axisTolerance(double eyeCylinder);

// What "done" shows: the hidden eye and the student's lens in minus-cylinder form, the
// residual (optics::anyAxisResidual, minus-cylinder form) and its blur strength in dioptres,
// each rule's difference and whether it holds, and the pass.
struct Verdict {
    optics::Refraction eye;
    optics::Refraction lens;
    optics::Refraction residual;
    double blurStrength = 0.0;

    // Lens − eye, dioptres.
    double sphereError = 0.0;
    double cylinderError = 0.0;
    bool sphereWithin = true;
    bool cylinderWithin = true;

    // The lens's axis from the eye's, degrees 0 ... 90, and the rule's limit; both 0 where the
    // axis is not judged.
    bool axisJudged = false;
    int axisError = 0;
    double axisLimit = 0.0;
    bool axisWithin = true;

    bool pass = false;
};

Verdict judge(const optics::Refraction& eye, const optics::Refraction& lens);

} // namespace practice
