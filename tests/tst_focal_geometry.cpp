// Foci, focal lines, run-on rays and the retinal blur figure of the schematic eye.
#include "focal_geometry.h"

#include <QtTest>

#include <cmath>
#include <map>

using namespace optics;

namespace {

// Passed to computeFocalGeometry as the x origin, and used by blur() to centre the horizontal blur
// bar and the inset box on the retina.
constexpr double kX0 = 8520; // the retina
constexpr double kY0 = 4080; // the optical axis

// One expected property of one element after all updates have been applied.
struct Expectation {
    QString element;
    QString property; // "visible" (1 or 0), "x1" ... "y2", "left" ... "height"
    // Compared against the folded result with an absolute tolerance of 1e-9; for "visible" it is 1
    // for shown and 0 for hidden, as apply() folds the optional bool.
    double value;
};
using Expectations = QList<Expectation>;

// Converts using the view's explicit length, since a std::string_view need not end in a null
// character; the name is read as Latin-1.
QString nameOf(const ElementUpdate& u)
{
    const std::string_view name = optics::nameOf(u.element);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The updates folded into the final value of each property, as the window would apply them.
using Applied = std::map<QString, double>;

// Replays the updates in order into one map keyed "element.property", so a later update of a key
// overwrites an earlier one, while a property an update leaves unset keeps its earlier value; an
// element or property never updated has no key at all, which workedExamples reports as never set.
Applied apply(const FocalGeometry& geometry)
{
    Applied out;
    // Writes only the properties the update carries; an empty optional leaves the map as it was.
    auto put
        = [&out](const QString& element, const char* property, const std::optional<double>& v) {
              if (v)
                  out[element + "." + property] = *v;
          };
    for (const ElementUpdate& u : geometry) {
        const QString element = nameOf(u);
        // Visibility is an optional bool rather than a coordinate, so it is folded on its own:
        // true becomes 1 and false 0.
        if (u.visible)
            out[element + ".visible"] = *u.visible ? 1 : 0;
        put(element, "x1", u.x1);
        put(element, "y1", u.y1);
        put(element, "x2", u.x2);
        put(element, "y2", u.y2);
        put(element, "left", u.left);
        put(element, "top", u.top);
        put(element, "width", u.width);
        put(element, "height", u.height);
    }
    return out;
}

// "Line26:visible,x1,y1,x2,y2": which properties one update carries.
QString signature(const ElementUpdate& u)
{
    // Names are listed in one fixed order, visible then x1 through height, so two updates carrying
    // the same properties always give the same string and updateOrder can compare whole lists.
    QStringList props;
    const std::pair<const char*, bool> present[] = { { "visible", u.visible.has_value() },
        { "x1", u.x1.has_value() }, { "y1", u.y1.has_value() }, { "x2", u.x2.has_value() },
        { "y2", u.y2.has_value() }, { "left", u.left.has_value() }, { "top", u.top.has_value() },
        { "width", u.width.has_value() }, { "height", u.height.has_value() } };
    for (const auto& [name, has] : present)
        if (has)
            props << name;
    return nameOf(u) + ":" + props.join(',');
}

// Collects only the numeric properties an update carries, in the order x1 … height; visibility is
// left out, so the finiteness tests check coordinates alone.
QList<double> coordinates(const ElementUpdate& u)
{
    QList<double> out;
    for (const auto& v : { u.x1, u.y1, u.x2, u.y2, u.left, u.top, u.width, u.height })
        if (v)
            out << *v;
    return out;
}

// Expects the element shown with both ends set; a degenerate focal line, as in emmetropia, has x1
// = x2 and y1 = y2.
Expectations line(const QString& name, double x1, double y1, double x2, double y2)
{
    return { { name, "visible", 1 }, { name, "x1", x1 }, { name, "y1", y1 }, { name, "x2", x2 },
        { name, "y2", y2 } };
}

// Only the run-on rays' visibility and right-hand ends are checked: Line20 and Line21 end at the
// vertical meridian's focus, Line22 and Line23 at the horizontal one's; their other coordinates
// are left unchecked.
Expectations rays(double vertical, double horizontal)
{
    Expectations e;
    for (const char* name : { "Line20", "Line21", "Line22", "Line23" })
        e << Expectation { name, "visible", 1 };
    e << Expectation { "Line20", "x2", vertical } << Expectation { "Line21", "x2", vertical }
      << Expectation { "Line22", "x2", horizontal } << Expectation { "Line23", "x2", horizontal };
    return e;
}

// The horizontal bar spans kX0 ± bh, the vertical bar 1200 ± bv, and Shape4 starts at the low end
// of each with 15 added to each full extent; for myopia −2, bh = bv = 240 gives 8280 … 8760 and a
// 495 × 495 box.
Expectations blur(double bh, double bv)
{
    return { { "Line32", "visible", 1 }, { "Line32", "x1", kX0 - bh }, { "Line32", "x2", kX0 + bh },
        { "Line33", "visible", 1 }, { "Line33", "y1", 1200 - bv }, { "Line33", "y2", 1200 + bv },
        { "Shape4", "visible", 1 }, { "Shape4", "left", kX0 - bh }, { "Shape4", "top", 1200 - bv },
        { "Shape4", "width", 2 * bh + 15 }, { "Shape4", "height", 2 * bv + 15 } };
}

// Checks only that both elements are hidden; their coordinates are not examined.
Expectations hiddenPair(const QString& a, const QString& b)
{
    return { { a, "visible", 0 }, { b, "visible", 0 } };
}

} // namespace

// Needed so Expectations can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Expectations)

class TestFocalGeometry : public QObject {
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void updateOrder_data();
    void updateOrder();
    void otherAxisShowsOnlyTheRays_data();
    void otherAxisShowsOnlyTheRays();
    void everyDrawableRefractionIsFinite();
    void focusOnTheRefractingPlaneIsUnbounded_data();
    void focusOnTheRefractingPlaneIsUnbounded();
    void nearTheSingularityStaysFinite();
};

// Each row lists only the properties it checks; anything not listed may take any value, and an
// element may be listed without its visibility, as the blur figure is in the myopia −2 row.
void TestFocalGeometry::workedExamples_data()
{
    QTest::addColumn<double>("sphere");
    QTest::addColumn<double>("cylinder");
    QTest::addColumn<int>("axis");
    QTest::addColumn<Expectations>("expected");

    // No ametropia: both foci lie on the retina, every focal line shrinks to the point where the
    // optical axis meets it, and the blur has zero size, leaving Shape4 15 × 15.
    QTest::newRow("emmetropia") << 0.0 << 0.0 << 180
                                << rays(8520, 8520) + line("Line26", 8520, 4080, 8520, 4080)
            + line("Line27", 8520, 4080, 8520, 4080) + line("Line28", 8520, 4080, 8520, 4080)
            + line("Line29", 8520, 4080, 8520, 4080) + hiddenPair("Line30", "Line31") + blur(0, 0);

    // The rows put each focus 480 from the retina per dioptre of its meridian's power, toward the
    // refracting plane for minus powers: −2 gives 8520 − 960 = 7560. Line28 and Line29 are not
    // checked here.
    QTest::newRow("myopia -2") << -2.0 << 0.0 << 180
                               << rays(7560, 7560) + line("Line26", 7560, 4080, 7560, 4080)
            + line("Line27", 7560, 4080, 7560, 4080) + hiddenPair("Line30", "Line31")
            + Expectations { { "Line32", "x1", 8280 }, { "Line32", "x2", 8760 },
                  { "Line33", "y1", 960 }, { "Line33", "y2", 1440 }, { "Shape4", "left", 8280 },
                  { "Shape4", "top", 960 }, { "Shape4", "width", 495 },
                  { "Shape4", "height", 495 } };

    // At axis 180 the vertical meridian carries S + C = −3 (focus 7080) and the horizontal S = −2
    // (focus 7560); the vertical focal line at fS has half-length 960 · 1 / 7, the cylinder's size
    // over S + C + 10, and Line26 lies obliquely at fSC with half-extent 60 = 480 · 1 / 8, over S
    // + 10.
    const double w180 = 960.0 / 7;
    QTest::newRow("compound myopic astigmatism, axis 180")
        << -2.0 << -1.0 << 180
        << rays(7080, 7560) + line("Line26", 7080 - 60, 4080 - 60, 7080 + 60, 4080 + 60)
            + line("Line27", 7560, 4080 + w180, 7560, 4080 - w180)
            + line("Line28", 7080, 4080, 7560, 4080 + w180)
            + line("Line29", 7080, 4080, 7560, 4080 - w180) + hiddenPair("Line30", "Line31")
            + blur(240, 2880.0 / 7);

    // Axis 90 swaps the roles: the vertical focal line now sits at fSC, 7080 ± 120, the oblique
    // one at fS with half-extent 480 · 1 / 7, and Line30 and Line31 join fSC to its ends while
    // Line28 and Line29 are hidden.
    const double w90 = 480.0 / 7;
    QTest::newRow("compound myopic astigmatism, axis 90")
        << -2.0 << -1.0 << 90
        << rays(7560, 7080) + line("Line26", 7080, 4200, 7080, 3960)
            + line("Line27", 7560 - w90, 4080 - w90, 7560 + w90, 4080 + w90)
            + line("Line30", 7080, 4080, 7560 - w90, 4080 - w90)
            + line("Line31", 7080, 4080, 7560 + w90, 4080 + w90) + hiddenPair("Line28", "Line29")
            + blur(2880.0 / 7, 240);

    // S = +1 puts one focus behind the retina at 9000 and S + C = −1 the other in front at 8040; u
    // and w follow the same quotients with S + 10 = 11 and S + C + 10 = 9. Neither hidden pair is
    // checked in this row.
    const double u = 480.0 * 2 / 11, w = 960.0 * 2 / 9;
    QTest::newRow("mixed astigmatism")
        << 1.0 << -2.0 << 180
        << rays(8040, 9000) + line("Line26", 8040 - u, 4080 - u, 8040 + u, 4080 + u)
            + line("Line27", 9000, 4080 + w, 9000, 4080 - w)
            + line("Line28", 8040, 4080, 9000, 4080 + w)
            + line("Line29", 8040, 4080, 9000, 4080 - w) + blur(960.0 / 11, 960.0 / 9);

    // S + C + 10 < 0: the focus lies in front of the refracting plane and the quotient of the
    // similar triangles turns negative; it is not made positive, so the ends of the focal line
    // at fS and the two run-on rays change places. w = 960 * 10 / -5 = -1920.
    QTest::newRow("negative denominator")
        << -5.0 << -10.0 << 180
        << rays(1320, 6120) + line("Line27", 6120, 4080 - 1920, 6120, 4080 + 1920)
            + line("Line28", 1320, 4080, 6120, 4080 - 1920)
            + line("Line29", 1320, 4080, 6120, 4080 + 1920) + blur(960, 960.0 * 15 / 5);
}

// Every expected key must exist in the folded map and lie within 1e-9 of its value; the first
// mismatch ends the row with a message naming the key.
void TestFocalGeometry::workedExamples()
{
    QFETCH(double, sphere);
    QFETCH(double, cylinder);
    QFETCH(int, axis);
    QFETCH(Expectations, expected);

    const Applied applied = apply(computeFocalGeometry({ sphere, cylinder, axis }, kX0, kY0));
    for (const Expectation& e : expected) {
        const QString key = e.element + "." + e.property;
        const auto it = applied.find(key);
        if (it == applied.end())
            QFAIL(qPrintable(key + " is never set"));
        if (std::fabs(it->second - e.value) > 1e-9)
            QFAIL(
                qPrintable(QString("%1 is %2, expected %3").arg(key).arg(it->second).arg(e.value)));
    }
}

// Fixes the exact sequence of updates: the four rays' visibility, then their ends, then four lines
// with all their ends, then the unused pair hidden, then the blur figure; axis 90 draws Line30 and
// Line31 in place of Line28 and Line29.
void TestFocalGeometry::updateOrder_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<QStringList>("signatures");

