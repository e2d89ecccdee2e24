// The side view of a residual at any axis: its two principal meridians and their colours, what
// the focal diagram draws for them, the focal lines and the blur ellipse as the examiner sees
// them, and the pencils' labels.
#include "any_axis_view.h"
#include "focal_geometry.h"
#include "power_vector.h"
#include "residual.h"

#include <QtTest>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>

using namespace optics;

Q_DECLARE_METATYPE(optics::Refraction)

namespace {

constexpr double kX0 = 8520; // the retina
constexpr double kY0 = 4080; // the optical axis

// The value an element's property ends with after all updates, or NaN when none sets it.
double finalValue(
    const FocalGeometry& g, DiagramElement element, std::optional<double> ElementUpdate::*property)
{
    double value = std::nan("");
    for (const ElementUpdate& u : g)
        if (u.element == element && (u.*property))
            value = *(u.*property);
    return value;
}

QString text(const Refraction& r)
{
    return QString("%1/%2x%3").arg(r.sphere, 0, 'g', 17).arg(r.cylinder, 0, 'g', 17).arg(r.axis);
}

// The dioptric power matrix of S / C x A, [[S + C sin²A, -C sinA cosA], [-C sinA cosA,
// S + C cos²A]], applied to the unit vector of a meridian: a principal meridian of power P is
// an eigenvector, F n = P n.
bool isPrincipal(const Refraction& r, int meridian, double power)
{
    const double a = r.axis * std::numbers::pi / 180.0, m = meridian * std::numbers::pi / 180.0;
    const double sa = std::sin(a), ca = std::cos(a), x = std::cos(m), y = std::sin(m);
    const double f11 = r.sphere + r.cylinder * sa * sa, f12 = -r.cylinder * sa * ca;
    const double f22 = r.sphere + r.cylinder * ca * ca;
    return std::fabs(f11 * x + f12 * y - power * x) < 1e-9
        && std::fabs(f12 * x + f22 * y - power * y) < 1e-9;
}

} // namespace

class TestAnyAxisView : public QObject {
    Q_OBJECT

private slots:
    void classicAxesDrawAsTheDefaultMode();
    void pencilsAreThePrincipalMeridians();
    void blueIsNearerVertical_data();
    void blueIsNearerVertical();
    void drawnAtTheEyesAxis_data();
    void drawnAtTheEyesAxis();
    void focalLinesAsTheExaminerSeesThem_data();
    void focalLinesAsTheExaminerSeesThem();
    void blurEllipseTurnedToTheAxis_data();
    void blurEllipseTurnedToTheAxis();
    void labels_data();
    void labels();
};

void TestAnyAxisView::classicAxesDrawAsTheDefaultMode()
{
    // Every eye and lens the sliders can set with both axes at 90 or 180: the side view of the
    // residual on power vectors draws, update for update, what the default mode draws for the
    // residual that keeps the eye's axis; its blur ellipse has the default ellipse's box. Both
    // drawings are pure functions of their refractions, so each distinct pair of inputs (to the
    // last bit) is drawn and compared once: 10 682 pairs for the 2 965 284 states.
    std::set<std::array<std::uint64_t, 9>> compared;
    const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
    for (int eyeAxis : { 90, 180 })
        for (int lensAxis : { 90, 180 })
            for (int es = 0; es <= 40; ++es)
                for (int ec = 0; ec <= 20; ++ec)
                    for (int ls = 0; ls <= 40; ++ls)
                        for (int lc = 0; lc <= 20; ++lc) {
                            const Refraction eye { sliderDioptres(es), sliderDioptres(ec),
                                eyeAxis };
                            const Refraction lens { sliderDioptres(ls), sliderDioptres(lc),
                                lensAxis };
                            const Refraction today = residualRefraction(eye.sphere, eye.cylinder,
                                eye.axis, lens.sphere, lens.cylinder, lens.axis);
                            const Refraction residual = anyAxisResidual(eye, lens);
                            const AnyAxisSideView view = anyAxisSideView(residual, eye.axis, kX0);
                            const Refraction& drawn = view.drawn;
                            if (!compared
                                     .insert({ bits(today.sphere), bits(today.cylinder),
                                         std::uint64_t(today.axis), bits(drawn.sphere),
                                         bits(drawn.cylinder), std::uint64_t(drawn.axis),
                                         bits(residual.sphere), bits(residual.cylinder),
                                         std::uint64_t(residual.axis) })
                                     .second)
                                continue;
                            const FocalGeometry g = computeFocalGeometry(today, kX0, kY0);
                            const BlurEllipse& e = view.blur;
                            const bool along180 = e.axis == 180;
                            const double halfWidth = along180 ? e.alongAxis : e.acrossAxis;
                            const double halfHeight = along180 ? e.acrossAxis : e.alongAxis;
                            using enum DiagramElement;
                            if (computeFocalGeometry(drawn, kX0, kY0) != g
                                || (e.axis != 90 && e.axis != 180)
                                || std::fabs(e.centreX - halfWidth
                                       - finalValue(g, Shape4, &ElementUpdate::left))
                                    > 1e-9
                                || std::fabs(
                                       2 * halfWidth - finalValue(g, Shape4, &ElementUpdate::width))
                                    > 1e-9
                                || std::fabs(e.centreY - halfHeight
                                       - finalValue(g, Shape4, &ElementUpdate::top))
                                    > 1e-9
                                || std::fabs(2 * halfHeight
                                       - finalValue(g, Shape4, &ElementUpdate::height))
                                    > 1e-9)
                                QFAIL(qPrintable(
                                    QString("eye %1, lens %2: today %3, drawn %4")
                                        .arg(text(eye), text(lens), text(today), text(drawn))));
                        }
}

