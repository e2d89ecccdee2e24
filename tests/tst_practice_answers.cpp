// The simulated patient's answers against an independent computation on the dioptric power
// matrix F = [[S + C sin²A, −C sinA cosA], [−C sinA cosA, S + C cos²A]] and its
// eigen-decomposition, which shares no formula with the power vectors the answers use: the
// chart line, the darkest clock-dial lines with the patient's mirror (and the rule of 30), the
// cross-cylinder's flips, the fogging check, and the words of each answer.
#include "acuity.h"
#include "answer_text.h"
#include "landolt_chart.h"
#include "patient.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace practice;
using optics::Refraction;

Q_DECLARE_METATYPE(optics::Refraction)
Q_DECLARE_METATYPE(practice::DialLook)
Q_DECLARE_METATYPE(practice::FlipAnswer)
Q_DECLARE_METATYPE(practice::CrossCylinderCheck)
Q_DECLARE_METATYPE(practice::CrossCylinder)
Q_DECLARE_METATYPE(practice::Change)

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// A symmetric 2 × 2 matrix [[a, b], [b, d]], dioptres. Lenses in contact add.
struct Matrix {
    double a, b, d;
};

Matrix powerMatrix(const Refraction& r)
{
    const double s = std::sin(r.axis * kDegree), c = std::cos(r.axis * kDegree);
    return { r.sphere + r.cylinder * s * s, -r.cylinder * s * c, r.sphere + r.cylinder * c * c };
}

Matrix operator-(const Matrix& x, const Matrix& y) { return { x.a - y.a, x.b - y.b, x.d - y.d }; }

// The blur strength as the root mean square of the two principal powers: the mean of the
// squared eigenvalues is half the sum of the squared entries.
double blurOf(const Matrix& f) { return std::sqrt((f.a * f.a + 2 * f.b * f.b + f.d * f.d) / 2); }

struct Vector {
    double x, y;
};

// The principal powers from the characteristic polynomial λ² − (a + d)λ + (ad − b²), each with
// its unit direction solved from (F − λI)v = 0, in the examiner's frame (x to the examiner's
// right, y up).
struct Principal {
    double power;
    Vector direction;
};

std::array<Principal, 2> eigenDecomposition(const Matrix& f)
{
    const double halfTrace = (f.a + f.d) / 2;
    const double root = std::sqrt(std::max(0.0, halfTrace * halfTrace - (f.a * f.d - f.b * f.b)));
    std::array<Principal, 2> result {};
    const double powers[2] = { halfTrace + root, halfTrace - root };
    for (int i = 0; i < 2; ++i) {
        const double l = powers[i];
        // The rows of F − λI give (b, λ − a) and (λ − d, b); the longer is the better
        // conditioned. A multiple of the identity has every direction: take the axes.
        Vector v = std::hypot(f.b, l - f.a) >= std::hypot(l - f.d, f.b) ? Vector { f.b, l - f.a }
                                                                        : Vector { l - f.d, f.b };
        double length = std::hypot(v.x, v.y);
        if (length < 1e-12) {
            v = i == 0 ? Vector { 1, 0 } : Vector { 0, 1 };
            length = 1;
        }
        result[static_cast<std::size_t>(i)] = { l, { v.x / length, v.y / length } };
    }
    return result;
}

// The blur across each line of the dial as the patient sees it, from the ellipse the pupil
// makes through the principal meridians: its extent along the line's normal. The patient
// faces the examiner, so the patient's right is the examiner's left (x changes sign). The line
// of hour h runs through the centre toward hour h of a clock face, 12 up and 3 at the
// patient's right.
std::array<double, 6> blurAcrossLines(const Matrix& f, bool mirror = true)
{
    const std::array<Principal, 2> principal = eigenDecomposition(f);
    std::array<double, 6> blur {};
    for (int hour = 1; hour <= 6; ++hour) {
        const Vector normal { std::cos(30 * hour * kDegree), -std::sin(30 * hour * kDegree) };
        double sum = 0;
        for (const Principal& p : principal) {
            const Vector seen { mirror ? -p.direction.x : p.direction.x, p.direction.y };
            const double along = p.power * (seen.x * normal.x + seen.y * normal.y);
            sum += along * along;
        }
        blur[static_cast<std::size_t>(hour - 1)] = std::sqrt(sum);
    }
    return blur;
}

