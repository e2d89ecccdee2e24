/*
 * Simulates a patient's answers from the residual power left between a hidden eye and a trial
 * lens. Each Patient method turns the lens into a residual power vector, then either asks vision
 * for acuity or blur or measures the blur across the clock dial's lines. Every comparison between
 * two views passes through noticeable, so the same threshold decides the dial, the flips and the
 * fogging check. The Jackson lens used for the flips is built from crossCylinderPower and
 * flipMinusAxis. A Patient holds only the eye, and all its queries are const.
 */
#include "patient.h"

#include "acuity.h"
#include "blur_ellipse.h"
#include "clock_dial.h"
#include "landolt_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace practice {

namespace {

    // Differences of blur come out of square roots a few units in the last place from their
    // exact value; one of exactly kJustNoticeableBlur counts as seen whichever side it lands.
    constexpr double kTieGuard = 1e-9;

    // The threshold is lowered by kTieGuard so that a difference meant to be exactly 0.10 D still
    // counts as seen when rounding computes it as 0.0999999…
    bool noticeable(double blur, double otherBlur)
    {
        return std::fabs(blur - otherBlur) >= kJustNoticeableBlur - kTieGuard;
    }

    // The trial lens's sphere is turned in quarter dioptres.
    constexpr double kFogStep = 0.25;

    // Wraps any whole degree into 1 … 180: 0 gives 180, 181 gives 1, and −44 gives 136.
    int wrappedAxis(int degrees) { return ((degrees - 1) % 180 + 180) % 180 + 1; }

} // namespace

double crossCylinderPower(CrossCylinder crossCylinder)
{
    return crossCylinder == CrossCylinder::Half ? 0.5 : 0.25;
}

int flipMinusAxis(const optics::Refraction& lens, CrossCylinderCheck check, Flip flip)
{
    if (check == CrossCylinderCheck::Power)
        return flip == Flip::One ? lens.axis : optics::axisAtRightAngles(lens.axis);
    // For the axis check with a lens at axis 180, flip 1 at 225 wraps to 45 and flip 2 lands at
    // 135.
    return wrappedAxis(flip == Flip::One ? lens.axis + 45 : lens.axis - 45);
}

double dialLineBlur(const optics::PowerVector& residual, int hour)
{
    // Only the lines' directions are read from the layout; its size does not change them.
    const vision::ClockDial dial = vision::layoutClockDial(360);
    // The hour must be 1 … 6, the index of the line in the layout.
    const double seen = dial.lines[static_cast<std::size_t>(hour - 1)].angle;
    // The normal n is the direction at right angles to the line as the examiner's frame places it.
    const double across = (vision::patientViewAngle(seen) + 90.0) * std::numbers::pi / 180.0;
    const double nx = std::cos(across);
    const double ny = std::sin(across);
    const optics::PowerVector& r = residual;
    // This is the length of F·n, with F the symmetric power matrix of the residual.
    return std::hypot((r.m + r.j0) * nx + r.j45 * ny, r.j45 * nx + (r.m - r.j0) * ny);
}

DialAnswer dialAnswer(const std::array<double, 6>& lineBlur)
{
    const double darkest = *std::min_element(lineBlur.begin(), lineBlur.end());
    std::array<bool, 6> dark {};
    int count = 0;
    for (std::size_t i = 0; i < dark.size(); ++i) {
        // The darkest line never differs from itself, so at least one line is always dark.
        dark[i] = !noticeable(lineBlur[i], darkest);
        count += dark[i] ? 1 : 0;
    }
    if (count == 6)
        return { DialLook::AllTheSame, 0 };
    // The first dark line clockwise after a light one starts the run of dark lines.
    std::size_t first = 0;
    // Looks for a dark line whose anticlockwise neighbour (first + 5) % 6 is light. Since at least
    // one line is dark and, with count below six, at least one is light, the loop stops within the
    // six lines.
    while (!(dark[first] && !dark[(first + 5) % 6]))
        ++first;
    // With lines at indexes 5, 0 and 1 dark, first is 5 and count is 3, so middle is (5 + 1) % 6 =
    // 0, which reads as OneLine at hour 1. With indexes 2 and 3 dark, middle is 2, which reads as
    // TwoLines at hours 3 and 4.
    const std::size_t middle = (first + static_cast<std::size_t>((count - 1) / 2)) % 6;
    return { count % 2 == 1 ? DialLook::OneLine : DialLook::TwoLines,
        static_cast<int>(middle) + 1 };
}

Patient::Patient(const optics::Refraction& eye)
    : m_eye(eye)
{
}

optics::PowerVector Patient::residual(const optics::Refraction& lens) const
{
    return optics::powerVector(m_eye) - optics::powerVector(lens);
}

ChartAnswer Patient::readChart(const optics::Refraction& lens, double pupilMm) const
{
    const double acuity
        = vision::estimateAcuity(optics::anyAxisResidual(m_eye, lens), pupilMm).decimal;
    const std::optional<double> row = vision::rowRead(acuity);
    // A blur too great for the coarsest row gives the default answer, which reads no line.
    return row ? ChartAnswer { true, *row } : ChartAnswer {};
}

DialAnswer Patient::lookAtDial(const optics::Refraction& lens) const
{
    const optics::PowerVector r = residual(lens);
    std::array<double, 6> blur {};
    for (int hour = 1; hour <= 6; ++hour)
        blur[static_cast<std::size_t>(hour - 1)] = dialLineBlur(r, hour);
    return dialAnswer(blur);
}

FlipAnswer Patient::compareFlips(
    const optics::Refraction& lens, CrossCylinderCheck check, CrossCylinder crossCylinder) const
{
    const optics::PowerVector r = residual(lens);
    const double p = crossCylinderPower(crossCylinder);
    const auto through = [&](Flip flip) {
        // The cross-cylinder acts as one more thin lens, sphere +p with cylinder −2p at the flip's
        // minus axis, so it is subtracted from the residual as the trial lens is.
        const optics::Refraction jackson { p, -2.0 * p, flipMinusAxis(lens, check, flip) };
        return vision::blurStrength(r - optics::powerVector(jackson));
    };
    const double one = through(Flip::One);
    const double two = through(Flip::Two);
    if (!noticeable(one, two))
        return FlipAnswer::Same;
    // The clearer flip is the one leaving less blur.
    return one < two ? FlipAnswer::One : FlipAnswer::Two;
}

Change Patient::fogCheck(const optics::Refraction& lens) const
{
    // For an eye given too much minus, the added +0.25 D lowers the blur, and the answer is
    // Better.
    const optics::Refraction fogged { lens.sphere + kFogStep, lens.cylinder, lens.axis };
    const double before = vision::blurStrength(residual(lens));
    const double after = vision::blurStrength(residual(fogged));
    if (!noticeable(before, after))
        return Change::Same;
    return after < before ? Change::Better : Change::Worse;
}

} // namespace practice