    const QStringList shownRays = { "Line20:visible", "Line21:visible", "Line22:visible",
        "Line23:visible", "Line20:x2", "Line21:x2", "Line22:x2", "Line23:x2" };
    const QStringList blurFigure = { "Line32:visible,x1,x2", "Line33:visible,y1,y2",
        "Shape4:visible,left,top,width,height" };
    const QString lineEnds = ":visible,x1,y1,x2,y2";
    QTest::newRow("axis 180") << 180
                              << shownRays
            + QStringList { "Line26" + lineEnds, "Line27" + lineEnds, "Line28" + lineEnds,
                  "Line29" + lineEnds, "Line30:visible", "Line31:visible" }
            + blurFigure;
    QTest::newRow("axis 90") << 90
                             << shownRays
            + QStringList { "Line26" + lineEnds, "Line27" + lineEnds, "Line30" + lineEnds,
                  "Line31" + lineEnds, "Line28:visible", "Line29:visible" }
            + blurFigure;
}

// Only the properties each update carries are compared, not their values, so one refraction serves
// both axes.
void TestFocalGeometry::updateOrder()
{
    QFETCH(int, axis);
    QFETCH(QStringList, signatures);

    QStringList got;
    for (const ElementUpdate& u : computeFocalGeometry({ -1.25, -0.75, axis }, kX0, kY0))
        got << signature(u);
    QCOMPARE(got, signatures);
}

