// The numbers behind what the patient sees: the Bessel function of the blur's transfer
// function, the blur strength of a refraction, and the acuity estimate against published
// measurements.
#include "acuity.h"
#include "bessel.h"
#include "power_vector.h"

#include <QtTest>

#include <cmath>

using namespace vision;

class TstVisionOptics : public QObject {
    Q_OBJECT

private slots:
    // Against the standard library's Bessel function, from the origin through the first
    // thousand zeros, and 2 J1(x) / x with it.
    void besselJ1MatchesTheStandardLibrary()
    {
        double worst = 0;
        double worstTransfer = 0;
        for (double x = 0; x < 3200; x += 0.0173) {
            const double reference = std::cyl_bessel_j(1.0, x);
            worst = std::max(worst, std::fabs(besselJ1(x) - reference));
            worst = std::max(worst, std::fabs(besselJ1(-x) + reference));
            if (x > 0)
                worstTransfer
                    = std::max(worstTransfer, std::fabs(discTransfer(x) - 2 * reference / x));
        }
        QVERIFY2(worst < 1e-7, qPrintable(QString::number(worst)));
        QVERIFY2(worstTransfer < 1e-7, qPrintable(QString::number(worstTransfer)));
        QCOMPARE(discTransfer(0.0), 1.0);
    }

    void blurStrengthIsTheMeanSquarePower_data()
    {
        QTest::addColumn<double>("sphere");
        QTest::addColumn<double>("cylinder");
        QTest::addColumn<int>("axis");
        QTest::newRow("myopia") << -2.0 << 0.0 << 180;
        QTest::newRow("compound myopic astigmatism") << -2.0 << -1.0 << 180;
        QTest::newRow("against the rule") << -2.0 << -1.0 << 90;
        QTest::newRow("oblique") << 0.75 << -2.5 << 37;
        QTest::newRow("mixed, axis 1") << 1.0 << -2.0 << 1;
        QTest::newRow("plus cylinder, axis 135") << -3.25 << 1.5 << 135;
        QTest::newRow("emmetropia") << 0.0 << 0.0 << 180;
    }

    // B² = M² + J0² + J45² is the mean of the squares of the two principal powers, S and S + C,
    // whatever the axis; and the cross-cylinder parts turn with twice the axis.
    void blurStrengthIsTheMeanSquarePower()
    {
        QFETCH(double, sphere);
        QFETCH(double, cylinder);
        QFETCH(int, axis);
        const optics::Refraction r { sphere, cylinder, axis };
        const double meridianMean
            = std::sqrt((sphere * sphere + (sphere + cylinder) * (sphere + cylinder)) / 2);
        QVERIFY(std::fabs(blurStrength(r) - meridianMean) < 1e-12);
        const optics::PowerVector p = optics::powerVector(r);
        QVERIFY(std::fabs(p.m - (sphere + (sphere + cylinder)) / 2) < 1e-12);
        QVERIFY(std::fabs(std::hypot(p.j0, p.j45) - std::fabs(cylinder) / 2) < 1e-12);
    }

    // With-the-rule astigmatism in minus-cylinder form (axis 180) has positive J0, against the
    // rule negative; an axis of 45 puts all of it in J45.
    void crossCylinderComponentsFollowTheAxis()
    {
        QVERIFY(std::fabs(optics::powerVector({ 0, -1, 180 }).j0 - 0.5) < 1e-12);
        QVERIFY(std::fabs(optics::powerVector({ 0, -1, 90 }).j0 + 0.5) < 1e-12);
        QVERIFY(std::fabs(optics::powerVector({ 0, -1, 45 }).j45 - 0.5) < 1e-12);
        QVERIFY(std::fabs(optics::powerVector({ 0, -1, 45 }).j0) < 1e-12);
    }

    void acuityFollowsThePublishedLossWithAstigmatism_data()
    {
        QTest::addColumn<double>("cylinder");
        QTest::addColumn<int>("axis");
        QTest::addColumn<double>("publishedLoss");
        // Hoshikawa, Kamiya, Fujimura and Shoji, Scientific Reports 11, 6958 (2021): logMAR
        // with the spherical equivalent corrected = 0.017 x² + 0.125 x − 0.116 for x dioptres
        // of astigmatism, the same at every axis; here its loss from x = 0, read at every half
        // dioptre of their range.
        QTest::newRow("0.50 D") << 0.5 << 180 << 0.067;
        QTest::newRow("1.00 D") << 1.0 << 90 << 0.142;
        QTest::newRow("1.50 D") << 1.5 << 45 << 0.226;
        QTest::newRow("2.00 D") << 2.0 << 180 << 0.318;
        QTest::newRow("2.50 D") << 2.5 << 120 << 0.419;
        QTest::newRow("3.00 D") << 3.0 << 90 << 0.528;
    }

    // Through the 3 mm pupil the rule was fitted for, within half a line of a logMAR chart.
    void acuityFollowsThePublishedLossWithAstigmatism()
    {
        QFETCH(double, cylinder);
        QFETCH(int, axis);
        QFETCH(double, publishedLoss);
        const optics::Refraction r { cylinder / 2, -cylinder, axis };
        const AcuityEstimate sharp = estimateAcuity({ 0, 0, 180 }, 3.0);
        const AcuityEstimate seen = estimateAcuity(r, 3.0);
        const double loss = seen.logMar - sharp.logMar;
        QVERIFY2(std::fabs(loss - publishedLoss) < 0.05,
            qPrintable(QString("estimated loss %1, published %2").arg(loss).arg(publishedLoss)));
    }

    // Tabernero, Schwarz, Fernández and Artal, IOVS 52 (2011) 5273: the same acuity (J2) at
    // 1 D through a 4 mm pupil as at 2.5 D through 1.5 mm. The rule agrees; through one and the
    // same pupil the two errors lie more than three lines apart.
    void pupilTradesAgainstDefocusAsPublished()
    {
        const AcuityEstimate large = estimateAcuity({ -1.0, 0, 180 }, 4.0);
        const AcuityEstimate small = estimateAcuity({ -2.5, 0, 180 }, 1.5);
        QVERIFY2(std::fabs(large.logMar - small.logMar) < 0.03,
            qPrintable(QString("%1 against %2").arg(large.logMar).arg(small.logMar)));
        QVERIFY(estimateAcuity({ -2.5, 0, 180 }, 4.0).logMar > small.logMar + 0.2);
    }

    // Decimal acuity and logMAR are two ways of writing the same angle; no blur, or no pupil
    // to speak of, is the chart's normal acuity of 1.0; more blur is always worse.
    void acuityUnits()
    {
        const AcuityEstimate sharp = estimateAcuity({ 0, 0, 180 }, 8.0);
        QCOMPARE(sharp.decimal, 1.0);
        QCOMPARE(sharp.logMar, 0.0);
        double previous = sharp.logMar;
        for (double sphere = -0.25; sphere >= -10; sphere -= 0.25) {
            const AcuityEstimate e = estimateAcuity({ sphere, 0, 180 }, 4.0);
            QVERIFY(std::fabs(e.decimal * e.marArcmin - 1) < 1e-12);
            QVERIFY(std::fabs(std::pow(10.0, e.logMar) - e.marArcmin) < 1e-9);
            QVERIFY(e.logMar > previous);
            previous = e.logMar;
        }
    }
};

QTEST_APPLESS_MAIN(TstVisionOptics)
#include "tst_vision_optics.moc"
