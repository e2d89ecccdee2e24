// The residual refraction behind a spectacle lens and the sentence that reports it.
#include "residual.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using namespace optics;

class TestResidual : public QObject {
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void sentence_data();
    void sentence();
    void englishSentence_data();
    void englishSentence();
    void everySliderSettingAgreesWithPowerVectors();
};

void TestResidual::workedExamples_data()
{
    QTest::addColumn<double>("eyeSphere");
    QTest::addColumn<double>("eyeCylinder");
    QTest::addColumn<int>("eyeAxis");
    QTest::addColumn<double>("lensSphere");
    QTest::addColumn<double>("lensCylinder");
    QTest::addColumn<int>("lensAxis");
    QTest::addColumn<double>("sphere");
    QTest::addColumn<double>("cylinder");
    QTest::addColumn<int>("axis");

    QTest::newRow("same axes 180")
        << -2.0 << -1.0 << 180 << -1.5 << -0.5 << 180 << -0.5 << -0.5 << 180;
    QTest::newRow("same axes 90") << -2.0 << -1.0 << 90 << -1.5 << -0.5 << 90 << -0.5 << -0.5 << 90;
    QTest::newRow("eye 180, lens 90")
        << -2.0 << -1.0 << 180 << -1.0 << -0.5 << 90 << -0.5 << -1.5 << 180;
    QTest::newRow("eye 90, lens 180")
        << -2.0 << -1.0 << 90 << -1.0 << -0.5 << 180 << -0.5 << -1.5 << 90;
    QTest::newRow("full correction")
        << -2.0 << -1.0 << 180 << -2.0 << -1.0 << 180 << 0.0 << 0.0 << 180;
    QTest::newRow("overcorrected cylinder")
        << 0.0 << -1.0 << 180 << 0.0 << -2.0 << 180 << 0.0 << 1.0 << 180;
    QTest::newRow("plus lens before minus eye")
        << -5.0 << 0.0 << 180 << 5.0 << 0.0 << 180 << -10.0 << 0.0 << 180;
    QTest::newRow("largest residual")
        << 5.0 << 0.0 << 90 << -5.0 << -5.0 << 180 << 15.0 << -5.0 << 90;
    // A zero lens gives back the eye at its own axis, whichever pair of axes it stands at.
    QTest::newRow("zero lens, both axes 90")
        << 1.0 << -0.75 << 90 << 0.0 << 0.0 << 90 << 1.0 << -0.75 << 90;
    QTest::newRow("zero lens, both axes 180")
        << 1.0 << -0.75 << 180 << 0.0 << 0.0 << 180 << 1.0 << -0.75 << 180;
    QTest::newRow("zero lens at 90 before an eye at 180")
        << 1.0 << -0.75 << 180 << 0.0 << 0.0 << 90 << 1.0 << -0.75 << 180;
    QTest::newRow("zero lens at 180 before an eye at 90")
        << 1.0 << -0.75 << 90 << 0.0 << 0.0 << 180 << 1.0 << -0.75 << 90;
}

void TestResidual::workedExamples()
{
    QFETCH(double, eyeSphere);
    QFETCH(double, eyeCylinder);
    QFETCH(int, eyeAxis);
    QFETCH(double, lensSphere);
    QFETCH(double, lensCylinder);
    QFETCH(int, lensAxis);
    QFETCH(double, sphere);
    QFETCH(double, cylinder);
    QFETCH(int, axis);

    const Refraction r
        = residualRefraction(eyeSphere, eyeCylinder, eyeAxis, lensSphere, lensCylinder, lensAxis);
    QCOMPARE(r.sphere, sphere);
    QCOMPARE(r.cylinder, cylinder);
    QCOMPARE(r.axis, axis);
}

void TestResidual::sentence_data()
{
    QTest::addColumn<double>("sphere");
    QTest::addColumn<double>("cylinder");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("text");

    QTest::newRow("both negative")
        << -0.5 << -0.5 << 180 << "残余度数は　Ｓ-0.50Ｄ Ｃ-0.50Ｄ Ａ180゜です";
    QTest::newRow("crossed correction")
        << -0.5 << -1.5 << 180 << "残余度数は　Ｓ-0.50Ｄ Ｃ-1.50Ｄ Ａ180゜です";
    QTest::newRow("full correction 180")
        << 0.0 << 0.0 << 180 << "残余度数は　Ｓ0.00Ｄ Ｃ0.00Ｄ Ａ180゜です";
    QTest::newRow("full correction 90")
        << 0.0 << 0.0 << 90 << "残余度数は　Ｓ0.00Ｄ Ｃ0.00Ｄ Ａ90゜です";
    QTest::newRow("plus sphere") << 1.0 << 0.0 << 180
                                 << "残余度数は　Ｓ+1.00Ｄ Ｃ0.00Ｄ Ａ180゜です";
    QTest::newRow("plus cylinder")
        << 0.0 << 1.0 << 180 << "残余度数は　Ｓ0.00Ｄ Ｃ+1.00Ｄ Ａ180゜です";
    QTest::newRow("signs chosen apart")
        << -1.25 << 2.5 << 90 << "残余度数は　Ｓ-1.25Ｄ Ｃ+2.50Ｄ Ａ90゜です";
    QTest::newRow("ten dioptres") << -10.0 << -10.0 << 180
                                  << "残余度数は　Ｓ-10.00Ｄ Ｃ-10.00Ｄ Ａ180゜です";
    QTest::newRow("negative zero")
        << -0.0 << -0.0 << 180 << "残余度数は　Ｓ0.00Ｄ Ｃ0.00Ｄ Ａ180゜です";
    // Residuals at any axis are kept exact and carry floating residue: what reads 0.00 takes
    // no sign, and the axis is any whole degree.
    QTest::newRow("residue above zero")
        << 1e-16 << -0.6840402866513374 << 65 << "残余度数は　Ｓ0.00Ｄ Ｃ-0.68Ｄ Ａ65゜です";
    QTest::newRow("under half a hundredth")
        << 0.0049 << -0.0049 << 1 << "残余度数は　Ｓ0.00Ｄ Ｃ0.00Ｄ Ａ1゜です";
    QTest::newRow("half a hundredth shows")
        << 0.0051 << 2.0 / 3 << 179 << "残余度数は　Ｓ+0.01Ｄ Ｃ+0.67Ｄ Ａ179゜です";
}

