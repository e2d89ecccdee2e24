/*
 * Runs a practice session one patient at a time. setOptions and setSeed are accepted only between
 * patients and drop the generator, so the next start begins a new sequence; otherwise successive
 * starts continue the same sequence and number its patients. start draws the eye, creates the
 * Patient and appends a PatientRecord. Each ask method, and judge, records its question and answer
 * on that last record. present and judge split the flips in two, so the student judges the
 * pictures before the patient answers. end gives the verdict and clears the patient, while the
 * record of earlier patients is kept.
 */
#include "round.h"

#include "random_sequence.h"

#include <utility>

namespace practice {

namespace {

    // The trial frame empty: no lens while the lens panel is closed.
    constexpr optics::Refraction kNoLens { 0, 0, 180 };

    // With the lens panel closed, the patient answers as if through a plano lens.
    optics::Refraction orNone(const std::optional<optics::Refraction>& lens)
    {
        return lens.value_or(kNoLens);
    }

    Question flipsQuestion(CrossCylinderCheck check)
    {
        return check == CrossCylinderCheck::Power ? Question::PowerFlips : Question::AxisFlips;
    }

} // namespace

bool Round::setOptions(const PracticeOptions& options)
{
    // New options cannot change the patient in progress and apply from the next new sequence.
    if (isRunning() || !validOptions(options))
        return false;
    m_options = options;
    m_generator.reset();
    return true;
}

bool Round::setSeed(std::uint64_t seed)
{
    if (isRunning())
        return false;
    // The chosen seed is used once, by the next new sequence; a sequence begun after it has been
    // used gets a fresh seed.
    m_chosenSeed = seed;
    m_generator.reset();
    return true;
}

std::optional<optics::Refraction> Round::start()
{
    if (isRunning())
        return std::nullopt;
    if (!m_generator) {
        // A new sequence: the seed chosen, once, or a fresh one.
        m_seed = m_chosenSeed.value_or(freshSeed());
        m_chosenSeed.reset();
        m_generator.emplace(*m_seed, m_options);
        // Patient numbers start again at 1 with each new sequence.
        m_patientNumber = 0;
    }
    const optics::Refraction eye = m_generator->next();
    ++m_patientNumber;
    m_eye = eye;
    m_patient.emplace(eye);
    PatientRecord patient;
    patient.seed = *m_seed;
    patient.number = m_patientNumber;
    m_record.push_back(std::move(patient));
    return eye;
}

void Round::write(Question question, const std::optional<optics::Refraction>& lens,
    const Answer& answer, CrossCylinder crossCylinder, std::optional<FlipAnswer> judged)
{
    Exchange exchange;
    exchange.question = question;
    exchange.lens = lens;
    exchange.crossCylinder = crossCylinder;
    exchange.answer = answer;
    exchange.judged = judged;
    // Expects a record to exist; every caller checks m_patient, which start sets only after it has
    // pushed one.
    m_record.back().exchanges.push_back(std::move(exchange));
}

std::optional<ChartAnswer> Round::askChart(
    const std::optional<optics::Refraction>& lens, double pupilMm)
{
    if (!m_patient)
        return std::nullopt;
    const ChartAnswer answer = m_patient->readChart(orNone(lens), pupilMm);
    write(Question::Chart, lens, answer);
    return answer;
}

std::optional<DialAnswer> Round::askDial(const std::optional<optics::Refraction>& lens)
{
    if (!m_patient)
        return std::nullopt;
    const DialAnswer answer = m_patient->lookAtDial(orNone(lens));
    write(Question::Dial, lens, answer);
    return answer;
}

std::optional<FlipAnswer> Round::askFlips(const std::optional<optics::Refraction>& lens,
    CrossCylinderCheck check, CrossCylinder crossCylinder)
{
    if (!m_patient)
        return std::nullopt;
    const FlipAnswer answer = m_patient->compareFlips(orNone(lens), check, crossCylinder);
    // A flips question asked directly records no judgement by the student.
    write(flipsQuestion(check), lens, answer, crossCylinder);
    return answer;
}

std::optional<Change> Round::askFog(const std::optional<optics::Refraction>& lens)
{
    if (!m_patient)
        return std::nullopt;
    const Change answer = m_patient->fogCheck(orNone(lens));
    write(Question::Fog, lens, answer);
    return answer;
}

bool Round::present(CrossCylinderCheck check, CrossCylinder crossCylinder)
{
    if (!m_patient)
        return false;
    // A newer presentation replaces one not yet judged.
    m_presented = Put { check, crossCylinder };
    return true;
}

// The flips are computed for the lens passed in, so the pictures follow the lens as it changes,
// and nothing is recorded.
std::optional<PresentedFlips> Round::presented(const std::optional<optics::Refraction>& lens) const
{
    if (!m_presented)
        return std::nullopt;
    PresentedFlips shown;
    shown.check = m_presented->check;
    shown.crossCylinder = m_presented->crossCylinder;
    const double p = crossCylinderPower(shown.crossCylinder);
    for (const Flip flip : { Flip::One, Flip::Two }) {
        const std::size_t i = flip == Flip::One ? 0 : 1;
        shown.minusAxes[i] = flipMinusAxis(orNone(lens), shown.check, flip);
        shown.flips[i] = { p, -2 * p, shown.minusAxes[i] };
    }
    return shown;
}

std::optional<FlipAnswer> Round::judge(
    FlipAnswer judged, const std::optional<optics::Refraction>& lens)
{
    if (!m_patient || !m_presented)
        return std::nullopt;
    const Put put = *m_presented;
    // A presentation is judged only once; judging again without a new present returns nothing.
    m_presented.reset();
    const FlipAnswer answer = m_patient->compareFlips(orNone(lens), put.check, put.crossCylinder);
    write(flipsQuestion(put.check), lens, answer, put.crossCylinder, judged);
    return answer;
}

std::optional<Verdict> Round::end(Ending how, const std::optional<optics::Refraction>& lens)
{
    if (!m_patient || how == Ending::Running)
        return std::nullopt;
    // The verdict compares the hidden eye with the lens as the round ends. The generator is kept
    // afterwards, so the next start continues the same sequence.
    const Verdict verdict = practice::judge(*m_eye, orNone(lens));
    m_patient.reset();
    m_eye.reset();
    m_presented.reset();
    m_record.back().ending = how;
    m_record.back().verdict = verdict;
    return verdict;
}

} // namespace practice