// The hours of the darkest line and of the next darkest.
std::pair<int, int> twoDarkest(const std::array<double, 6>& blur)
{
    std::array<int, 6> order { 1, 2, 3, 4, 5, 6 };
    std::sort(order.begin(), order.end(), [&](int x, int y) { return blur[x - 1] < blur[y - 1]; });
    return { order[0], order[1] };
}

// What the answer must say of these blurs: all the same when they span less than the JND;
// otherwise the darkest line, or the two darkest, as many as are within the JND of the darkest
// is odd or even.
void checkDialAnswer(
    const DialAnswer& answer, const std::array<double, 6>& blur, const QString& what)
{
    std::array<int, 6> order { 1, 2, 3, 4, 5, 6 };
    std::sort(order.begin(), order.end(), [&](int x, int y) { return blur[x - 1] < blur[y - 1]; });
    const double darkest = blur[order[0] - 1];
    const double lightest = blur[order[5] - 1];
    const long dark = std::count_if(blur.begin(), blur.end(),
        [&](double b) { return b - darkest < kJustNoticeableBlur - 1e-9; });
    const QByteArray message = QString("%1: look %2 hour %3, blurs %4 %5 %6 %7 %8 %9")
                                   .arg(what)
                                   .arg(int(answer.look))
                                   .arg(answer.hour)
                                   .arg(blur[0])
                                   .arg(blur[1])
                                   .arg(blur[2])
                                   .arg(blur[3])
                                   .arg(blur[4])
                                   .arg(blur[5])
                                   .toUtf8();
    const char* fail = message.constData();
    if (lightest - darkest < kJustNoticeableBlur - 1e-9) {
        QVERIFY2(answer.look == DialLook::AllTheSame, fail);
        return;
    }
    if (dark % 2 == 1) {
        QVERIFY2(answer.look == DialLook::OneLine && answer.hour == order[0], fail);
        return;
    }
    QVERIFY2(answer.look == DialLook::TwoLines, fail);
    const int next = answer.hour % 6 + 1;
    QVERIFY2((answer.hour == order[0] && next == order[1])
            || (answer.hour == order[1] && next == order[0]),
        fail);
}

QString text(const Refraction& r)
{
    return QString("%1/%2x%3").arg(r.sphere).arg(r.cylinder).arg(r.axis);
}

// A small table of eyes and lenses at every kind of axis, for the comparisons over many cases.
std::vector<Refraction> eyeTable()
{
    std::vector<Refraction> eyes;
    for (const double sphere : { -2.0, 0.0, 1.5 })
        for (const double cylinder : { 0.0, -0.25, -1.0, -3.5 })
            for (int axis = 5; axis <= 180; axis += 5)
                eyes.push_back({ sphere, cylinder, axis });
    return eyes;
}

std::vector<Refraction> lensesFor(const Refraction& eye)
{
    return { { 0, 0, 180 }, { eye.sphere + 0.75, 0, 90 }, { eye.sphere, eye.cylinder, eye.axis },
        { 1.0, -0.5, 37 }, { eye.sphere - 0.25, eye.cylinder + 0.5, eye.axis % 180 + 8 },
        { -2.0, -2.0, 180 - eye.axis % 90 } };
}

} // namespace

