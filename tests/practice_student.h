#pragma once

#include "patient.h"
#include "patient_generator.h"
#include "refraction.h"

// A student who refracts a simulated patient in the textbook order, knowing nothing of the
// eye but the patient's answers, and turning only the lens panel's controls: sphere and
// cylinder in 0.25 D steps within their ranges, the axis 90 or 180, or 1 ... 180 in 1° steps.
//   1. Fog: add plus while the fogging check does not say worse.
//   2. Reduce the fog to the best sphere: take plus off a quarter at a time while the chart
//      reads a finer line, or the same line and the fogging check from there says the step
//      helped (the quarter more plus is worse); keep the most plus that read best.
//   3. Fog again by +0.50 and look at the clock dial: all the same, no cylinder; otherwise the
//      axis by the rule of 30 from the middle of the darkest lines (30 × the hour, +15 between
//      two lines; in the 90/180 mode the nearer of 90 and 180).
//   4. Add minus cylinder at that axis, a quarter at a time, until the lines look the same;
//      when the darkest lines move 60° or more from the lens's axis the last step was one too
//      many and is taken back. The sphere keeps the spherical equivalent: +0.25 for every
//      −0.50 of cylinder.
//   5. Reduce the fog again to the best sphere as in 2.
//   6. With the cross-cylinder, refine the axis (any-axis mode: turn toward the clearer flip's
//      minus axis, halving the step at every reversal, down to 1°), find the best sphere again
//      as in 2, and refine the power (a quarter more minus cylinder while flip 1 is clearer,
//      less while flip 2 is; at a reversal the lesser cylinder), keeping the spherical
//      equivalent; once more if anything changed.
//   7. Check the sphere: maximum plus by the fogging check, +0.25 while it does not say worse,
//      or, if the first +0.25 is worse, minus while each step helps.
// Whoever answers the student's questions for a lens of the trial frame: a Patient itself, or a
// window's practice round, where the lens is first dialled on the lens panel.
class Examinee {
public:
    virtual ~Examinee() = default;
    virtual practice::ChartAnswer readChart(const optics::Refraction& lens, double pupilMm) = 0;
    virtual practice::DialAnswer lookAtDial(const optics::Refraction& lens) = 0;
    virtual practice::FlipAnswer compareFlips(const optics::Refraction& lens,
        practice::CrossCylinderCheck check, practice::CrossCylinder crossCylinder)
        = 0;
    virtual practice::Change fogCheck(const optics::Refraction& lens) = 0;
};

struct StudentResult {
    optics::Refraction lens;
    int questions = 0;
};

StudentResult refract(Examinee& examinee, practice::AxisChoice axes,
    practice::CrossCylinder crossCylinder, double pupilMm);
StudentResult refract(const practice::Patient& patient, practice::AxisChoice axes,
    practice::CrossCylinder crossCylinder, double pupilMm);
