// A practice session without the window: the round gives the sequence's eyes in order, asks the
// patient about the lens it is handed and writes each answer with that lens, puts the flips to
// the student before the patient answers, ends with the verdict, and keeps the hidden eye out of
// the record until the round has ended. Each answer is checked against a patient of its own with
// the same eye, each verdict against the verdict rule called apart.
#include "patient.h"
#include "patient_generator.h"
#include "round.h"

#include <QtTest>

#include <optional>
#include <variant>
#include <vector>

using namespace practice;

Q_DECLARE_METATYPE(std::optional<optics::Refraction>)

namespace {

constexpr std::uint64_t kSeed = 0x5EED;
const PracticeOptions kAnyAxis { AxisChoice::Any, kSphereLimits, kCylinderLimits };

std::vector<optics::Refraction> firstEyes(std::uint64_t seed, const PracticeOptions& options, int n)
{
    PatientGenerator generator(seed, options);
    std::vector<optics::Refraction> eyes;
    for (int i = 0; i < n; ++i)
        eyes.push_back(generator.next());
    return eyes;
}

} // namespace

class TstPracticeRound : public QObject {
    Q_OBJECT

private slots:
    // Patient after patient from one sequence, numbered from 1, the record keeping each; a new
    // seed or new options start a new sequence at its first patient.
    void patientsComeFromTheSequence()
    {
        Round round;
        QVERIFY(round.setOptions(kAnyAxis));
        QVERIFY(round.setSeed(kSeed));
        const std::vector<optics::Refraction> expected = firstEyes(kSeed, kAnyAxis, 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(round.start(), std::optional(expected[std::size_t(i)]));
            QVERIFY(round.isRunning());
            QVERIFY(!round.start()); // one round at a time
            QCOMPARE(round.patientNumber(), i + 1);
            QVERIFY(round.end(Ending::GaveUp, std::nullopt));
        }
        QCOMPARE(round.record().size(), std::size_t(3));
        for (std::size_t i = 0; i < 3; ++i) {
            QCOMPARE(round.record()[i].number, int(i) + 1);
            QCOMPARE(round.record()[i].seed, kSeed);
        }
        QVERIFY(round.setSeed(kSeed));
        QCOMPARE(round.start(), std::optional(expected[0]));
        QCOMPARE(round.patientNumber(), 1);
        QCOMPARE(round.record().size(), std::size_t(4));
    }

    // Nothing changes while a round runs, and options off the grid are refused.
    void choicesWaitForTheRoundToEnd()
    {
        Round round;
        PracticeOptions offGrid = kAnyAxis;
        offGrid.sphere.maximum = 1.1;
        QVERIFY(!round.setOptions(offGrid));
        QVERIFY(round.setSeed(1));
        QVERIFY(round.start());
        QVERIFY(!round.setSeed(2));
        QVERIFY(!round.setOptions(kAnyAxis));
        QCOMPARE(round.seed(), std::optional<std::uint64_t>(1));
        QVERIFY(round.end(Ending::Done, std::nullopt));
        QVERIFY(round.setOptions(kAnyAxis));
        QCOMPARE(round.options().axes, AxisChoice::Any);
    }

    // Without a round nothing is asked, put, judged or ended, and nothing is written.
    void nothingWithoutARound()
    {
        Round round;
        const optics::Refraction lens { -1, 0, 180 };
        QVERIFY(!round.askChart(lens, 4));
        QVERIFY(!round.askDial(lens));
        QVERIFY(!round.askFlips(lens, CrossCylinderCheck::Axis, CrossCylinder::Half));
        QVERIFY(!round.askFog(lens));
        QVERIFY(!round.present(CrossCylinderCheck::Power, CrossCylinder::Quarter));
        QVERIFY(!round.judge(FlipAnswer::One, lens));
        QVERIFY(!round.end(Ending::Done, lens));
        QVERIFY(round.record().empty());
    }

