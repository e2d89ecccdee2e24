// Refractions in dioptres and degrees turned into control positions, and refused off the
// controls' grid.
#include "layout_table.h"
#include "refraction.h"
#include "slider_grid.h"

#include <QtTest>

#include <limits>

namespace {

// "12 16 180" for positions, or the component off the grid.
QString describe(const std::variant<dial::ControlPositions, dial::OffGrid>& result)
{
    // A result holding positions is printed as its three numbers in sphere, cylinder, axis order,
    // the same shape as the expected strings in the tables below.
    if (const auto* at = std::get_if<dial::ControlPositions>(&result))
        return QString("%1 %2 %3").arg(at->sphere).arg(at->cylinder).arg(at->axis);
    // Reached only when the variant does not hold positions, so std::get on the OffGrid
    // alternative cannot throw here.
    switch (std::get<dial::OffGrid>(result)) {
    case dial::OffGrid::Sphere:
        return "sphere";
    case dial::OffGrid::Cylinder:
        return "cylinder";
    case dial::OffGrid::Axis:
        return "axis";
    }
    // Reached only if the OffGrid value matches none of the three cases, so a row expecting a
    // component name fails with "?".
    return "?";
}

} // namespace

// Runs without a QApplication (QTEST_APPLESS_MAIN): only the pure conversions from dioptres and
// degrees to slider positions are exercised.
class TestControlPositions : public QObject {
    Q_OBJECT

private slots:
    void positionsOf_data();
    void positionsOf();
    void positionsAtAnyAxis_data();
    void positionsAtAnyAxis();
    void everyPositionIsFoundFromItsReadout_data();
    void everyPositionIsFoundFromItsReadout();
};

// Positions are quarter-dioptre steps with 0 D at 20. For example, sphere -2 gives 20 + 4 × -2 =
// 12 and cylinder -1 gives 20 + 4 × -1 = 16. The rows take the sphere over 0..40 (-5 to +5 D),
// refuse any plus cylinder, and accept only axes 90 and 180.
void TestControlPositions::positionsOf_data()
{
    QTest::addColumn<double>("sphere");
    QTest::addColumn<double>("cylinder");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("expected");

    // NaN and infinity must be refused as off the grid rather than rounded or converted to some
    // position.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();

    QTest::newRow("no error") << 0.0 << 0.0 << 180 << "20 20 180";
    QTest::newRow("both lower ends, axis 90") << -5.0 << -5.0 << 90 << "0 0 90";
    QTest::newRow("sphere's upper end") << 5.0 << 0.0 << 180 << "40 20 180";
    QTest::newRow("a quarter dioptre") << 0.25 << -0.25 << 180 << "21 19 180";
    QTest::newRow("compound myopic astigmatism") << -2.0 << -1.0 << 180 << "12 16 180";
    // Minus zero must land on the same position as plain zero, not be refused or placed a step
    // away.
    QTest::newRow("minus zero") << -0.0 << -0.0 << 90 << "20 20 90";
    QTest::newRow("sphere past the upper end") << 5.25 << 0.0 << 180 << "sphere";
    QTest::newRow("sphere past the lower end") << -5.25 << 0.0 << 180 << "sphere";
    QTest::newRow("sphere between steps") << 0.1 << 0.0 << 180 << "sphere";
    // -1.125 lies midway between two quarter steps, so rounding to a neighbour would be wrong.
    QTest::newRow("sphere an eighth off") << -1.125 << 0.0 << 180 << "sphere";
    QTest::newRow("sphere far out") << 1e300 << 0.0 << 180 << "sphere";
    QTest::newRow("sphere infinite") << -infinity << 0.0 << 180 << "sphere";
    QTest::newRow("sphere not a number") << nan << 0.0 << 180 << "sphere";
    QTest::newRow("plus cylinder") << 0.0 << 0.25 << 180 << "cylinder";
    QTest::newRow("cylinder past the lower end") << 0.0 << -5.25 << 180 << "cylinder";
    QTest::newRow("cylinder between steps") << 0.0 << -0.3 << 180 << "cylinder";
    QTest::newRow("cylinder not a number") << 0.0 << nan << 180 << "cylinder";
    QTest::newRow("axis 0") << 0.0 << 0.0 << 0 << "axis";
    QTest::newRow("axis 45") << 0.0 << -1.0 << 45 << "axis";
    QTest::newRow("axis 270") << 0.0 << -1.0 << 270 << "axis";
    // Only the first component off the grid is reported, checked as sphere, then cylinder, then
    // axis; these two rows fix that order.
    QTest::newRow("all off: the sphere first") << 0.1 << 0.1 << 45 << "sphere";
    QTest::newRow("cylinder and axis off: the cylinder first") << 0.0 << 0.1 << 45 << "cylinder";
}

