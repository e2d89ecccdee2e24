// The residual at any pair of axes on power vectors, its axis rounding, transposition and the
// words of its details, against the dioptric power matrix and its eigen-decomposition.
#include "power_vector.h"
#include "residual.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace optics;

Q_DECLARE_METATYPE(optics::Refraction)

namespace optics {

// How QCOMPARE shows a refraction that differs.
char* toString(const Refraction& r)
{
    return QTest::toString(QString("%1/%2x%3").arg(r.sphere).arg(r.cylinder).arg(r.axis));
}

} // namespace optics

namespace {

// The independent computation: the dioptric power matrix F of S / C x A,
// [[S + C sin²A, -C sinA cosA], [-C sinA cosA, S + C cos²A]], stored as its three entries.
// Lenses in contact add their matrices.
struct Matrix {
    double a, b, d;
};

Matrix powerMatrix(const Refraction& r)
{
    const double radians = r.axis * std::numbers::pi / 180.0;
    const double sn = std::sin(radians), cs = std::cos(radians);
    return { r.sphere + r.cylinder * sn * sn, -r.cylinder * sn * cs,
        r.sphere + r.cylinder * cs * cs };
}

Matrix operator-(const Matrix& x, const Matrix& y) { return { x.a - y.a, x.b - y.b, x.d - y.d }; }

// The principal powers of F from its characteristic polynomial λ² - tr λ + det = 0, and the
// meridian of the higher one from the null space of F - λI: in minus-cylinder form that power
// is the sphere and its meridian the axis. The angle is in degrees, 0 <= angle < 180.
struct Principal {
    double high, low, highAngle;
};

Principal principal(const Matrix& f)
{
    const double trace = f.a + f.d;
    const double det = f.a * f.d - f.b * f.b;
    const double root = std::sqrt(std::max(0.0, trace * trace - 4 * det));
    const double high = (trace + root) / 2, low = (trace - root) / 2;
    // Both rows of F - λI are orthogonal to the eigenvector; the longer row gives it best.
    const double rowA = std::hypot(f.a - high, f.b), rowD = std::hypot(f.b, f.d - high);
    const double x = rowA >= rowD ? f.b : high - f.d;
    const double y = rowA >= rowD ? high - f.a : f.b;
    double angle = std::atan2(y, x) * 180.0 / std::numbers::pi;
    angle = std::fmod(angle + 360.0, 180.0);
    return { high, low, angle };
}

// The axis an angle is written at: the nearest whole degree, a half (within 1e-6°) going up,
// 0 written 180.
int axisOf(double angle)
{
    const double below = std::floor(angle);
    const bool half = std::fabs(angle - below - 0.5) < 1e-6;
    const int whole = int(half ? below + 1 : std::round(angle)) % 180;
    return whole == 0 ? 180 : whole;
}

QString text(const Refraction& r)
{
    return QString("%1/%2x%3").arg(r.sphere, 0, 'g', 17).arg(r.cylinder, 0, 'g', 17).arg(r.axis);
}

// Empty when anyAxisResidual(eye, lens) agrees with the eigen-decomposition of the power matrix
// of eye - lens; else what differs.
QString disagreement(const Refraction& eye, const Refraction& lens)
{
    const Refraction r = anyAxisResidual(eye, lens);
    const Principal p = principal(powerMatrix(eye) - powerMatrix(lens));
    const double cylinder = p.low - p.high;
    bool agrees;
    if (-cylinder < kLeastCylinder)
        agrees = r.cylinder == 0 && r.axis == eye.axis
            && std::fabs(r.sphere - (p.high + p.low) / 2) < 1e-9;
    else
        agrees = std::fabs(r.sphere - p.high) < 1e-9 && std::fabs(r.cylinder - cylinder) < 1e-9
            && r.axis == axisOf(p.highAngle);
    if (agrees)
        return {};
    return QString("eye %1, lens %2: got %3, the power matrix gives %4/%5 at %6°")
        .arg(text(eye), text(lens), text(r))
        .arg(p.high, 0, 'g', 17)
        .arg(cylinder, 0, 'g', 17)
        .arg(p.highAngle, 0, 'g', 17);
}

// A quarter-dioptre step of the grid: sphere -5 ... +5 is 0 ... 40, cylinder -5 ... 0 is 0 ... 20.
double sphereAt(int step) { return (step - 20) / 4.0; }
double cylinderAt(int step) { return (step - 20) / 4.0; }

} // namespace