class TstPracticeAnswers : public QObject {
    Q_OBJECT

private slots:
    void chartLine_data()
    {
        QTest::addColumn<Refraction>("eye");
        QTest::addColumn<Refraction>("lens");
        QTest::addColumn<double>("pupil");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("line");
        // Worked through the acuity rule MAR = √(1 + (0.644·p·B)²) with B from the matrices.
        QTest::newRow("corrected: 1.0, never finer")
            << Refraction { -2, -1, 30 } << Refraction { -2, -1, 30 } << 4.0 << true << 1.0;
        QTest::newRow("0.25 D left, 4 mm: 0.84")
            << Refraction { -2, 0, 180 } << Refraction { -1.75, 0, 180 } << 4.0 << true << 0.8;
        QTest::newRow("0.25 D left, 2 mm: 0.95")
            << Refraction { -2, 0, 180 } << Refraction { -1.75, 0, 180 } << 2.0 << true << 0.9;
        QTest::newRow("1 D of cylinder, 4 mm: B 0.5, 0.61")
            << Refraction { 0.5, -1, 45 } << Refraction { 0, 0, 180 } << 4.0 << true << 0.6;
        // MAR = √(1 + 2.576²) = 2.763′, decimal 0.362: the 0.3 line, never the 0.4 that rounding
        // would give, as the patient's view says it too.
        QTest::newRow("1 D sphere, 4 mm: 0.36 reads 0.3")
            << Refraction { -1, 0, 180 } << Refraction { 0, 0, 180 } << 4.0 << true << 0.3;
        QTest::newRow("-2.00 at 8 mm: 0.097, none")
            << Refraction { -2, 0, 90 } << Refraction { 0, 0, 180 } << 8.0 << false << 0.0;
        QTest::newRow("-2.00 at 4 mm: 0.19")
            << Refraction { -2, 0, 90 } << Refraction { 0, 0, 180 } << 4.0 << true << 0.1;
        QTest::newRow("-5/-5 uncorrected: none")
            << Refraction { -5, -5, 74 } << Refraction { 0, 0, 180 } << 2.0 << false << 0.0;
    }

    void chartLine()
    {
        QFETCH(Refraction, eye);
        QFETCH(Refraction, lens);
        QFETCH(double, pupil);
        QFETCH(bool, reads);
        QFETCH(double, line);
        QCOMPARE(Patient(eye).readChart(lens, pupil), (ChartAnswer { reads, line }));
    }

    // Over the table, the line read is the finest at or below the estimate for the blur
    // strength of the residual matrix, and the next finer row is beyond it.
    void chartLineFollowsTheResidual()
    {
        for (const Refraction& eye : eyeTable())
            for (const Refraction& lens : lensesFor(eye))
                for (const double pupil : { 2.0, 4.0, 8.0 }) {
                    const double acuity = vision::estimateAcuity(
                        blurOf(powerMatrix(eye) - powerMatrix(lens)), pupil)
                                              .decimal;
                    const ChartAnswer a = Patient(eye).readChart(lens, pupil);
                    const auto rows = vision::kChartRows;
                    const auto finer = std::upper_bound(
                        rows.begin(), rows.end(), a.readsALine ? a.decimal : 0.0);
                    const QString what = text(eye) + " behind " + text(lens);
                    QVERIFY2(!a.readsALine || a.decimal <= acuity + 1e-9, qPrintable(what));
                    QVERIFY2(finer == rows.end() || *finer > acuity, qPrintable(what));
                    QVERIFY2(std::find(rows.begin(), rows.end(), a.decimal) != rows.end()
                            || !a.readsALine,
                        qPrintable(what));
                }
    }

    // The blur across each line equals the ellipse's extent across it from the eigen-
    // decomposition, seen in the mirror; and the answer names what those blurs say.
    void dialFollowsTheEigenDecomposition()
    {
        for (const Refraction& eye : eyeTable())
            for (const Refraction& lens : lensesFor(eye)) {
                const Matrix f = powerMatrix(eye) - powerMatrix(lens);
                const std::array<double, 6> expected = blurAcrossLines(f);
                const optics::PowerVector r = optics::powerVector(eye) - optics::powerVector(lens);
                const QString what = text(eye) + " behind " + text(lens);
                for (int hour = 1; hour <= 6; ++hour)
                    QVERIFY2(std::fabs(dialLineBlur(r, hour) - expected[hour - 1]) < 1e-9,
                        qPrintable(what + QString(" hour %1").arg(hour)));
                checkDialAnswer(Patient(eye).lookAtDial(lens), expected, what);
                if (QTest::currentTestFailed())
                    return;
            }
    }

