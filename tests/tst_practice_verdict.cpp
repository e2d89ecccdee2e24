// The verdict at "done": each rule at its edges, how the axis counts for small cylinders, and
// what the verdict shows of the residual.
#include "answer_text.h"
#include "verdict.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <numbers>

using namespace practice;
using optics::Refraction;

Q_DECLARE_METATYPE(optics::Refraction)

class TstPracticeVerdict : public QObject {
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<Refraction>("eye");
        QTest::addColumn<Refraction>("lens");
        QTest::addColumn<bool>("pass");
        QTest::addColumn<QString>("faults");
        const Refraction eye { -2, -1.5, 30 };
        QTest::newRow("exact") << eye << eye << true << "";
        QTest::newRow("sphere +0.25") << eye << Refraction { -1.75, -1.5, 30 } << true << "";
        QTest::newRow("sphere -0.50")
            << eye << Refraction { -2.5, -1.5, 30 } << false << "Sphere off by -0.50D";
        QTest::newRow("cylinder -0.25") << eye << Refraction { -2, -1.75, 30 } << true << "";
        QTest::newRow("cylinder +0.50")
            << eye << Refraction { -2, -1, 30 } << false << "Cylinder off by +0.50D";
        QTest::newRow("sphere and cylinder 0.25 each")
            << eye << Refraction { -1.75, -1.25, 30 } << true << "";
        // 1.50 D turned by θ leaves 2 · 1.5 · sin θ: 0.209 D at 4°, 0.261 D at 5°.
        QTest::newRow("axis 4° off") << eye << Refraction { -2, -1.5, 34 } << true << "";
        QTest::newRow("axis 5° off")
            << eye << Refraction { -2, -1.5, 35 } << false << "Axis off by 5°";
        QTest::newRow("axis 6° off")
            << eye << Refraction { -2, -1.5, 24 } << false << "Axis off by 6°";
        // 5.00 D: 1° leaves 0.175 D, 5° leaves +0.44 / -0.87, as blurred as 0.50 D of sphere.
        QTest::newRow("5.00 D: 1° passes")
            << Refraction { 0, -5, 180 } << Refraction { 0, -5, 1 } << true << "";
        QTest::newRow("5.00 D: 5° fails")
            << Refraction { 0, -5, 180 } << Refraction { 0, -5, 5 } << false << "Axis off by 5°";
        QTest::newRow("a 0.50 D sphere error of the same blur fails") << Refraction { 0, -5,
            180 } << Refraction { 0.5, -5, 180 } << false << "Sphere off by +0.50D";
        QTest::newRow("0.75 D: axis 5° across 180")
            << Refraction { 0, -0.75, 3 } << Refraction { 0, -0.75, 178 } << true << "";
        QTest::newRow("0.75 D: axis 6° across 180")
            << Refraction { 0, -0.75, 3 } << Refraction { 0, -0.75, 177 } << false
            << "Axis off by 6°";
        QTest::newRow("0.50 D: 7° passes")
            << Refraction { 1, -0.5, 90 } << Refraction { 1, -0.5, 97 } << true << "";
        QTest::newRow("0.50 D: 8° fails")
            << Refraction { 1, -0.5, 90 } << Refraction { 1, -0.5, 82 } << false
            << "Axis off by 8°";
        QTest::newRow("0.25 D: 15° passes")
            << Refraction { 1, -0.25, 90 } << Refraction { 1, -0.25, 105 } << true << "";
        QTest::newRow("0.25 D: 16° fails")
            << Refraction { 1, -0.25, 90 } << Refraction { 1, -0.25, 74 } << false
            << "Axis off by 16°";
        QTest::newRow("0.25 D at right angles fails")
            << Refraction { 1, -0.25, 90 } << Refraction { 1, -0.25, 180 } << false
            << "Axis off by 90°";
        QTest::newRow("no cylinder: a 0.25 D lens cylinder has no axis to miss")
            << Refraction { 1, 0, 180 } << Refraction { 1, -0.25, 45 } << true << "";
        QTest::newRow("no cylinder in the lens for 0.25 D")
            << Refraction { 1, -0.25, 60 } << Refraction { 1, 0, 180 } << true << "";
        QTest::newRow("no cylinder in the lens for 0.75 D") << Refraction { 1, -0.75,
            60 } << Refraction { 0.75, 0, 180 } << false << "Cylinder off by +0.75D";
        QTest::newRow("a plus-cylinder lens is the same lens")
            << eye << Refraction { -3.5, 1.5, 120 } << true << "";
        QTest::newRow("everything off") << eye << Refraction { -1, -0.5, 60 } << false
                                        << "Sphere off by +1.00D; cylinder off by +1.00D; axis "
                                           "off by 30°";
    }

    void rules()
    {
        QFETCH(Refraction, eye);
        QFETCH(Refraction, lens);
        QFETCH(bool, pass);
        QFETCH(QString, faults);
        const Verdict v = judge(eye, lens);
        QCOMPARE(v.pass, pass);
        QCOMPARE(QString::fromStdString(verdictFaults(v, optics::Language::English)), faults);
        QCOMPARE(QString::fromStdString(verdictHeadline(v, optics::Language::Japanese)),
            QString(pass ? "合格" : "不合格"));
    }

    // The axis limit for a cylinder under 0.75 D is the largest whole degree θ at which the
    // crossed cylinder 2|C| sin θ it leaves is no more than 5° leaves at 0.75 D.
    void axisLimitKeepsTheLeftOverCylinder()
    {
        const double allowed = 2 * 0.75 * std::sin(5 * std::numbers::pi / 180);
        for (const double c : { 0.25, 0.5 }) {
            const double limit = axisTolerance(-c);
            QCOMPARE(limit, std::floor(limit));
            QVERIFY(2 * c * std::sin(limit * std::numbers::pi / 180) <= allowed);
            QVERIFY(2 * c * std::sin((limit + 1) * std::numbers::pi / 180) > allowed);
        }
        QCOMPARE(axisTolerance(-0.25), 15.0);
        QCOMPARE(axisTolerance(-0.5), 7.0);
        for (const double c : { 0.75, 1.0, 1.25 })
            QCOMPARE(axisTolerance(-c), 5.0);
    }

    // Every cylinder of the controls, 0.25 to 5.00 D, turned by every whole degree 0 to 15: the
    // verdict passes a turn exactly where the clinical table (15°, 7°, 5°) allows it and the
    // crossed cylinder it leaves, worked out from the residual's own power matrix, stays within
    // one step of the controls, 0.25 D.
    void axisRuleOverTheGrid()
    {
        for (int step = 1; step <= 20; ++step) {
            const double c = -0.25 * step;
            const double table = step == 1 ? 15 : step == 2 ? 7 : 5;
            for (int turn = 0; turn <= 15; ++turn) {
                const Refraction eye { -1, c, 90 };
                const Refraction lens { -1, c, 90 + turn };
                // The residual's cylinder: the difference of the eigenvalues of the power matrix
                // of eye minus lens, each matrix S + C sin²(x − A) in the plane.
                const auto matrix = [](const Refraction& r) {
                    const double a = r.axis * std::numbers::pi / 180;
                    const double s = std::sin(a), k = std::cos(a);
                    return std::array<double, 3> { r.sphere + r.cylinder * s * s,
                        -r.cylinder * s * k, r.sphere + r.cylinder * k * k };
                };
                const auto e = matrix(eye), l = matrix(lens);
                const double xx = e[0] - l[0], xy = e[1] - l[1], yy = e[2] - l[2];
                const double crossed = std::sqrt((xx - yy) * (xx - yy) + 4 * xy * xy);
                const bool expected = turn <= table && crossed <= 0.25 + 1e-9;
                const Verdict v = judge(eye, lens);
                QVERIFY2(v.pass == expected,
                    qPrintable(QString("%1 D turned by %2°: crossed %3 D, %4")
                                   .arg(c)
                                   .arg(turn)
                                   .arg(crossed)
                                   .arg(v.pass ? "passed" : "failed")));
            }
        }
    }

    // What "done" shows besides the rules: the residual in minus-cylinder form and its blur
    // strength, for a worked oblique case: −2.00/−1.00×30 behind −1.50/−1.00×120 leaves
    // +0.50/−2.00×30, M = −0.50 and J = 1.00, so B = √1.25.
    void residualAndBlur()
    {
        const Verdict v = judge({ -2, -1, 30 }, { -1.5, -1, 120 });
        QCOMPARE(v.residual.axis, 30);
        QVERIFY(std::fabs(v.residual.sphere - 0.5) < 1e-12);
        QVERIFY(std::fabs(v.residual.cylinder + 2) < 1e-12);
        QVERIFY(std::fabs(v.blurStrength - std::sqrt(1.25)) < 1e-12);
        QVERIFY(!v.pass);
        QCOMPARE(v.axisError, 90);
        QCOMPARE(QString::fromStdString(verdictFaults(v, optics::Language::Japanese)),
            QString("球面度数が +0.50Ｄ ずれています、軸が 90゜ ずれています"));
        const Verdict transposed = judge({ -2, -1, 30 }, { -3, 1, 120 });
        QVERIFY(transposed.pass);
        QCOMPARE(transposed.lens, (Refraction { -2, -1, 30 }));
        QCOMPARE(transposed.blurStrength, 0.0);
    }
};

QTEST_APPLESS_MAIN(TstPracticeVerdict)
#include "tst_practice_verdict.moc"