class TestPowerVector : public QObject {
    Q_OBJECT

private slots:
    void powerVectorIsThePowerMatrix();
    void exactAtTheMultiplesOf45_data();
    void exactAtTheMultiplesOf45();
    void everySphereAndCylinderAtFiveDegreeAxes();
    void everyCylinderPairAtEveryPairOfFiveDegreeAxes();
    void coarseGridAtEveryPairOfFiveDegreeAxes();
    void everyAxisForASmallerGrid();
    void workedCases_data();
    void workedCases();
    void turnedCylinderLaw();
    void axisRounding_data();
    void axisRounding();
    void tiesOfCylindersTurnedByAnOddAngle_data();
    void tiesOfCylindersTurnedByAnOddAngle();
    void zeroResidualCylinder_data();
    void zeroResidualCylinder();
    void transposition_data();
    void transposition();
    void transpositionRoundTrips();
    void nearerOf90And180_data();
    void nearerOf90And180();
    void details_data();
    void details();
};

void TestPowerVector::powerVectorIsThePowerMatrix()
{
    // M is half the trace of F, J0 half of F11 - F22, J45 the off-diagonal entry; for either
    // sign of cylinder and every axis.
    for (int axis = 1; axis <= 180; ++axis)
        for (double cylinder : { -5.0, -1.25, -0.25, 0.0, 0.5, 3.75 }) {
            const Refraction r { -1.75, cylinder, axis };
            const PowerVector p = powerVector(r);
            const Matrix f = powerMatrix(r);
            if (std::fabs(p.m - (f.a + f.d) / 2) > 1e-12
                || std::fabs(p.j0 - (f.a - f.d) / 2) > 1e-12 || std::fabs(p.j45 - f.b) > 1e-12)
                QFAIL(qPrintable(
                    QString("%1: M %2, J0 %3, J45 %4").arg(text(r)).arg(p.m).arg(p.j0).arg(p.j45)));
        }
}

void TestPowerVector::exactAtTheMultiplesOf45_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("j0");
    QTest::addColumn<double>("j45");
    // -2.00 / -1.00: J = 0.5 along 2A. sin 180° and cos 90° in radians are 1e-16, not 0.
    QTest::newRow("180") << 180 << 0.5 << 0.0;
    QTest::newRow("90") << 90 << -0.5 << 0.0;
    QTest::newRow("45") << 45 << 0.0 << 0.5;
    QTest::newRow("135") << 135 << 0.0 << -0.5;
}

void TestPowerVector::exactAtTheMultiplesOf45()
{
    QFETCH(int, axis);
    QFETCH(double, j0);
    QFETCH(double, j45);
    // Exactly: QCOMPARE of doubles would forgive the 1e-16.
    const PowerVector p = powerVector({ -2.0, -1.0, axis });
    QVERIFY(p.m == -2.5);
    QVERIFY2(p.j0 == j0, qPrintable(QString::number(p.j0, 'g', 17)));
    QVERIFY2(p.j45 == j45, qPrintable(QString::number(p.j45, 'g', 17)));
}

void TestPowerVector::everySphereAndCylinderAtFiveDegreeAxes()
{
    // Every sphere and cylinder of eye and lens (41 x 21 each, 741 321 pairs) at every 5° axis
    // would be 9.6e8 cases, minutes in a debug build and more under the sanitizers. Instead each
    // of the 741 321 sphere/cylinder pairs is visited at four pairs of 5° axes, 45° apart for
    // the eye and for the lens, and the walk moves on by one 5° step of each axis from one
    // sphere/cylinder pair to the next (37 is prime to 36 x 36), so every one of the 1 296 pairs
    // of 5° axes comes round some 2 300 times, each time with other spheres and cylinders. Every
    // pair of cylinders meets every pair of 5° axes below, and the full product runs on a
    // coarser grid.
    std::array<bool, 36 * 36> visited {};
    long long k = 0;
    for (int es = 0; es <= 40; ++es)
        for (int ec = 0; ec <= 20; ++ec)
            for (int ls = 0; ls <= 40; ++ls)
                for (int lc = 0; lc <= 20; ++lc, ++k)
                    for (int turn = 0; turn < 4; ++turn) {
                        const int pair = int((37 * k + 333 * turn) % 1296);
                        visited[pair] = true;
                        const Refraction eye { sphereAt(es), cylinderAt(ec), 5 + 5 * (pair / 36) };
                        const Refraction lens { sphereAt(ls), cylinderAt(lc), 5 + 5 * (pair % 36) };
                        const QString fault = disagreement(eye, lens);
                        if (!fault.isEmpty())
                            QFAIL(qPrintable(fault));
                    }
    QVERIFY(std::all_of(visited.begin(), visited.end(), [](bool v) { return v; }));
}