// Axes other than 90 and 180, including 0 and 270, which are not treated as equal to them.
void TestFocalGeometry::otherAxisShowsOnlyTheRays_data()
{
    QTest::addColumn<int>("axis");
    QTest::newRow("0") << 0;
    QTest::newRow("45") << 45;
    QTest::newRow("270") << 270;
}

void TestFocalGeometry::otherAxisShowsOnlyTheRays()
{
    QFETCH(int, axis);
    // Such an axis yields exactly four updates, each showing one ray; no focal line, pair or blur
    // figure is touched.
    const FocalGeometry g = computeFocalGeometry({ -2, -1, axis }, kX0, kY0);
    QStringList got;
    for (const ElementUpdate& u : g)
        got << signature(u);
    QCOMPARE(got,
        QStringList({ "Line20:visible", "Line21:visible", "Line22:visible", "Line23:visible" }));
    for (const ElementUpdate& u : g)
        QCOMPARE(u.visible, std::optional<bool>(true));
}

// In quarter-dioptre steps s/4 runs −10 … +15 and c/4 runs −10 … +5, giving 101 × 61 × 2 = 12 322
// refractions, every coordinate of which must be finite.
void TestFocalGeometry::everyDrawableRefractionIsFinite()
{
    // Every residual the controls can produce: sphere -10 ... +15, cylinder -10 ... +5.
    for (int axis : { 90, 180 })
        for (int s = -40; s <= 60; ++s)
            for (int c = -40; c <= 20; ++c) {
                // Dividing an integer by 4.0 gives an exact quarter in binary floating point, so
                // the steps hit zero denominators such as S + C + 10 = 0 exactly.
                const Refraction r { s / 4.0, c / 4.0, axis };
                for (const ElementUpdate& u : computeFocalGeometry(r, kX0, kY0))
                    for (double v : coordinates(u))
                        if (!std::isfinite(v))
                            QFAIL(qPrintable(QString("%1 / %2 x %3: %4 has %5")
                                                 .arg(r.sphere)
                                                 .arg(r.cylinder)
                                                 .arg(axis)
                                                 .arg(nameOf(u))
                                                 .arg(v)));
            }
}

