#pragma once

#include "power_vector.h"
#include "refraction.h"

#include <array>

namespace practice {

// The least difference in blur the patient tells apart, in dioptres: of blur strength
// B = √(M² + J0² + J45²) between two lenses, and of the blur across two lines of the clock
// dial. Two views whose blur differs by less look the same; a difference of exactly this much
// is seen.
//
// Measured in the laboratory, the least perceptible change in the blur of an already blurred
// Landolt-ring target is 0.05 to 0.07 D whatever the blur it starts from, and the first blur
// of a sharp one is noticed at 0.10 to 0.18 D ("Effect of defocus on blur thresholds and on
// thresholds of perceived change in blur: comparison of source and observer methods",
// Optometry and Vision Science 66(8), 1989, 545–553). A patient asked "which is clearer?" in
// the consulting room, with no second look and letters instead of a threshold task, answers
// coarser than that: 0.10 D, the lower end of first noticed blur and about one and a half
// times the laboratory's change threshold, yet well under the 0.25 D of a step of the lens
// controls, so that a step of sphere away from a corrected eye (B from 0 to 0.25 D) is always
// seen. The same figure lets the cross-cylinder tell an axis 5° off on a 0.75 D cylinder (the
// pass rule's least case), which changes B between the flips by 0.13 D at the best sphere.
inline constexpr double kJustNoticeableBlur = 0.10;

// The line of the Landolt chart the patient can read: the finest of vision's decimal rows
// (0.1 ... 1.5) at or below the acuity estimate, or none when the estimate is under 0.1.
struct ChartAnswer {
    bool readsALine = false;
    double decimal = 0.0;

    friend bool operator==(const ChartAnswer&, const ChartAnswer&) = default;
};

// How the clock dial's lines look: all the same, one line darkest, or two neighbouring lines
// equally darkest. A line is named by its hour 1 ... 6 and runs from that hour to the hour six
// later: 1 is the 1–7 line, 6 the 12–6 line. Two lines are `hour` and the next clockwise,
// hour % 6 + 1 (6 and 1 are the 12–6 and 1–7 lines).
enum class DialLook { AllTheSame, OneLine, TwoLines };

struct DialAnswer {
    DialLook look = DialLook::AllTheSame;
    int hour = 0;

    friend bool operator==(const DialAnswer&, const DialAnswer&) = default;
};

// The Jackson cross-cylinder: ±0.25 D or ±0.50 D, that is a sphere of +p with a cylinder of
// −2p at its minus axis (the red marks), M = 0.
enum class CrossCylinder { Quarter, Half };

// p, dioptres: 0.25 or 0.50.
double crossCylinderPower(CrossCylinder crossCylinder);

// What the cross-cylinder is held to check. Power: its axes along the lens's cylinder axis and
// across it. Axis: its axes at 45° to the lens's axis, the handle along it.
enum class CrossCylinderCheck { Power, Axis };

// The two flips, presented first and second. For the power check flip 1 puts the minus axis on
// the lens's axis (it adds minus cylinder there), flip 2 the plus axis (it takes minus cylinder
// away). For the axis check flip 1 puts the minus axis at the lens's axis + 45°, flip 2 at
// − 45° (TABO, counter-clockwise as the examiner looks at the patient). A clinician follows
// the minus axis of the clearer flip: more minus cylinder for 1 in the power check, less for 2;
// the lens's axis turned up for 1 in the axis check, down for 2.
enum class Flip { One, Two };

// The cross-cylinder's minus axis in a flip, a whole degree 1 ... 180, for a lens whose axis is
// 1 ... 180 (its cylinder in minus form).
int flipMinusAxis(const optics::Refraction& lens, CrossCylinderCheck check, Flip flip);

// Which flip the patient finds clearer, or the same when the blur strengths of the two
// residuals differ by less than kJustNoticeableBlur.
enum class FlipAnswer { One, Two, Same };

// How the chart changes when +0.25 D is added to the lens's sphere (the fogging check).
enum class Change { Better, Worse, Same };

// The blur of the residual across the clock dial's line `hour` (1 ... 6) as the patient sees
// it, in dioptres: the extent of the blur ellipse across the line, |F·n| for the residual's
// power matrix F = [[M + J0, J45], [J45, M − J0]] and the unit normal n of the line in the
// examiner's frame, where the line seen at angle φ lies at 180° − φ (vision::patientViewAngle).
// Times the pupil it is the blur's width across the line in radians; the least is the darkest.
double dialLineBlur(const optics::PowerVector& residual, int hour);

// The answer for the blurs across the six lines (dialLineBlur of hours 1 ... 6): the lines that
// look no lighter than the darkest are those within kJustNoticeableBlur of its blur. They are
// neighbours round the dial, since the blur across a line varies with twice its angle as a
// cosine does; all six look the same, an odd number is told by its middle line, an even number
// by its middle two. The fogged eye's darkest lines are thus centred on the line through hour
// A / 30 of its minus cylinder at axis A, the rule of 30.
DialAnswer dialAnswer(const std::array<double, 6>& lineBlur);

// A simulated patient with a hidden eye (sphere and minus cylinder in dioptres, axis a whole
// degree 1 ... 180), answering for what they see through a lens of the trial frame: each answer
// comes from the residual eye − lens (optics::anyAxisResidual, thin lenses in contact). The
// patient does not accommodate, so that blur from too much minus and too much plus looks alike.
// The eye is kept private: whoever asks learns only the answers.
class Patient {
public:
    explicit Patient(const optics::Refraction& eye);

    // The chart through the lens, with a pupil of `pupilMm` millimetres
    // (vision::estimateAcuity).
    ChartAnswer readChart(const optics::Refraction& lens, double pupilMm) const;

    // The clock dial through the lens. Which lines look darkest depends on the shape of the
    // blur, not on its size, so the pupil does not enter; nor does it in the comparisons below,
    // which are made in dioptres as the thresholds were measured.
    DialAnswer lookAtDial(const optics::Refraction& lens) const;

    // The lens with the cross-cylinder held before it in its two flips.
    FlipAnswer compareFlips(const optics::Refraction& lens, CrossCylinderCheck check,
        CrossCylinder crossCylinder) const;

    // The lens, then the lens with +0.25 D more sphere: better, worse or the same.
    Change fogCheck(const optics::Refraction& lens) const;

private:
    optics::PowerVector residual(const optics::Refraction& lens) const;

    optics::Refraction m_eye;
};

} // namespace practice