void TestPowerVector::everyCylinderPairAtEveryPairOfFiveDegreeAxes()
{
    // The cylinders and axes alone decide the residual's cylinder and axis, and the spheres
    // enter only its spherical equivalent: every pair of grid cylinders at every pair of 5°
    // axes (21 x 21 x 36 x 36), the spheres of eye and lens walking through the grid beside.
    int k = 0;
    for (int ec = 0; ec <= 20; ++ec)
        for (int lc = 0; lc <= 20; ++lc)
            for (int ea = 5; ea <= 180; ea += 5)
                for (int la = 5; la <= 180; la += 5, ++k) {
                    const Refraction eye { sphereAt(k % 41), cylinderAt(ec), ea };
                    const Refraction lens { sphereAt(k / 41 % 41), cylinderAt(lc), la };
                    const QString fault = disagreement(eye, lens);
                    if (!fault.isEmpty())
                        QFAIL(qPrintable(fault));
                }
}

void TestPowerVector::coarseGridAtEveryPairOfFiveDegreeAxes()
{
    // The full product on a coarser grid: spheres -5, -2.75, 0, +2.25, +5 and cylinders 0,
    // -0.25, -1.75, -5 for eye and lens, every 5° axis for both: 720 x 720 cases.
    const double spheres[] = { -5, -2.75, 0, 2.25, 5 };
    const double cylinders[] = { 0, -0.25, -1.75, -5 };
    for (double es : spheres)
        for (double ec : cylinders)
            for (int ea = 5; ea <= 180; ea += 5)
                for (double ls : spheres)
                    for (double lc : cylinders)
                        for (int la = 5; la <= 180; la += 5) {
                            const QString fault = disagreement({ es, ec, ea }, { ls, lc, la });
                            if (!fault.isEmpty())
                                QFAIL(qPrintable(fault));
                        }
}

void TestPowerVector::everyAxisForASmallerGrid()
{
    // Every pair of axes 1 ... 180, for cylinders of the least, a middling and the greatest
    // size on either side, and a myopic, a plano and a hyperopic sphere spread between them.
    const Refraction eyes[] = { { -5, -0.25, 0 }, { 0, -2.5, 0 }, { 3.25, -5, 0 } };
    const Refraction lenses[]
        = { { 1.5, -0.25, 0 }, { -4.75, -2.5, 0 }, { 0, -5, 0 }, { 0.25, -1, 0 } };
    for (Refraction eye : eyes)
        for (Refraction lens : lenses)
            for (eye.axis = 1; eye.axis <= 180; ++eye.axis)
                for (lens.axis = 1; lens.axis <= 180; ++lens.axis) {
                    const QString fault = disagreement(eye, lens);
                    if (!fault.isEmpty())
                        QFAIL(qPrintable(fault));
                }
}

