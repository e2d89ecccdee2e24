/*
 * Simulates a student refracting through the Examinee interface. Student keeps the trial lens as
 * integer quarter dioptres plus an axis in degrees, and run calls the steps in a fixed order. Each
 * step starts from the lens the previous one left. Every question goes through chart, dial, flips
 * or fogCheck, each of which counts it toward the returned total. PatientExaminee forwards each
 * question unchanged to a Patient, which lets the second refract overload take a patient directly.
 */
#include "practice_student.h"

#include <algorithm>
#include <cstdlib>

using namespace practice;

namespace {

// The lens panel: sphere and cylinder counted in quarter dioptres.
constexpr int kLeastSphere = -20;
// In these quarter units the sphere runs from −5.00 to +5.00 D and the cylinder from 0 to −5.00 D.
constexpr int kMostSphere = 20;
constexpr int kMostMinusCylinder = -20;

// Maps any integer to 1 … 180, with 180 in place of 0: 0 → 180, 181 → 1, −15 → 165.
int wrapped(int axis) { return ((axis - 1) % 180 + 180) % 180 + 1; }

int axisDistance(int a, int b)
{
    // Axes lie on a 180° circle: for 170 and 10, d is 160 and the distance is 20.
    const int d = std::abs(a - b) % 180;
    return d > 90 ? 180 - d : d;
}

class Student {
public:
    Student(Examinee& patient, AxisChoice axes, CrossCylinder crossCylinder, double pupilMm)
        : m_patient(patient)
        , m_axes(axes)
        , m_crossCylinder(crossCylinder)
        , m_pupilMm(pupilMm)
    {
    }

    StudentResult run()
    {
        fog();
        bestSphere();
        // Two quarters, +0.50 D, of fog are added before the dial is read.
        setSphere(m_sphere + 2);
        const DialAnswer first = dial();
        if (first.look != DialLook::AllTheSame) {
            // Without an astigmatic answer the cylinder stays 0 and the axis stays 180.
            m_axis = dialAxis(first);
            addCylinderUntilTheLinesLookTheSame();
        }
        bestSphere();
        if (m_cylinder != 0)
            refineWithTheCrossCylinder();
        checkSphere();
        return { lens(), m_questions };
    }

private:
    // Quarters are divided by 4.0 to give dioptres.
    optics::Refraction lens() const { return { m_sphere / 4.0, m_cylinder / 4.0, m_axis }; }

    void setSphere(int quarters) { m_sphere = std::clamp(quarters, kLeastSphere, kMostSphere); }

    // The cylinder, with the sphere that keeps the spherical equivalent: a quarter of sphere
    // for every half dioptre of cylinder added since the dial was first read.
    bool setCylinder(int quarters)
    {
        // Plus cylinder or more than −5.00 D is refused with nothing changed. Callers use false to
        // stop stepping.
        if (quarters > 0 || quarters < kMostMinusCylinder)
            return false;
        // Integer halves that truncate toward zero make every second quarter of cylinder move the
        // sphere. From 0 to −1, both halves are 0 and the sphere stays. From −1 to −2, the half
        // goes 0 → 1 and the sphere gains a quarter; stepping back takes it off again. Clamping
        // the sphere can break the equivalence at its limits.
        const int before = -m_cylinder / 2;
        m_cylinder = quarters;
        setSphere(m_sphere + (-m_cylinder / 2 - before));
        return true;
    }

    ChartAnswer chart()
    {
        ++m_questions;
        return m_patient.readChart(lens(), m_pupilMm);
    }

    DialAnswer dial()
    {
        ++m_questions;
        return m_patient.lookAtDial(lens());
    }

    FlipAnswer flips(CrossCylinderCheck check)
    {
        ++m_questions;
        return m_patient.compareFlips(lens(), check, m_crossCylinder);
    }

    Change fogCheck()
    {
        ++m_questions;
        return m_patient.fogCheck(lens());
    }

    // An unreadable chart scores 0, so any line that is read beats it.
    static double row(const ChartAnswer& a) { return a.readsALine ? a.decimal : 0.0; }

    // The rule of 30 from the middle of the darkest lines.
    int dialAxis(const DialAnswer& a) const
    {
        // Hour 3 with two lines gives 105; hour 6 gives 180; hour 0 wraps to 180.
        const int axis = wrapped(30 * a.hour + (a.look == DialLook::TwoLines ? 15 : 0));
        return m_axes == AxisChoice::NinetyOrOneEighty ? optics::nearerOf90And180(axis) : axis;
    }

    void fog()
    {
        // Stops at +5.00 D, or at the first Worse, without adding that quarter.
        while (m_sphere < kMostSphere && fogCheck() != Change::Worse)
            ++m_sphere;
    }

    void bestSphere()
    {
        double best = row(chart());
        int bestSphere = m_sphere;
        // A quarter less plus is kept when it reads a finer line, or the same line while the fog
        // check there says Worse. A coarser line, or the same line with another answer, ends the
        // search, as does the minus limit.
        while (m_sphere > kLeastSphere) {
            --m_sphere;
            const double seen = row(chart());
            if (seen < best)
                break;
            if (seen > best) {
                best = seen;
                bestSphere = m_sphere;
                continue;
            }
            // The same line: whether this quarter less plus was clearer than the last, which is
            // the fogging check from here.
            if (fogCheck() != Change::Worse)
                break;
            bestSphere = m_sphere;
        }
        // The last kept sphere is restored, undoing the trial step that ended the search.
        m_sphere = bestSphere;
    }