    // Each question is answered as the patient with the round's eye answers about the lens
    // handed in (none: the empty trial frame), and written with that lens.
    void answersAreThePatientsAndCarryTheLens_data()
    {
        QTest::addColumn<std::optional<optics::Refraction>>("lens");
        QTest::newRow("no lens") << std::optional<optics::Refraction>();
        QTest::newRow("-1.75 / -0.50 x 180")
            << std::optional(optics::Refraction { -1.75, -0.5, 180 });
        QTest::newRow("+2.00 / -1.25 x 35") << std::optional(optics::Refraction { 2, -1.25, 35 });
    }
    void answersAreThePatientsAndCarryTheLens()
    {
        QFETCH(std::optional<optics::Refraction>, lens);
        Round round;
        round.setOptions(kAnyAxis);
        round.setSeed(kSeed);
        const optics::Refraction eye = *round.start();
        const Patient patient(eye);
        const optics::Refraction inFrame = lens.value_or(optics::Refraction { 0, 0, 180 });

        QCOMPARE(round.askChart(lens, 3), std::optional(patient.readChart(inFrame, 3)));
        QCOMPARE(round.askDial(lens), std::optional(patient.lookAtDial(inFrame)));
        QCOMPARE(round.askFlips(lens, CrossCylinderCheck::Power, CrossCylinder::Half),
            std::optional(
                patient.compareFlips(inFrame, CrossCylinderCheck::Power, CrossCylinder::Half)));
        QCOMPARE(round.askFog(lens), std::optional(patient.fogCheck(inFrame)));

        const std::vector<Exchange>& asked = round.record().back().exchanges;
        QCOMPARE(asked.size(), std::size_t(4));
        const std::array order { Question::Chart, Question::Dial, Question::PowerFlips,
            Question::Fog };
        for (std::size_t i = 0; i < asked.size(); ++i) {
            QCOMPARE(asked[i].question, order[i]);
            QCOMPARE(asked[i].lens, lens);
        }
        QCOMPARE(asked[2].crossCylinder, CrossCylinder::Half);
        QCOMPARE(std::get<Change>(asked[3].answer), patient.fogCheck(inFrame));
    }

    // The flips put to the student stand at their minus axes for the lens, +p and −2p; the
    // student's judgement is kept beside the patient's answer, and the flips are then withdrawn.
    void theFlipsAreJudgedBeforeThePatientAnswers()
    {
        Round round;
        round.setOptions(kAnyAxis);
        round.setSeed(kSeed);
        const optics::Refraction eye = *round.start();
        const optics::Refraction lens { -1, -0.75, 20 };
        QVERIFY(!round.presented(lens));
        QVERIFY(round.present(CrossCylinderCheck::Axis, CrossCylinder::Half));
        QVERIFY(round.isJudging());
        const std::optional<PresentedFlips> shown = round.presented(lens);
        QVERIFY(shown);
        QCOMPARE(shown->minusAxes[0], 65);
        QCOMPARE(shown->minusAxes[1], 155);
        QCOMPARE(shown->flips[0], (optics::Refraction { 0.5, -1.0, 65 }));
        QCOMPARE(shown->flips[1], (optics::Refraction { 0.5, -1.0, 155 }));
        // Nothing is written until the student has judged.
        QVERIFY(round.record().back().exchanges.empty());

        const std::optional<FlipAnswer> answer = round.judge(FlipAnswer::Two, lens);
        QCOMPARE(answer,
            std::optional(
                Patient(eye).compareFlips(lens, CrossCylinderCheck::Axis, CrossCylinder::Half)));
        QVERIFY(!round.isJudging());
        QVERIFY(!round.presented(lens));
        const Exchange& kept = round.record().back().exchanges.back();
        QCOMPARE(kept.question, Question::AxisFlips);
        QCOMPARE(kept.judged, std::optional(FlipAnswer::Two));
        QCOMPARE(std::get<FlipAnswer>(kept.answer), *answer);
        QVERIFY(!round.judge(FlipAnswer::One, lens)); // nothing put any more
    }

    // The hidden eye reaches the record only with the ending: done and give up both judge the
    // lens as it stands, as the verdict rule does; Running is no ending.
    void theEyeIsKeptUntilTheEnd_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("done") << int(Ending::Done);
        QTest::newRow("given up") << int(Ending::GaveUp);
    }
    void theEyeIsKeptUntilTheEnd()
    {
        QFETCH(int, how);
        Round round;
        round.setSeed(kSeed);
        const optics::Refraction eye = *round.start();
        const optics::Refraction lens { eye.sphere, eye.cylinder, eye.axis };
        round.askChart(lens, 4);
        QVERIFY(!round.record().back().verdict);
        QCOMPARE(round.record().back().ending, Ending::Running);
        QVERIFY(!round.end(Ending::Running, lens));
        QVERIFY(round.present(CrossCylinderCheck::Power, CrossCylinder::Quarter));

        const std::optional<Verdict> verdict = round.end(Ending(how), lens);
        QVERIFY(verdict);
        const Verdict expected = judge(eye, lens);
        QCOMPARE(verdict->eye, expected.eye);
        QCOMPARE(verdict->residual, expected.residual);
        QCOMPARE(verdict->pass, expected.pass);
        QCOMPARE(round.record().back().ending, Ending(how));
        QCOMPARE(round.record().back().verdict->eye, eye);
        QVERIFY(!round.isRunning());
        QVERIFY(!round.isJudging());
    }
};

QTEST_MAIN(TstPracticeRound)
#include "tst_practice_round.moc"