void TestPowerVector::workedCases_data()
{
    QTest::addColumn<Refraction>("eye");
    QTest::addColumn<Refraction>("lens");
    QTest::addColumn<QString>("residual");

    QTest::newRow("cylinder crossed at 90 doubles") << Refraction { -2, -1,
        30 } << Refraction { -1.5, -1, 120 } << "Ｓ+0.50Ｄ Ｃ-2.00Ｄ Ａ30゜";
    QTest::newRow("lens at 10 before an eye at 30")
        << Refraction { -2, -1, 30 } << Refraction { -1.5, -1, 10 } << "Ｓ-0.16Ｄ Ｃ-0.68Ｄ Ａ65゜";
    QTest::newRow("turned by 30 leaves the whole cylinder") << Refraction { -0.5, -1,
        10 } << Refraction { -0.5, -1, 40 } << "Ｓ+0.50Ｄ Ｃ-1.00Ｄ Ａ160゜";
    QTest::newRow("full correction at an oblique axis") << Refraction { -1.25, -2.75,
        45 } << Refraction { -1.25, -2.75, 45 } << "Ｓ0.00Ｄ Ｃ0.00Ｄ Ａ45゜";
    QTest::newRow("classic axes as today")
        << Refraction { -2, -1, 180 } << Refraction { -1, -0.5, 90 }
        << "Ｓ-0.50Ｄ Ｃ-1.50Ｄ Ａ180゜";
    QTest::newRow("positive residual cylinder written minus")
        << Refraction { 0, -1, 180 } << Refraction { 0, -2, 180 } << "Ｓ+1.00Ｄ Ｃ-1.00Ｄ Ａ90゜";
}

void TestPowerVector::workedCases()
{
    QFETCH(Refraction, eye);
    QFETCH(Refraction, lens);
    QFETCH(QString, residual);
    QCOMPARE(QString::fromStdString(refractionText(anyAxisResidual(eye, lens))), residual);
    QVERIFY2(disagreement(eye, lens).isEmpty(), qPrintable(disagreement(eye, lens)));
}

void TestPowerVector::turnedCylinderLaw()
{
    // A correct cylinder turned by θ leaves a cylinder of 2|C| sin θ with a sphere of
    // +|C| sin θ, its axis 45° from the middle of the two axes, on the side away from the
    // turn: at A + θ/2 - 45 for a lens turned counter-clockwise to A + θ.
    for (int theta = 1; theta <= 89; ++theta)
        for (int axis : { 1, 30, 90, 135, 180 })
            for (double c : { -0.25, -1.0, -5.0 })
                for (int turn : { 1, -1 }) {
                    const int lensAxis = (axis + turn * theta + 179) % 180 + 1;
                    const Refraction r = anyAxisResidual({ -1.5, c, axis }, { -1.5, c, lensAxis });
                    const double sinTheta = std::sin(theta * std::numbers::pi / 180.0);
                    // The exact axis is a whole or a half degree; a half goes up.
                    const double exact = axis + turn * (theta / 2.0 - 45.0);
                    const int expected = int(std::fmod(std::floor(exact + 0.5) + 360.0, 180.0));
                    if (std::fabs(r.cylinder - 2 * c * sinTheta) > 1e-12
                        || std::fabs(r.sphere + c * sinTheta) > 1e-12
                        || r.axis != (expected == 0 ? 180 : expected))
                        QFAIL(qPrintable(QString("C %1 at %2 turned by %3 to %4: got %5")
                                             .arg(c)
                                             .arg(axis)
                                             .arg(turn * theta)
                                             .arg(lensAxis)
                                             .arg(text(r))));
                }
}

void TestPowerVector::axisRounding_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("axis");
    QTest::newRow("a half goes up") << 172.5 << 173;
    QTest::newRow("floating error below a half") << 172.49999999999997 << 173;
    QTest::newRow("a ten-millionth below a half") << 172.4999999 << 173;
    QTest::newRow("a hundred-thousandth below a half") << 172.49999 << 172;
    QTest::newRow("above a half") << 172.5000001 << 173;
    QTest::newRow("below") << 172.4 << 172;
    QTest::newRow("negative half, from atan2") << -7.5 << 173;
    QTest::newRow("negative half with floating error") << -7.500000000000003 << 173;
    QTest::newRow("negative, just past a half") << -7.6 << 172;
    QTest::newRow("0 is written 180") << 0.0 << 180;
    QTest::newRow("just below 0") << -0.4 << 180;
    QTest::newRow("a half from 0") << 0.5 << 1;
    QTest::newRow("a half below 180") << 179.5 << 180;
    QTest::newRow("180") << 180.0 << 180;
    QTest::newRow("past 180") << 180.5 << 1;
    QTest::newRow("-90") << -90.0 << 90;
    QTest::newRow("90") << 90.0 << 90;
    QTest::newRow("-89.5 goes up to -89") << -89.5 << 91;
}