    void ruleOf30_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<DialLook>("look");
        QTest::addColumn<int>("hour");
        QTest::addColumn<bool>("mirrorMatters");
        for (int hour = 1; hour <= 6; ++hour) {
            QTest::addRow("axis %d", 30 * hour)
                << 30 * hour << DialLook::OneLine << hour << (hour != 3 && hour != 6);
            QTest::addRow("axis %d", 30 * hour - 15)
                << 30 * hour - 15 << DialLook::TwoLines << (hour + 4) % 6 + 1 << true;
        }
        QTest::newRow("axis 7") << 7 << DialLook::OneLine << 6 << false;
        QTest::newRow("axis 38") << 38 << DialLook::OneLine << 1 << true;
        QTest::newRow("axis 97") << 97 << DialLook::OneLine << 3 << false;
        QTest::newRow("axis 103, nearly between") << 103 << DialLook::TwoLines << 3 << true;
        QTest::newRow("axis 172") << 172 << DialLook::OneLine << 6 << false;
    }

    // A fogged eye with a minus cylinder at axis A sees darkest the line through hour A / 30;
    // near the middle between two lines, both. Without the mirror the independent computation
    // names other lines wherever the mirror image of the axis falls nearer another line.
    void ruleOf30()
    {
        QFETCH(int, axis);
        QFETCH(DialLook, look);
        QFETCH(int, hour);
        QFETCH(bool, mirrorMatters);
        const Refraction eye { 0, -1, axis };
        const Refraction fog { 0.75, 0, 180 };
        const DialAnswer answer = Patient(eye).lookAtDial(fog);
        QCOMPARE(answer, (DialAnswer { look, hour }));
        const Matrix f = powerMatrix(eye) - powerMatrix(fog);
        checkDialAnswer(answer, blurAcrossLines(f), "fogged");
        const auto [darkest, next] = twoDarkest(blurAcrossLines(f, false));
        const bool unmirroredAgrees = look == DialLook::OneLine
            ? darkest == hour
            : (darkest == hour && next == hour % 6 + 1)
                || (next == hour && darkest == hour % 6 + 1);
        QCOMPARE(!unmirroredAgrees, mirrorMatters);
    }

    void dialBeyondTheRule_data()
    {
        QTest::addColumn<Refraction>("eye");
        QTest::addColumn<Refraction>("lens");
        QTest::addColumn<DialLook>("look");
        QTest::addColumn<int>("hour");
        QTest::newRow("cylinder over-corrected: turned by 90°")
            << Refraction { 0, -1, 30 } << Refraction { 0.75, -2, 30 } << DialLook::OneLine << 4;
        QTest::newRow("not fogged, M > 0: the other line")
            << Refraction { 1, -1, 30 } << Refraction { 0, 0, 180 } << DialLook::OneLine << 4;
        QTest::newRow("M = 0: a round blur, all the same")
            << Refraction { 0.5, -1, 30 } << Refraction { 0, 0, 180 } << DialLook::AllTheSame << 0;
        QTest::newRow("cylinder corrected under fog")
            << Refraction { -1, -2.5, 65 } << Refraction { -0.5, -2.5, 65 } << DialLook::AllTheSame
            << 0;
        QTest::newRow("0.25 D left under 0.50 fog is seen")
            << Refraction { -1, -2.5, 60 } << Refraction { -0.5, -2.25, 60 } << DialLook::OneLine
            << 2;
        QTest::newRow("with the rule, 12-6")
            << Refraction { -1, -1, 180 } << Refraction { 0, 0, 180 } << DialLook::OneLine << 6;
        QTest::newRow("against the rule, 3-9")
            << Refraction { -1, -1, 90 } << Refraction { 0, 0, 90 } << DialLook::OneLine << 3;
    }

    void dialBeyondTheRule()
    {
        QFETCH(Refraction, eye);
        QFETCH(Refraction, lens);
        QFETCH(DialLook, look);
        QFETCH(int, hour);
        QCOMPARE(Patient(eye).lookAtDial(lens), (DialAnswer { look, hour }));
    }

    void dialGrouping_data()
    {
        QTest::addColumn<QList<double>>("blur");
        QTest::addColumn<DialLook>("look");
        QTest::addColumn<int>("hour");
        QTest::newRow("one") << QList<double> { 0.9, 0.7, 0.5, 0.7, 0.9, 1.0 } << DialLook::OneLine
                             << 3;
        QTest::newRow("two") << QList<double> { 0.9, 0.55, 0.5, 0.75, 0.9, 1.0 }
                             << DialLook::TwoLines << 2;
        QTest::newRow("three, the middle")
            << QList<double> { 0.9, 0.55, 0.5, 0.58, 0.9, 1.0 } << DialLook::OneLine << 3;
        QTest::newRow("four, the middle two")
            << QList<double> { 0.59, 0.55, 0.5, 0.52, 0.9, 1.0 } << DialLook::TwoLines << 2;
        QTest::newRow("five, opposite the lightest")
            << QList<double> { 0.59, 0.55, 0.5, 0.52, 0.57, 1.0 } << DialLook::OneLine << 3;
        QTest::newRow("two round the top: 12-6 and 1-7")
            << QList<double> { 0.52, 0.8, 0.9, 0.95, 0.7, 0.5 } << DialLook::TwoLines << 6;
        QTest::newRow("three round the top")
            << QList<double> { 0.52, 0.8, 0.9, 0.95, 0.55, 0.5 } << DialLook::OneLine << 6;
        QTest::newRow("all within the JND")
            << QList<double> { 0.5, 0.55, 0.59, 0.55, 0.5, 0.52 } << DialLook::AllTheSame << 0;
        QTest::newRow("a JND exactly is seen")
            << QList<double> { 0.5, 0.55, 0.6, 0.7, 0.65, 0.55 } << DialLook::OneLine << 1;
    }

    // Which lines the patient names when several look alike.
    void dialGrouping()
    {
        QFETCH(QList<double>, blur);
        QFETCH(DialLook, look);
        QFETCH(int, hour);
        std::array<double, 6> lines {};
        std::copy(blur.begin(), blur.end(), lines.begin());
        QCOMPARE(dialAnswer(lines), (DialAnswer { look, hour }));
    }

    void flipAxes_data()
    {
        QTest::addColumn<int>("lensAxis");
        QTest::addColumn<CrossCylinderCheck>("check");
        QTest::addColumn<int>("one");
        QTest::addColumn<int>("two");
        QTest::newRow("power at 30") << 30 << CrossCylinderCheck::Power << 30 << 120;
        QTest::newRow("power at 180") << 180 << CrossCylinderCheck::Power << 180 << 90;
        QTest::newRow("axis at 30") << 30 << CrossCylinderCheck::Axis << 75 << 165;
        QTest::newRow("axis at 170") << 170 << CrossCylinderCheck::Axis << 35 << 125;
        QTest::newRow("axis at 135") << 135 << CrossCylinderCheck::Axis << 180 << 90;
        QTest::newRow("axis at 45") << 45 << CrossCylinderCheck::Axis << 90 << 180;
    }

    void flipAxes()
    {
        QFETCH(int, lensAxis);
        QFETCH(CrossCylinderCheck, check);
        QFETCH(int, one);
        QFETCH(int, two);
        const Refraction lens { -1, -1, lensAxis };
        QCOMPARE(flipMinusAxis(lens, check, Flip::One), one);
        QCOMPARE(flipMinusAxis(lens, check, Flip::Two), two);
    }

    void crossCylinder_data()
    {
        QTest::addColumn<Refraction>("eye");
        QTest::addColumn<Refraction>("lens");
        QTest::addColumn<CrossCylinderCheck>("check");
        QTest::addColumn<CrossCylinder>("crossCylinder");
        QTest::addColumn<FlipAnswer>("answer");
        const Refraction eye { 0, -1, 30 };
        const auto power = CrossCylinderCheck::Power;
        const auto axis = CrossCylinderCheck::Axis;
        // At the best sphere: the lens keeps the eye's spherical equivalent, −0.50.
        QTest::newRow("0.50 too little cylinder: 1, more")
            << eye << Refraction { -0.25, -0.5, 30 } << power << CrossCylinder::Quarter
            << FlipAnswer::One;
        QTest::newRow("0.50 too much cylinder: 2, less")
            << eye << Refraction { 0.25, -1.5, 30 } << power << CrossCylinder::Quarter
            << FlipAnswer::Two;
        QTest::newRow("no cylinder yet, ±0.50: 1")
            << eye << Refraction { -0.5, 0, 30 } << power << CrossCylinder::Half << FlipAnswer::One;
        QTest::newRow("right power: the same")
            << eye << eye << power << CrossCylinder::Quarter << FlipAnswer::Same;
        QTest::newRow("axis 10° short: 1, turn up")
            << eye << Refraction { 0, -1, 20 } << axis << CrossCylinder::Quarter << FlipAnswer::One;
        QTest::newRow("axis 10° over: 2, turn down")
            << eye << Refraction { 0, -1, 40 } << axis << CrossCylinder::Half << FlipAnswer::Two;
        QTest::newRow("right axis: the same")
            << eye << eye << axis << CrossCylinder::Half << FlipAnswer::Same;
        QTest::newRow("short across 180: 1, turn up through 180")
            << Refraction { 0, -1.5, 5 } << Refraction { 0, -1.5, 175 } << axis
            << CrossCylinder::Quarter << FlipAnswer::One;
        QTest::newRow("5° on 0.75 D is seen")
            << Refraction { 0, -0.75, 90 } << Refraction { 0, -0.75, 85 } << axis
            << CrossCylinder::Quarter << FlipAnswer::One;
        QTest::newRow("3° on 0.75 D is not")
            << Refraction { 0, -0.75, 90 } << Refraction { 0, -0.75, 87 } << axis
            << CrossCylinder::Quarter << FlipAnswer::Same;
        QTest::newRow("far from the best sphere the flips blur alike")
            << eye << Refraction { 2, -0.5, 30 } << power << CrossCylinder::Quarter
            << FlipAnswer::Same;
    }

    void crossCylinder()
    {
        QFETCH(Refraction, eye);
        QFETCH(Refraction, lens);
        QFETCH(CrossCylinderCheck, check);
        QFETCH(CrossCylinder, crossCylinder);
        QFETCH(FlipAnswer, answer);
        QCOMPARE(Patient(eye).compareFlips(lens, check, crossCylinder), answer);
    }

    // Over the table, both checks with both cross-cylinders: the flip whose residual matrix has
    // the smaller root mean square principal power is clearer, unless the two differ by less
    // than the JND. The cross-cylinder of a flip is +p / −2p with its minus axis where the
    // clinician holds it.
    void crossCylinderFollowsTheMatrices()
    {
        for (const Refraction& eye : eyeTable())
            for (const Refraction& lens : lensesFor(eye))
                for (const CrossCylinderCheck check :
                    { CrossCylinderCheck::Power, CrossCylinderCheck::Axis })
                    for (const CrossCylinder cc : { CrossCylinder::Quarter, CrossCylinder::Half }) {
                        const double p = cc == CrossCylinder::Quarter ? 0.25 : 0.5;
                        const int handle = check == CrossCylinderCheck::Power ? 0 : 45;
                        const Matrix residual = powerMatrix(eye) - powerMatrix(lens);
                        const double one = blurOf(
                            residual - powerMatrix({ p, -2 * p, (lens.axis + handle) % 180 }));
                        const double two = blurOf(
                            residual - powerMatrix({ p, -2 * p, (lens.axis + handle + 90) % 180 }));
                        const FlipAnswer expected
                            = std::fabs(one - two) < kJustNoticeableBlur - 1e-9 ? FlipAnswer::Same
                            : one < two                                         ? FlipAnswer::One
                                                                                : FlipAnswer::Two;
                        QVERIFY2(Patient(eye).compareFlips(lens, check, cc) == expected,
                            qPrintable(text(eye) + " behind " + text(lens)
                                + QString(" check %1 ±%2").arg(int(check)).arg(p)));
                    }
    }

    void fogCheck_data()
    {
        QTest::addColumn<Refraction>("eye");
        QTest::addColumn<Refraction>("lens");
        QTest::addColumn<Change>("change");
        QTest::newRow("0.25 under-plussed: better")
            << Refraction { 1.25, 0, 180 } << Refraction { 1, 0, 180 } << Change::Better;
        QTest::newRow("at the best: worse")
            << Refraction { 1.25, 0, 180 } << Refraction { 1.25, 0, 180 } << Change::Worse;
        QTest::newRow("fogged: worse")
            << Refraction { -2, 0, 180 } << Refraction { -1, 0, 180 } << Change::Worse;
        QTest::newRow("far under-plussed: better")
            << Refraction { 3, 0, 180 } << Refraction { 0, 0, 180 } << Change::Better;
        QTest::newRow("0.25 D cylinder astride: the same")
            << Refraction { 0.25, -0.25, 70 } << Refraction { 0, 0, 180 } << Change::Same;
        QTest::newRow("a large cylinder masks a step")
            << Refraction { 1, -5, 70 } << Refraction { -1, 0, 180 } << Change::Same;
    }

    void fogCheck()
    {
        QFETCH(Refraction, eye);
        QFETCH(Refraction, lens);
        QFETCH(Change, change);
        QCOMPARE(Patient(eye).fogCheck(lens), change);
    }

    // Over the table, against the blur of the residual matrices with and without the +0.25.
    void fogCheckFollowsTheMatrices()
    {
        for (const Refraction& eye : eyeTable())
            for (const Refraction& lens : lensesFor(eye)) {
                const Matrix residual = powerMatrix(eye) - powerMatrix(lens);
                const double before = blurOf(residual);
                const double after = blurOf(residual - powerMatrix({ 0.25, 0, 180 }));
                const Change expected = std::fabs(after - before) < kJustNoticeableBlur - 1e-9
                    ? Change::Same
                    : after < before ? Change::Better
                                     : Change::Worse;
                QVERIFY2(Patient(eye).fogCheck(lens) == expected,
                    qPrintable(text(eye) + " behind " + text(lens)));
            }
    }

    // The answers' words in both languages, the dash of a line's name an en dash.
    void answerTexts()
    {
        using optics::Language;
        const auto both = [](const std::string& japanese, const std::string& english) {
            return QString::fromStdString(japanese) + " | " + QString::fromStdString(english);
        };
        const auto chart = [&](ChartAnswer a) {
            return both(
                chartAnswerText(a, Language::Japanese), chartAnswerText(a, Language::English));
        };
        const auto dial = [&](DialAnswer a) {
            return both(
                dialAnswerText(a, Language::Japanese), dialAnswerText(a, Language::English));
        };
        QCOMPARE(chart({ true, 0.5 }), QString("0.5 の行まで読めます | I can read the 0.5 line"));
        QCOMPARE(chart({ true, 1.0 }), QString("1.0 の行まで読めます | I can read the 1.0 line"));
        QCOMPARE(chart({ false, 0 }), QString("どの行も読めません | I cannot read any line"));
        QCOMPARE(dial({ DialLook::OneLine, 6 }),
            QString("12–6 の線が濃く見えます | The 12–6 line looks darkest"));
        QCOMPARE(dial({ DialLook::TwoLines, 1 }),
            QString("1–7 と 2–8 の線が濃く見えます | The 1–7 and 2–8 lines look darkest"));
        QCOMPARE(dial({ DialLook::TwoLines, 6 }),
            QString("12–6 と 1–7 の線が濃く見えます | The 12–6 and 1–7 lines look darkest"));
        QCOMPARE(dial({ DialLook::OneLine, 5 }),
            QString("5–11 の線が濃く見えます | The 5–11 line looks darkest"));
        QCOMPARE(dial({ DialLook::AllTheSame, 0 }),
            QString("どの線も同じに見えます | All the lines look the same"));
        QCOMPARE(QString::fromStdString(dialLineText(3)), QString("3–9"));
        QCOMPARE(QString::fromStdString(dialLineText(3)).at(1), QChar(0x2013));
        QCOMPARE(both(flipAnswerText(FlipAnswer::One, Language::Japanese),
                     flipAnswerText(FlipAnswer::Two, Language::English)),
            QString("1 のほうがはっきりします | 2 is clearer"));
        QCOMPARE(both(flipAnswerText(FlipAnswer::Same, Language::Japanese),
                     flipAnswerText(FlipAnswer::Same, Language::English)),
            QString("同じです | The same"));
        QCOMPARE(both(changeText(Change::Better, Language::Japanese),
                     changeText(Change::Worse, Language::Japanese)),
            QString("良くなりました | ぼやけました"));
        QCOMPARE(both(changeText(Change::Same, Language::Japanese),
                     changeText(Change::Better, Language::English)),
            QString("変わりません | Better"));
        QCOMPARE(
            QString::fromStdString(changeText(Change::Worse, Language::English)), QString("Worse"));
    }
};

QTEST_APPLESS_MAIN(TstPracticeAnswers)
#include "tst_practice_answers.moc"