void TestResidual::sentence()
{
    QFETCH(double, sphere);
    QFETCH(double, cylinder);
    QFETCH(int, axis);
    QFETCH(QString, text);

    const QString message = QString::fromStdString(residualMessage({ sphere, cylinder, axis }));
    QCOMPARE(message, text);
    QVERIFY(message.contains(QChar(0x3000))); // the ideographic space after the opening words
}

namespace {

// An independent method: power vectors. M is the mean sphere, J0 the Jackson cross cylinder
// at 0/90; lenses subtract component by component, and the result is written back with its
// cylinder at the eye's axis.
struct PowerVector {
    double m;
    double j0;
};

PowerVector toPowerVector(double sphere, double cylinder, int axis)
{
    const double twoA = 2.0 * axis * std::numbers::pi / 180.0;
    return { sphere + cylinder / 2.0, -(cylinder / 2.0) * std::cos(twoA) };
}

Refraction fromPowerVector(PowerVector p, int axis)
{
    const double twoA = 2.0 * axis * std::numbers::pi / 180.0;
    const double cylinder = -2.0 * p.j0 / std::cos(twoA);
    return { p.m - cylinder / 2.0, cylinder, axis };
}

} // namespace

namespace {

// Empty when the residual of this eye and lens agrees with the power vectors, else what differs.
QString disagreement(
    double eyeS, double eyeC, int eyeAxis, double lensS, double lensC, int lensAxis)
{
    const Refraction r = residualRefraction(eyeS, eyeC, eyeAxis, lensS, lensC, lensAxis);
    const PowerVector eye = toPowerVector(eyeS, eyeC, eyeAxis);
    const PowerVector lens = toPowerVector(lensS, lensC, lensAxis);
    const Refraction expected = fromPowerVector({ eye.m - lens.m, eye.j0 - lens.j0 }, eyeAxis);
    // Quarter-dioptre steps in, quarter-dioptre steps out: the residual itself is exact.
    const bool quarters = std::fmod(r.sphere * 4, 1.0) == 0 && std::fmod(r.cylinder * 4, 1.0) == 0;
    if (r.axis == eyeAxis && quarters && std::fabs(r.sphere - expected.sphere) < 1e-9
        && std::fabs(r.cylinder - expected.cylinder) < 1e-9)
        return {};
    return QString("eye %1/%2x%3, lens %4/%5x%6: got %7/%8x%9, power vectors give %10/%11")
        .arg(eyeS)
        .arg(eyeC)
        .arg(eyeAxis)
        .arg(lensS)
        .arg(lensC)
        .arg(lensAxis)
        .arg(r.sphere)
        .arg(r.cylinder)
        .arg(r.axis)
        .arg(expected.sphere)
        .arg(expected.cylinder);
}

} // namespace

void TestResidual::englishSentence_data()
{
    QTest::addColumn<double>("sphere");
    QTest::addColumn<double>("cylinder");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("text");
    QTest::newRow("both negative")
        << -0.5 << -1.5 << 180 << "Residual refraction: S-0.50D C-1.50D A180°";
    QTest::newRow("full correction at 90")
        << 0.0 << 0.0 << 90 << "Residual refraction: S0.00D C0.00D A90°";
    QTest::newRow("signs each their own")
        << 1.0 << -0.25 << 180 << "Residual refraction: S+1.00D C-0.25D A180°";
    QTest::newRow("overcorrected cylinder")
        << 0.0 << 1.0 << 180 << "Residual refraction: S0.00D C+1.00D A180°";
    QTest::newRow("widest") << -10.0 << -10.0 << 180
                            << "Residual refraction: S-10.00D C-10.00D A180°";
}

void TestResidual::englishSentence()
{
    QFETCH(double, sphere);
    QFETCH(double, cylinder);
    QFETCH(int, axis);
    QFETCH(QString, text);
    const Refraction r { sphere, cylinder, axis };
    QCOMPARE(QString::fromStdString(residualMessage(r, Language::English)), text);
    QCOMPARE(residualMessage(r), residualMessage(r, Language::Japanese));
}

void TestResidual::everySliderSettingAgreesWithPowerVectors()
{
    // Every eye and every lens the sliders and options can set: 41 spheres, 21 cylinders and
    // two axes on each side.
    constexpr int axes[] = { 90, 180 };
    for (int eyeAxis : axes)
        for (int es = 0; es <= 40; ++es)
            for (int ec = 0; ec <= 20; ++ec)
                for (int lensAxis : axes)
                    for (int ls = 0; ls <= 40; ++ls)
                        for (int lc = 0; lc <= 20; ++lc) {
                            const QString fault = disagreement((es - 20) / 4.0, (ec - 20) / 4.0,
                                eyeAxis, (ls - 20) / 4.0, (lc - 20) / 4.0, lensAxis);
                            if (!fault.isEmpty())
                                QFAIL(qPrintable(fault));
                        }
}

QTEST_APPLESS_MAIN(TestResidual)
#include "tst_residual.moc"