void TestPowerVector::axisRounding()
{
    QFETCH(double, degrees);
    QFETCH(int, axis);
    QCOMPARE(wholeDegreeAxis(degrees), axis);
}

void TestPowerVector::tiesOfCylindersTurnedByAnOddAngle_data()
{
    QTest::addColumn<Refraction>("eye");
    QTest::addColumn<Refraction>("lens");
    QTest::addColumn<int>("axis");
    // Equal cylinders 15° apart leave a residual axis on a half degree. For eye x30, lens x45
    // atan2 gives -7.500000000000003, just below the half: without the guard it reads 172.
    QTest::newRow("lens turned by 15: 172.5")
        << Refraction { 0, -1, 30 } << Refraction { 0, -1, 45 } << 173;
    QTest::newRow("eye and lens exchanged: 82.5")
        << Refraction { 0, -1, 45 } << Refraction { 0, -1, 30 } << 83;
    QTest::newRow("lens turned by 15 from 180: 37.5")
        << Refraction { -2, -0.75, 180 } << Refraction { -1, -0.75, 165 } << 38;
    QTest::newRow("turned by 1 at 89: 44.5")
        << Refraction { 1, -5, 89 } << Refraction { 0, -5, 90 } << 45;
    QTest::newRow("turned by 45 from 100: 122.5")
        << Refraction { 0, -2.5, 100 } << Refraction { 0, -2.5, 55 } << 123;
}

void TestPowerVector::tiesOfCylindersTurnedByAnOddAngle()
{
    QFETCH(Refraction, eye);
    QFETCH(Refraction, lens);
    QFETCH(int, axis);
    QCOMPARE(anyAxisResidual(eye, lens).axis, axis);
}

void TestPowerVector::zeroResidualCylinder_data()
{
    QTest::addColumn<Refraction>("eye");
    QTest::addColumn<Refraction>("lens");
    QTest::addColumn<double>("sphere");
    QTest::addColumn<int>("axis");
    QTest::newRow("full correction, oblique")
        << Refraction { -2, -1, 30 } << Refraction { -2, -1, 30 } << 0.0 << 30;
    QTest::newRow("sphere left") << Refraction { -1, -0.5, 17 } << Refraction { -0.75, -0.5, 17 }
                                 << -0.25 << 17;
    QTest::newRow("spheres: the eye's axis")
        << Refraction { 1, 0, 45 } << Refraction { 0, 0, 120 } << 1.0 << 45;
    // The same lens written plus: the two power vectors differ only by floating residue.
    QTest::newRow("lens in plus-cylinder form")
        << Refraction { -1, -1, 30 } << Refraction { -2, 1, 120 } << 0.0 << 30;
    QTest::newRow("eye in plus-cylinder form")
        << Refraction { -3.25, 1.75, 163 } << Refraction { -1.5, -1.75, 73 } << 0.0 << 163;
}

void TestPowerVector::zeroResidualCylinder()
{
    QFETCH(Refraction, eye);
    QFETCH(Refraction, lens);
    QFETCH(double, sphere);
    QFETCH(int, axis);
    const Refraction r = anyAxisResidual(eye, lens);
    QCOMPARE(r.cylinder, 0.0);
    QVERIFY(!std::signbit(r.cylinder));
    QVERIFY2(std::fabs(r.sphere - sphere) < 1e-12, qPrintable(text(r)));
    QCOMPARE(r.axis, axis);
}

void TestPowerVector::transposition_data()
{
    QTest::addColumn<Refraction>("minus");
    QTest::addColumn<Refraction>("plus");
    QTest::newRow("30 to 120") << Refraction { -2, -1, 30 } << Refraction { -3, 1, 120 };
    QTest::newRow("90 to 180") << Refraction { 0.5, -0.25, 90 } << Refraction { 0.25, 0.25, 180 };
    QTest::newRow("180 to 90") << Refraction { 1, -2, 180 } << Refraction { -1, 2, 90 };
    QTest::newRow("91 to 1") << Refraction { 0, -5, 91 } << Refraction { -5, 5, 1 };
    QTest::newRow("1 to 91") << Refraction { 0, -5, 1 } << Refraction { -5, 5, 91 };
    QTest::newRow("a sphere stays") << Refraction { -1.25, 0, 65 } << Refraction { -1.25, 0, 65 };
}