// The overload taking three numbers and the one taking a Refraction must give identical results
// for every row.
void TestControlPositions::positionsOf()
{
    QFETCH(double, sphere);
    QFETCH(double, cylinder);
    QFETCH(int, axis);
    QFETCH(QString, expected);
    QCOMPARE(describe(dial::positionsOf(sphere, cylinder, axis)), expected);
    QCOMPARE(describe(dial::positionsOf(optics::Refraction { sphere, cylinder, axis })), expected);
}

void TestControlPositions::positionsAtAnyAxis_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("expected");
    // Same eye of -2 D sphere and -1 D cylinder in every row (positions 12 and 16); only the axis
    // varies, and only 1 to 180 is accepted.
    QTest::newRow("1, the axis bar's left end") << 1 << "12 16 1";
    QTest::newRow("45") << 45 << "12 16 45";
    QTest::newRow("90") << 90 << "12 16 90";
    QTest::newRow("180, its right end") << 180 << "12 16 180";
    QTest::newRow("0") << 0 << "axis";
    QTest::newRow("181") << 181 << "axis";
    QTest::newRow("-90") << -90 << "axis";
}

// The axis bar of the any-axis mode takes every whole degree from 1 to 180, and the axis's
// place in the order of refusals stays last.
void TestControlPositions::positionsAtAnyAxis()
{
    QFETCH(int, axis);
    QFETCH(QString, expected);
    QCOMPARE(describe(dial::positionsOf(-2, -1, axis, dial::Axes::AnyAxis)), expected);
    QCOMPARE(describe(dial::positionsOf(optics::Refraction { -2, -1, axis }, dial::Axes::AnyAxis)),
        expected);
    // An off-grid sphere is still reported first in any-axis mode, even when the axis is also out
    // of range.
    QCOMPARE(describe(dial::positionsOf(-2.1, -1, axis, dial::Axes::AnyAxis)), QString("sphere"));
    // The axis bar's range is the layout's.
    const layout::ScrollRange bar = layout::row(layout::id("HScroll5")).range;
    // Ties the table to the layout: a row is refused exactly when its axis lies outside the
    // HScroll5 bar's minimum..maximum, so a layout change shows up here.
    QCOMPARE(expected != "axis", axis >= bar.minimum && axis <= bar.maximum);
}

void TestControlPositions::everyPositionIsFoundFromItsReadout_data()
{
    QTest::addColumn<bool>("sphere");
    QTest::addColumn<int>("maximum");

    // Each slider's top position comes from its layout row, so the loop below covers whatever
    // range the layout defines.
    QTest::newRow("sphere sliders") << true << layout::row(layout::id("HScroll1")).range.maximum;
    QTest::newRow("cylinder sliders") << false << layout::row(layout::id("HScroll2")).range.maximum;
}

// Each position the slider can take, through the dioptres its read-out states, back to itself;
// a step past either end has none.
void TestControlPositions::everyPositionIsFoundFromItsReadout()
{
    QFETCH(bool, sphere);
    QFETCH(int, maximum);
    // Both lookups have the same signature, so the conditional yields one function pointer that is
    // used for either slider.
    const auto positionOf = sphere ? dial::sphereSliderPosition : dial::cylinderSliderPosition;
    for (int value = 0; value <= maximum; ++value)
        QCOMPARE(positionOf(optics::sliderDioptres(value)), std::optional(value));
    // Position -1 reads out a quarter step below the lowest end (for the sphere, -5.25 D), which
    // has no slider position.
    QVERIFY(!positionOf(optics::sliderDioptres(-1)));
    QVERIFY(!positionOf(optics::sliderDioptres(maximum + 1)));
}

QTEST_APPLESS_MAIN(TestControlPositions)
#include "tst_control_positions.moc"
