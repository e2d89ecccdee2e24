// The numbers behind what the patient sees: the Bessel function of the blur's transfer
// function.
#include "bessel.h"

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
};

QTEST_APPLESS_MAIN(TstVisionOptics)
#include "tst_vision_optics.moc"