// Rows where a meridian focuses exactly on the refracting plane and a quotient's denominator is
// zero; the expected coordinates there use kUnboundedTwips.
void TestFocalGeometry::focusOnTheRefractingPlaneIsUnbounded_data()
{
    QTest::addColumn<double>("sphere");
    QTest::addColumn<double>("cylinder");
    QTest::addColumn<int>("axis");
    QTest::addColumn<Expectations>("expected");

    const double far = kUnboundedTwips;
    // The eye alone at its limit: the meridian of power S + C = -10 focuses on the refracting
    // plane (x 3720), so the focal line there and the vertical blur have no bound; the other
    // meridian (S = -5, focus at 6120) keeps its finite focal line, u = 480 * 5 / 5.
    QTest::newRow("eye -5 / -5 x 180")
        << -5.0 << -5.0 << 180
        << rays(3720, 6120) + line("Line26", 3720 - 480, 4080 - 480, 3720 + 480, 4080 + 480)
            + line("Line27", 6120, 4080 + far, 6120, 4080 - far) + blur(960, far);
    // The same eye at axis 90: the line at fS (6120) is still the unbounded one, now drawn
    // obliquely, and the horizontal blur takes the unbounded extent.
    QTest::newRow("eye -5 / -5 x 90")
        << -5.0 << -5.0 << 90
        << rays(6120, 3720) + line("Line26", 3720, 4080 + 960, 3720, 4080 - 960)
            + line("Line27", 6120 - far, 4080 - far, 6120 + far, 4080 + far) + blur(far, 960);
    // A residual of -10 with no cylinder: both meridians focus on the plane. The focal lines
    // are points there (no astigmatism), the blur circle is unbounded.
    QTest::newRow("residual -10 / 0") << -10.0 << 0.0 << 180
                                      << rays(3720, 3720) + line("Line26", 3720, 4080, 3720, 4080)
            + line("Line27", 3720, 4080, 3720, 4080) + blur(far, far);
    // S + 10 = 0 with a cylinder: the focal line at fSC is unbounded, the one at fS is not.
    QTest::newRow("residual -10 / +2")
        << -10.0 << 2.0 << 180
        << rays(4680, 3720) + line("Line26", 4680 - far, 4080 - far, 4680 + far, 4080 + far)
            + line("Line27", 3720, 4080 + 960, 3720, 4080 - 960) + blur(far, 960.0 * 8 / 2);
}

// Reuses the worked-example check: this test's data has the same four columns, and QFETCH reads
// the row of whichever test function is running.
void TestFocalGeometry::focusOnTheRefractingPlaneIsUnbounded() { workedExamples(); }

void TestFocalGeometry::nearTheSingularityStaysFinite()
{
    // Not reachable from the controls, but a caller may pass any double: the quotients are held
    // at the unbounded stand-in rather than overflowing.
    for (double tiny : { 1e-14, -1e-14, 1e-9 })
        for (int axis : { 90, 180 })
            for (const ElementUpdate& u : computeFocalGeometry({ -10 + tiny, -3, axis }, kX0, kY0))
                for (double v : coordinates(u)) {
                    QVERIFY(std::isfinite(v));
                    // Some drawn values are built from a held quotient, such as the blur box's
                    // width 2 · bh + 15, so the bound allows three times kUnboundedTwips rather
                    // than one.
                    QVERIFY(std::fabs(v) <= 3 * kUnboundedTwips);
                }
}

// Creates no application object, as these tests only compute geometry and build no widgets.
QTEST_APPLESS_MAIN(TestFocalGeometry)
#include "tst_focal_geometry.moc"