void TestAnyAxisView::pencilsAreThePrincipalMeridians()
{
    // For residuals of either sign of cylinder at every axis: each pencil's meridian is a
    // principal meridian of the power matrix with the pencil's power, the blue one is at least
    // as near vertical as the magenta one, each focal line lies along the other meridian, and
    // the focal diagram draws the blue pencil as the vertical one (rays Line20, Line21) and the
    // magenta one as the oblique one (Line22, Line23), whatever the eye's axis.
    using enum DiagramElement;
    for (int axis = 1; axis <= 180; ++axis)
        for (double sphere : { -10.0, -1.25, 0.0, 0.1579798566743313, 4.5 })
            for (double cylinder : { -5.0, -0.6840402866513374, -0.25, 0.0, 2.0 })
                for (int eyeAxis : { 1, 45, 90, 100, 135, 180 }) {
                    const Refraction r { sphere, cylinder, axis };
                    const AnyAxisSideView v = anyAxisSideView(r, eyeAxis, kX0);
                    const FocalGeometry g = computeFocalGeometry(v.drawn, kX0, kY0);
                    const int blueOff = std::abs(v.blue.meridian - 90);
                    const int magentaOff = std::abs(v.magenta.meridian - 90);
                    if (!isPrincipal(r, v.blue.meridian, v.blue.power)
                        || !isPrincipal(r, v.magenta.meridian, v.magenta.power)
                        || std::abs(v.blue.meridian - v.magenta.meridian) != 90
                        || blueOff > magentaOff || v.blue.focalLine != v.magenta.meridian
                        || v.magenta.focalLine != v.blue.meridian
                        || std::fabs(finalValue(g, Line20, &ElementUpdate::x2) - v.blue.focusX)
                            > 1e-9
                        || std::fabs(finalValue(g, Line22, &ElementUpdate::x2) - v.magenta.focusX)
                            > 1e-9)
                        QFAIL(qPrintable(QString("%1 behind an eye at %2: blue %3° %4, magenta "
                                                 "%5° %6, drawn %7")
                                             .arg(text(r))
                                             .arg(eyeAxis)
                                             .arg(v.blue.meridian)
                                             .arg(v.blue.power)
                                             .arg(v.magenta.meridian)
                                             .arg(v.magenta.power)
                                             .arg(text(v.drawn))));
                }
}

void TestAnyAxisView::blueIsNearerVertical_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<int>("blue");
    QTest::addColumn<double>("bluePower");
    QTest::addColumn<int>("magenta");
    // The residual -1.00 / -2.00: power -1 along the axis, -3 across it.
    QTest::newRow("180: vertical is across") << 180 << 90 << -3.0 << 180;
    QTest::newRow("90: vertical is along") << 90 << 90 << -1.0 << 180;
    QTest::newRow("30") << 30 << 120 << -3.0 << 30;
    QTest::newRow("60") << 60 << 60 << -1.0 << 150;
    QTest::newRow("44") << 44 << 134 << -3.0 << 44;
    QTest::newRow("46") << 46 << 46 << -1.0 << 136;
    QTest::newRow("134") << 134 << 134 << -1.0 << 44;
    QTest::newRow("136") << 136 << 46 << -3.0 << 136;
    QTest::newRow("1") << 1 << 91 << -3.0 << 1;
    QTest::newRow("179") << 179 << 89 << -3.0 << 179;
    // Equally far from vertical: the 45° meridian is blue, along the axis or across it.
    QTest::newRow("45: the 45 meridian, along") << 45 << 45 << -1.0 << 135;
    QTest::newRow("135: the 45 meridian, across") << 135 << 45 << -3.0 << 135;
}

