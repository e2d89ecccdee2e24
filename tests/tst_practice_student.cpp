// The test that the patient's answers are informative and consistent: a student who knows the
// textbook order and nothing of the eye but the answers (practice_student.h) refracts every eye
// of a seeded table to a pass, in the 90/180 mode and at any axis, with either cross-cylinder
// and through small and large pupils. Prints how many questions it took.
#include "answer_text.h"
#include "practice_student.h"
#include "residual.h"
#include "verdict.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace practice;

Q_DECLARE_METATYPE(practice::AxisChoice)
Q_DECLARE_METATYPE(practice::CrossCylinder)

class TstPracticeStudent : public QObject {
    Q_OBJECT

private slots:
    void everyEyePasses_data()
    {
        QTest::addColumn<AxisChoice>("axes");
        QTest::addColumn<CrossCylinder>("crossCylinder");
        QTest::addColumn<double>("pupil");
        QTest::addColumn<quint64>("seed");
        const auto classic = AxisChoice::NinetyOrOneEighty;
        const auto any = AxisChoice::Any;
        QTest::newRow("90/180, ±0.25, 4 mm")
            << classic << CrossCylinder::Quarter << 4.0 << quint64(0x5EED0018);
        QTest::newRow("90/180, ±0.50, 4 mm")
            << classic << CrossCylinder::Half << 4.0 << quint64(0x5EED0019);
        QTest::newRow("any axis, ±0.25, 4 mm")
            << any << CrossCylinder::Quarter << 4.0 << quint64(0x5EED0018);
        QTest::newRow("any axis, ±0.50, 4 mm")
            << any << CrossCylinder::Half << 4.0 << quint64(0x5EED0019);
        QTest::newRow("any axis, ±0.25, 2 mm")
            << any << CrossCylinder::Quarter << 2.0 << quint64(0x5EED001A);
        QTest::newRow("any axis, ±0.25, 8 mm")
            << any << CrossCylinder::Quarter << 8.0 << quint64(0x5EED001B);
    }

    // 300 eyes over the whole of the controls' ranges: sphere −5.00 ... +5.00, cylinder
    // −5.00 ... 0.00.
    void everyEyePasses()
    {
        QFETCH(AxisChoice, axes);
        QFETCH(CrossCylinder, crossCylinder);
        QFETCH(double, pupil);
        QFETCH(quint64, seed);
        constexpr int kEyes = 300;
        PatientGenerator generator(seed, { axes, kSphereLimits, kCylinderLimits });
        int passes = 0;
        long questions = 0;
        int most = 0;
        QStringList failures;
        for (int i = 0; i < kEyes; ++i) {
            const optics::Refraction eye = generator.next();
            const StudentResult result = refract(Patient(eye), axes, crossCylinder, pupil);
            const Verdict verdict = judge(eye, result.lens);
            questions += result.questions;
            most = std::max(most, result.questions);
            // The lens is one the panel can set.
            const optics::Refraction& lens = result.lens;
            QVERIFY(lens.sphere * 4 == std::round(lens.sphere * 4) && std::fabs(lens.sphere) <= 5);
            QVERIFY(lens.cylinder * 4 == std::round(lens.cylinder * 4) && lens.cylinder <= 0
                && lens.cylinder >= -5);
            if (axes == AxisChoice::NinetyOrOneEighty)
                QVERIFY(lens.axis == 90 || lens.axis == 180);
            else
                QVERIFY(lens.axis >= 1 && lens.axis <= 180);
            if (verdict.pass) {
                ++passes;
                continue;
            }
            failures << QString::fromStdString(
                optics::refractionText(eye, optics::Language::English) + " got "
                + optics::refractionText(result.lens, optics::Language::English) + ": "
                + verdictFaults(verdict, optics::Language::English));
        }
        qInfo("%d of %d eyes passed; questions per eye %.1f on average, %d at most", passes, kEyes,
            static_cast<double>(questions) / kEyes, most);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
    }
};

QTEST_APPLESS_MAIN(TstPracticeStudent)
#include "tst_practice_student.moc"