void TestPowerVector::transposition()
{
    QFETCH(Refraction, minus);
    QFETCH(Refraction, plus);
    QCOMPARE(transposed(minus), plus);
    QCOMPARE(transposed(plus), minus);
}

void TestPowerVector::transpositionRoundTrips()
{
    // Over every axis and a spread of exact and inexact powers: transposing twice gives the
    // lens back, and the transposed lens has the same power matrix.
    for (int axis = 1; axis <= 180; ++axis)
        for (double sphere : { -5.0, 0.0, 0.1579798566743313, 4.75 })
            for (double cylinder : { -5.0, -0.6840402866513374, -0.25, 0.0, 1.5 }) {
                const Refraction r { sphere, cylinder, axis };
                const Refraction t = transposed(r);
                const Refraction back = transposed(t);
                const Matrix f = powerMatrix(r), g = powerMatrix(t);
                if (back.axis != axis || std::fabs(back.sphere - sphere) > 1e-12
                    || back.cylinder != cylinder || t.axis < 1 || t.axis > 180
                    || std::fabs(f.a - g.a) > 1e-12 || std::fabs(f.b - g.b) > 1e-12
                    || std::fabs(f.d - g.d) > 1e-12)
                    QFAIL(qPrintable(text(r) + " -> " + text(t) + " -> " + text(back)));
            }
}

void TestPowerVector::nearerOf90And180_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<int>("nearer");
    QTest::newRow("1") << 1 << 180;
    QTest::newRow("44") << 44 << 180;
    QTest::newRow("45 goes to 180") << 45 << 180;
    QTest::newRow("46") << 46 << 90;
    QTest::newRow("90") << 90 << 90;
    QTest::newRow("134") << 134 << 90;
    QTest::newRow("135 goes to 180") << 135 << 180;
    QTest::newRow("136") << 136 << 180;
    QTest::newRow("180") << 180 << 180;
}

void TestPowerVector::nearerOf90And180()
{
    QFETCH(int, axis);
    QFETCH(int, nearer);
    QCOMPARE(optics::nearerOf90And180(axis), nearer);
}

void TestPowerVector::details_data()
{
    QTest::addColumn<Refraction>("residual");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("english");
    QTest::newRow("oblique") << Refraction { -1, -1, 30 }
                             << "等価球面度数　-1.50Ｄ、プラス円柱表記　Ｓ-2.00Ｄ Ｃ+1.00Ｄ Ａ120゜"
                             << "Spherical equivalent -1.50D; plus-cylinder form S-2.00D C+1.00D "
                                "A120°";
    QTest::newRow("inexact powers")
        << anyAxisResidual({ -2, -1, 30 }, { -1.5, -1, 10 })
        << "等価球面度数　-0.50Ｄ、プラス円柱表記　Ｓ-0.84Ｄ Ｃ+0.68Ｄ Ａ155゜"
        << "Spherical equivalent -0.50D; plus-cylinder form S-0.84D C+0.68D A155°";
    QTest::newRow("plus equivalent")
        << Refraction { 1.5, -0.5, 180 }
        << "等価球面度数　+1.25Ｄ、プラス円柱表記　Ｓ+1.00Ｄ Ｃ+0.50Ｄ Ａ90゜"
        << "Spherical equivalent +1.25D; plus-cylinder form S+1.00D "
           "C+0.50D A90°";
    QTest::newRow("sphere") << Refraction { 0, 0, 45 }
                            << "等価球面度数　0.00Ｄ、プラス円柱表記　Ｓ0.00Ｄ Ｃ0.00Ｄ Ａ45゜"
                            << "Spherical equivalent 0.00D; plus-cylinder form S0.00D C0.00D A45°";
}

void TestPowerVector::details()
{
    QFETCH(Refraction, residual);
    QFETCH(QString, japanese);
    QFETCH(QString, english);
    QCOMPARE(QString::fromStdString(residualDetails(residual)), japanese);
    QCOMPARE(QString::fromStdString(residualDetails(residual, Language::English)), english);
}

QTEST_APPLESS_MAIN(TestPowerVector)
#include "tst_power_vector.moc"