void TestAnyAxisView::blueIsNearerVertical()
{
    QFETCH(int, axis);
    QFETCH(int, blue);
    QFETCH(double, bluePower);
    QFETCH(int, magenta);
    const AnyAxisSideView v = anyAxisSideView({ -1, -2, axis }, axis, kX0);
    QCOMPARE(v.blue.meridian, blue);
    QCOMPARE(v.blue.power, bluePower);
    QCOMPARE(v.magenta.meridian, magenta);
    QCOMPARE(v.magenta.power, bluePower == -1.0 ? -3.0 : -1.0);
}

void TestAnyAxisView::drawnAtTheEyesAxis_data()
{
    QTest::addColumn<Refraction>("residual");
    QTest::addColumn<int>("eyeAxis");
    QTest::addColumn<Refraction>("drawn");
    // -1.00 / -2.00 x 30: blue is 120° at -3, magenta 30° at -1. The drawing writes it at the
    // eye's axis taken to the nearer of 90 and 180; 45 and 135 go to 180.
    QTest::newRow("eye at 30: at 180")
        << Refraction { -1, -2, 30 } << 30 << Refraction { -1, -2, 180 };
    QTest::newRow("eye at 60: at 90")
        << Refraction { -1, -2, 30 } << 60 << Refraction { -3, 2, 90 };
    QTest::newRow("eye at 45: at 180")
        << Refraction { -1, -2, 30 } << 45 << Refraction { -1, -2, 180 };
    QTest::newRow("eye at 135: at 180")
        << Refraction { -1, -2, 30 } << 135 << Refraction { -1, -2, 180 };
    QTest::newRow("eye at 134: at 90")
        << Refraction { -1, -2, 30 } << 134 << Refraction { -3, 2, 90 };
    // A residual at 90 behind an eye at 180 is drawn at 180 with a plus cylinder, as the default
    // mode draws it.
    QTest::newRow("plus cylinder at 180")
        << Refraction { 1, -1, 90 } << 180 << Refraction { 0, 1, 180 };
    QTest::newRow("sphere") << Refraction { 0.75, 0, 17 } << 17 << Refraction { 0.75, 0, 180 };
}

void TestAnyAxisView::drawnAtTheEyesAxis()
{
    QFETCH(Refraction, residual);
    QFETCH(int, eyeAxis);
    QFETCH(Refraction, drawn);
    const Refraction got = anyAxisSideView(residual, eyeAxis, kX0).drawn;
    QVERIFY2(got == drawn, qPrintable(text(got)));
}

void TestAnyAxisView::focalLinesAsTheExaminerSeesThem_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("blueLineDx");
    QTest::addColumn<double>("blueLineDy");
    // The residual -1.00 / -2.00: the meridian across the axis (-3 D) focuses first, nearer the
    // refracting plane, and forms its focal line along the axis; the meridian along the axis
    // forms its line across the axis. The expected directions of the blue pencil's line are
    // written out on the screen (y downwards), one way along the line.
    const double h = std::sqrt(0.5), s3 = std::sqrt(3.0) / 2;
    QTest::newRow("180: with the rule, blue focal line horizontal") << 180 << 1.0 << 0.0;
    QTest::newRow("90: against the rule, blue focal line horizontal") << 90 << 1.0 << 0.0;
    QTest::newRow("30: blue 120, its line at 30 rising to the right") << 30 << s3 << -0.5;
    QTest::newRow("60: blue 60, its line at 150 rising to the left") << 60 << -s3 << -0.5;
    QTest::newRow("45: blue 45, its line at 135") << 45 << -h << -h;
    QTest::newRow("135: blue 45, its line at 135") << 135 << -h << -h;
    QTest::newRow("120: blue 120, its line at 30") << 120 << s3 << -0.5;
}

void TestAnyAxisView::focalLinesAsTheExaminerSeesThem()
{
    QFETCH(int, axis);
    QFETCH(double, blueLineDx);
    QFETCH(double, blueLineDy);
    const AnyAxisSideView v = anyAxisSideView({ -1, -2, axis }, axis, kX0);
    // Lines have no sense of direction: compare up to sign.
    const ScreenDirection d = screenDirection(v.blue.focalLine);
    QVERIFY2(std::fabs(d.dx * blueLineDy - d.dy * blueLineDx) < 1e-12,
        qPrintable(QString("line at %1°: (%2, %3)").arg(v.blue.focalLine).arg(d.dx).arg(d.dy)));
    QVERIFY(std::fabs(std::hypot(d.dx, d.dy) - 1) < 1e-12);
    // Each line lies across its own meridian.
    const ScreenDirection m = screenDirection(v.blue.meridian);
    QVERIFY(std::fabs(m.dx * d.dx + m.dy * d.dy) < 1e-12);
    // The more myopic pencil focuses first.
    const bool blueFirst = v.blue.power == -3.0;
    QCOMPARE(v.blue.focusX < v.magenta.focusX, blueFirst);
    QCOMPARE(v.blue.focusX, kX0 + kTwipsPerDioptre * v.blue.power);
}

