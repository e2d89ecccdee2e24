#pragma once

#include "patient.h"
#include "patient_generator.h"
#include "record.h"
#include "verdict.h"

#include <array>
#include <cstdint>
#include <optional>

namespace practice {

// The cross-cylinder put to the student: the check and the cross-cylinder, and the two flips as
// the trial frame holds them in front of the lens, each a sphere of +p and a cylinder of −2p
// (dioptres) at its minus axis (degrees, TABO).
struct PresentedFlips {
    CrossCylinderCheck check = CrossCylinderCheck::Power;
    CrossCylinder crossCylinder = CrossCylinder::Quarter;
    std::array<int, 2> minusAxes {};
    std::array<optics::Refraction, 2> flips {};
};

// A practice session without the window: the options and the seed, the sequence of hidden eyes,
// the patient of the round running, the questions asked and their answers, the cross-cylinder
// put to the student and judged, the ending and the verdict, and the record of every patient.
//
// Each question is asked about the lens in the trial frame as the caller passes it (none while
// the lens panel is closed), and the record keeps it with the answer. The rounds come one after
// another from one sequence: its seed, chosen or fresh, and the options; choosing either starts
// a new sequence at its first patient. The hidden eye is in the record only once its round has
// ended.
class Round {
public:
    const PracticeOptions& options() const { return m_options; }
    // False, with nothing changed, for options validOptions refuses, and while a round runs.
    bool setOptions(const PracticeOptions& options);
    // The seed of the sequence to come; without one, a round draws a fresh seed. False, with
    // nothing changed, while a round runs.
    bool setSeed(std::uint64_t seed);
    // The seed chosen for the sequence to come, if any.
    std::optional<std::uint64_t> chosenSeed() const { return m_chosenSeed; }
    // The seed of the sequence in use, once a round has started.
    std::optional<std::uint64_t> seed() const { return m_seed; }
    // The number of the patient in the sequence (from 1), 0 before the first.
    int patientNumber() const { return m_patientNumber; }

    bool isRunning() const { return m_patient.has_value(); }
    // The sequence's next patient: its hidden eye, for the caller to dial and hide; nothing while
    // a round runs. The record keeps the patients before.
    std::optional<optics::Refraction> start();

    // The patient's answers about the lens, each written to the record: nothing without a round.
    std::optional<ChartAnswer> askChart(
        const std::optional<optics::Refraction>& lens, double pupilMm);
    std::optional<DialAnswer> askDial(const std::optional<optics::Refraction>& lens);
    std::optional<FlipAnswer> askFlips(const std::optional<optics::Refraction>& lens,
        CrossCylinderCheck check, CrossCylinder crossCylinder);
    std::optional<Change> askFog(const std::optional<optics::Refraction>& lens);

    // The cross-cylinder put to the student first, until judge gives the student's judgement and
    // the patient answers, which the record keeps with it. False without a round.
    bool present(CrossCylinderCheck check, CrossCylinder crossCylinder);
    bool isJudging() const { return m_presented.has_value(); }
    // The flips put to the student, at their axes for the lens: nothing while none are put.
    std::optional<PresentedFlips> presented(const std::optional<optics::Refraction>& lens) const;
    std::optional<FlipAnswer> judge(
        FlipAnswer judged, const std::optional<optics::Refraction>& lens);

    // Ends the round, done (with the verdict) or given up, the lens as it stands judged either
    // way and written to the record with the eye; nothing without a round, or for Running.
    std::optional<Verdict> end(Ending how, const std::optional<optics::Refraction>& lens);

    // Every patient of the session so far.
    const Record& record() const { return m_record; }

private:
    void write(Question question, const std::optional<optics::Refraction>& lens,
        const Answer& answer, CrossCylinder crossCylinder = CrossCylinder::Quarter,
        std::optional<FlipAnswer> judged = std::nullopt);

    struct Put {
        CrossCylinderCheck check;
        CrossCylinder crossCylinder;
    };

    PracticeOptions m_options;
    std::optional<std::uint64_t> m_chosenSeed;
    std::optional<std::uint64_t> m_seed;
    std::optional<PatientGenerator> m_generator;
    int m_patientNumber = 0;
    std::optional<optics::Refraction> m_eye;
    std::optional<Patient> m_patient;
    std::optional<Put> m_presented;
    Record m_record;
};

} // namespace practice