    void addCylinderUntilTheLinesLookTheSame()
    {
        // At −5.00 D setCylinder refuses, which ends the loop with the full cylinder in place.
        while (setCylinder(m_cylinder - 1)) {
            const DialAnswer a = dial();
            if (a.look == DialLook::AllTheSame)
                return;
            // With the axis at 90 and the darkest lines now at 180, the distance is 90. That step
            // is undone, and setCylinder restores the sphere too.
            if (axisDistance(dialAxis(a), m_axis) >= 60) {
                setCylinder(m_cylinder + 1);
                return;
            }
        }
    }

    void refineWithTheCrossCylinder()
    {
        // Runs at most two rounds, fewer when a round leaves the lens as it was.
        for (int round = 0; round < 2; ++round) {
            const optics::Refraction before = lens();
            if (m_axes == AxisChoice::Any) {
                refineAxis();
                bestSphere();
            }
            refinePower();
            if (lens() == before)
                return;
        }
    }

    void refineAxis()
    {
        const int c = -m_cylinder;
        // The starting step is 10° up to −0.50 D of cylinder, 8° up to −1.00 D, and 5° beyond.
        int step = c <= 2 ? 10 : c <= 4 ? 8 : 5;
        FlipAnswer a = flips(CrossCylinderCheck::Axis);
        for (int turns = 0; a != FlipAnswer::Same && turns < 60; ++turns) {
            const int direction = a == FlipAnswer::One ? 1 : -1;
            m_axis = wrapped(m_axis + direction * step);
            const FlipAnswer next = flips(CrossCylinderCheck::Axis);
            // Each change of answer halves the step, 10 → 5 → 2 → 1; a change at 1° ends the
            // search. An answer of Same ends the loop instead.
            if (next != FlipAnswer::Same && next != a) {
                if (step == 1)
                    return;
                step = std::max(1, step / 2);
            }
            a = next;
        }
    }

    void refinePower()
    {
        FlipAnswer a = flips(CrossCylinderCheck::Power);
        FlipAnswer previous = FlipAnswer::Same;
        for (int steps = 0; a != FlipAnswer::Same && steps < 40; ++steps) {
            // After One then Two, the last step added a quarter of minus, which is taken back.
            // After Two then One, the last step removed it, so the current lens already has the
            // lesser cylinder.
            if (previous != FlipAnswer::Same && a != previous) {
                // A reversal: keep the lesser cylinder of the two.
                if (a == FlipAnswer::Two)
                    setCylinder(m_cylinder + 1);
                return;
            }
            // Reaching either cylinder limit ends the power refinement.
            if (!setCylinder(m_cylinder + (a == FlipAnswer::One ? -1 : 1)))
                return;
            previous = a;
            a = flips(CrossCylinderCheck::Power);
        }
    }

    void checkSphere()
    {
        // The first check says whether to climb in plus or descend in minus.
        if (fogCheck() != Change::Worse) {
            while (m_sphere < kMostSphere) {
                ++m_sphere;
                if (fogCheck() == Change::Worse)
                    return;
            }
            return;
        }
        // Goes down while the check at each new sphere says Worse, and on the first other answer
        // steps back up a quarter.
        while (m_sphere > kLeastSphere) {
            --m_sphere;
            if (fogCheck() != Change::Worse) {
                ++m_sphere;
                return;
            }
        }
    }

    // Held by reference: the examinee must outlive the Student, which refract keeps only for the
    // call.
    Examinee& m_patient;
    AxisChoice m_axes;
    CrossCylinder m_crossCylinder;
    double m_pupilMm;
    int m_sphere = 0;
    int m_cylinder = 0;
    int m_axis = 180;
    int m_questions = 0;
};

// The patient answering for itself.
class PatientExaminee : public Examinee {
public:
    explicit PatientExaminee(const Patient& patient)
        : m_patient(patient)
    {
    }

    ChartAnswer readChart(const optics::Refraction& lens, double pupilMm) override
    {
        return m_patient.readChart(lens, pupilMm);
    }
    DialAnswer lookAtDial(const optics::Refraction& lens) override
    {
        return m_patient.lookAtDial(lens);
    }
    FlipAnswer compareFlips(const optics::Refraction& lens, CrossCylinderCheck check,
        CrossCylinder crossCylinder) override
    {
        return m_patient.compareFlips(lens, check, crossCylinder);
    }
    Change fogCheck(const optics::Refraction& lens) override { return m_patient.fogCheck(lens); }

private:
    // The patient is held by reference and must outlive this adapter, which lives only inside
    // refract.
    const Patient& m_patient;
};

} // namespace

StudentResult refract(
    Examinee& examinee, AxisChoice axes, CrossCylinder crossCylinder, double pupilMm)
{
    return Student(examinee, axes, crossCylinder, pupilMm).run();
}

StudentResult refract(
    const Patient& patient, AxisChoice axes, CrossCylinder crossCylinder, double pupilMm)
{
    PatientExaminee examinee(patient);
    return refract(examinee, axes, crossCylinder, pupilMm);
}