void TestAnyAxisView::blurEllipseTurnedToTheAxis_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    // The residual's axis on a y-down screen, worked out by hand from the examiner's view:
    // 0° at the examiner's right, counter-clockwise, so a rising axis has dy < 0.
    const double h = std::sqrt(0.5), s3 = std::sqrt(3.0) / 2;
    const double c1 = std::cos(std::numbers::pi / 180), s1 = std::sin(std::numbers::pi / 180);
    QTest::newRow("1") << 1 << c1 << -s1;
    QTest::newRow("30, up to the right") << 30 << s3 << -0.5;
    QTest::newRow("45") << 45 << h << -h;
    QTest::newRow("60") << 60 << 0.5 << -s3;
    QTest::newRow("90, upright") << 90 << 0.0 << -1.0;
    QTest::newRow("120, up to the left") << 120 << -0.5 << -s3;
    QTest::newRow("135") << 135 << -h << -h;
    QTest::newRow("150") << 150 << -s3 << -0.5;
    QTest::newRow("179") << 179 << -c1 << -s1;
    QTest::newRow("180") << 180 << -1.0 << 0.0;
}

void TestAnyAxisView::blurEllipseTurnedToTheAxis()
{
    QFETCH(int, axis);
    QFETCH(double, dx);
    QFETCH(double, dy);
    // -0.50 / -1.75: unequal blur along and across the axis.
    const Refraction r { -0.5, -1.75, axis };
    const BlurEllipse e = anyAxisSideView(r, 180, kX0).blur;

    // A y-down painter turned by the ellipse's rotation, as the window will draw it.
    QTransform painter;
    painter.translate(e.centreX, e.centreY);
    painter.rotate(e.rotation);
    const QPointF along = painter.map(QPointF(e.alongAxis, 0)) - QPointF(e.centreX, e.centreY);
    const QPointF across = painter.map(QPointF(0, e.acrossAxis)) - QPointF(e.centreX, e.centreY);
    QVERIFY2(std::fabs(along.x() - e.alongAxis * dx) < 1e-9
            && std::fabs(along.y() - e.alongAxis * dy) < 1e-9,
        qPrintable(QString("along the axis: (%1, %2)").arg(along.x()).arg(along.y())));
    QVERIFY(std::fabs(along.x() * across.x() + along.y() * across.y()) < 1e-6);
    QVERIFY(std::fabs(std::hypot(across.x(), across.y()) - e.acrossAxis) < 1e-9);
    const ScreenDirection d = screenDirection(axis);
    QVERIFY(std::fabs(d.dx - dx) < 1e-12 && std::fabs(d.dy - dy) < 1e-12);

    // Each semi-axis from its own meridian's blur, as the default mode sizes the ellipse for
    // the same refraction at 180 (width from the meridian along the axis).
    using enum DiagramElement;
    const FocalGeometry flat = computeFocalGeometry({ r.sphere, r.cylinder, 180 }, kX0, kY0);
    QCOMPARE(2 * e.alongAxis, finalValue(flat, Shape4, &ElementUpdate::width));
    QCOMPARE(2 * e.acrossAxis, finalValue(flat, Shape4, &ElementUpdate::height));
    QVERIFY(e.alongAxis != e.acrossAxis);
}

void TestAnyAxisView::labels_data()
{
    QTest::addColumn<int>("meridian");
    QTest::addColumn<double>("power");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("english");
    QTest::newRow("minus") << 120 << -1.5 << "120゜ -1.50Ｄ"
                           << "120° -1.50D";
    QTest::newRow("plus") << 45 << 0.5 << "45゜ +0.50Ｄ"
                          << "45° +0.50D";
    QTest::newRow("floating residue reads zero") << 90 << 1e-16 << "90゜ 0.00Ｄ"
                                                 << "90° 0.00D";
    QTest::newRow("exact power to a hundredth") << 155 << -0.8420201433256687 << "155゜ -0.84Ｄ"
                                                << "155° -0.84D";
    QTest::newRow("one degree, two digits") << 1 << 10.0 << "1゜ +10.00Ｄ"
                                            << "1° +10.00D";
}

void TestAnyAxisView::labels()
{
    QFETCH(int, meridian);
    QFETCH(double, power);
    QFETCH(QString, japanese);
    QFETCH(QString, english);
    Pencil p;
    p.meridian = meridian;
    p.power = power;
    QCOMPARE(QString::fromStdString(pencilLabel(p)), japanese);
    QCOMPARE(QString::fromStdString(pencilLabel(p, Language::English)), english);
}

QTEST_APPLESS_MAIN(TestAnyAxisView)
#include "tst_any_axis_view.moc"
