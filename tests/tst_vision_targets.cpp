// The acuity chart and the clock dial as the patient's view draws them: their geometry in the
// view's pixels and minutes of arc, and the ink the rasteriser puts down for it.
#include "clock_dial.h"
#include "landolt_chart.h"
#include "raster.h"
#include "view_blur.h"

#include <QtTest>

#include <cmath>
#include <numbers>
#include <set>

using namespace vision;

namespace {

// Total ink of a picture in square pixels: what black covers.
double inkArea(const GreyImage& image)
{
    double sum = 0;
    for (float l : image.luminance)
        sum += 1.0 - l;
    return sum;
}

// ∫ √(ρ² − t²) dt over |t| < w / 2: the area of the half of a disc of radius ρ that a band of
// width w through its centre cuts off on one side.
double halfBand(double rho, double w)
{
    const double t = w / 2;
    return t * std::sqrt(rho * rho - t * t) + rho * rho * std::asin(t / rho);
}

// A Landolt ring's area from its definition: the annulus between radii 2.5 g and 1.5 g, less
// the part of it a slot g wide from the centre outwards takes away.
double landoltArea(double gap)
{
    const double outer = 2.5 * gap;
    const double inner = 1.5 * gap;
    const double annulus = std::numbers::pi * (outer * outer - inner * inner);
    const double slot = halfBand(outer, gap) - halfBand(inner, gap);
    return annulus - slot;
}

Point towards(Point from, double degrees, double distance)
{
    const double a = degrees * std::numbers::pi / 180;
    return { from.x + distance * std::cos(a), from.y - distance * std::sin(a) };
}

float luminanceAt(const GreyImage& image, Point p)
{
    return image.at(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

} // namespace

class TstVisionTargets : public QObject {
    Q_OBJECT

private slots:
    void chartRowsHaveTheirAcuitySizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("512") << 512;
        QTest::newRow("300") << 300;
        QTest::newRow("1200") << 1200;
    }

    // Each row's rings have a gap of 1′ / decimal at the chart's scale; the rows run from 0.1
    // down to 1.5 without overlapping, and every ring lies wholly inside its row and the view.
    void chartRowsHaveTheirAcuitySizes()
    {
        QFETCH(int, size);
        const LandoltChart chart = layoutLandoltChart(size);
        QCOMPARE(chart.size, size);
        const std::vector<double> expected { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2,
            1.5 };
        QCOMPARE(chart.rows.size(), expected.size());
        double previousBottom = 0;
        for (std::size_t r = 0; r < chart.rows.size(); ++r) {
            const LandoltRow& row = chart.rows[r];
            QCOMPARE(row.decimal, expected[r]);
            QVERIFY(row.top >= previousBottom - 1e-9);
            QVERIFY(row.bottom > row.top);
            previousBottom = row.bottom;
            QVERIFY(!row.rings.empty());
            QVERIFY(row.label.y > row.top && row.label.y < row.bottom);
            for (const LandoltShape& ring : row.rings) {
                QVERIFY(
                    std::fabs(ring.gap * chart.scale.arcminPerPixel - 1.0 / row.decimal) < 1e-9);
                const double r5 = 2.5 * ring.gap;
                QVERIFY(ring.centre.y - r5 >= row.top && ring.centre.y + r5 <= row.bottom);
                QVERIFY(ring.centre.x - r5 >= 0 && ring.centre.x + r5 <= size);
                QVERIFY(ring.centre.x - r5 > row.label.x);
            }
            for (std::size_t i = 1; i < row.rings.size(); ++i) {
                QVERIFY(row.rings[i].centre.x - row.rings[i - 1].centre.x >= 5 * row.rings[i].gap);
            }
        }
        QVERIFY(previousBottom <= size);
        QVERIFY(rowAt(chart, chart.rows[0].top - 1) == nullptr);
        QVERIFY(rowAt(chart, chart.rows[3].label.y) == &chart.rows[3]);
        QVERIFY(rowAt(chart, chart.rows[11].bottom - 0.01) == &chart.rows[11]);
    }

    // The patient is asked where each gap opens: neighbouring rings differ, and a row of four
    // rings or more shows all four directions.
    void chartGapsOpenEveryWay()
    {
        const LandoltChart chart = layoutLandoltChart(512);
        for (const LandoltRow& row : chart.rows) {
            std::set<GapDirection> seen;
            for (std::size_t i = 0; i < row.rings.size(); ++i) {
                seen.insert(row.rings[i].direction);
                if (i > 0)
                    QVERIFY(row.rings[i].direction != row.rings[i - 1].direction);
            }
            if (row.rings.size() >= 4)
                QCOMPARE(seen.size(), std::size_t(4));
        }
    }

    void ringInkIsTheLandoltShape_data()
    {
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("direction");
        QTest::newRow("1.5 px, right") << 1.5 << 20.3 << 20.7 << int(GapDirection::Right);
        QTest::newRow("3 px, up") << 3.0 << 30.0 << 30.0 << int(GapDirection::Up);
        QTest::newRow("7.3 px, left") << 7.3 << 40.25 << 39.6 << int(GapDirection::Left);
        QTest::newRow("12 px, down") << 12.0 << 40.5 << 40.5 << int(GapDirection::Down);
    }

    // The anti-aliased ink adds up to the ring's area, the gap is white and the stroke
    // opposite it black.
    void ringInkIsTheLandoltShape()
    {
        QFETCH(double, gap);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, direction);
        const LandoltShape ring { { x, y }, gap, GapDirection(direction) };
        const std::vector<Shape> shapes { ring };
        const GreyImage image = rasterise(81, 81, shapes);
        QVERIFY2(std::fabs(inkArea(image) / landoltArea(gap) - 1) < 0.005,
            qPrintable(QString("ink %1, ring %2").arg(inkArea(image)).arg(landoltArea(gap))));
        if (gap < 6)
            return;
        const double towardsGap = 90.0 * direction;
        QCOMPARE(luminanceAt(image, towards(ring.centre, towardsGap, 2 * gap)), 1.0f);
        QCOMPARE(luminanceAt(image, towards(ring.centre, towardsGap + 180, 2 * gap)), 0.0f);
        QCOMPARE(luminanceAt(image, towards(ring.centre, towardsGap + 90, 2 * gap)), 0.0f);
        QCOMPARE(luminanceAt(image, ring.centre), 1.0f);
    }

    // Six lines through the centre, one to each hour and its opposite, 12 at the top and 3 at
    // the right; between two lines the dial is white; the hour numbers sit beyond the lines'
    // ends, each in its hour's direction.
    void dialLinesPointAtTheirHours()
    {
        const ClockDial dial = layoutClockDial(400);
        const GreyImage image = drawClockDial(dial);
        QCOMPARE(luminanceAt(image, dial.centre), 0.0f);
        QVERIFY(dial.lineWidth * dial.scale.arcminPerPixel > 1.0);
        for (int hour = 1; hour <= 12; ++hour) {
            const double clockwise = 30.0 * hour; // from 12, as a clock's hand turns
            const double angle = 90.0 - clockwise;
            for (double along : { 0.3, 0.6, 0.95 })
                QCOMPARE(
                    luminanceAt(image, towards(dial.centre, angle, along * dial.radius)), 0.0f);
            QCOMPARE(luminanceAt(image, towards(dial.centre, angle - 15, 0.6 * dial.radius)), 1.0f);
            QCOMPARE(luminanceAt(image, towards(dial.centre, angle, 1.05 * dial.radius)), 1.0f);
            const Point label = dial.hourLabels[hour - 1];
            const double dx = label.x - dial.centre.x;
            const double dy = dial.centre.y - label.y;
            QVERIFY(std::hypot(dx, dy) > 1.1 * dial.radius);
            QVERIFY(std::hypot(dx, dy) < dial.size / 2.0);
            QVERIFY(std::fabs(std::remainder(
                        std::atan2(dx, dy) * 180 / std::numbers::pi - clockwise, 360.0))
                < 1e-6);
        }
        for (const DialLine& line : dial.lines) {
            const double dx = line.to.x - line.from.x;
            const double dy = line.from.y - line.to.y;
            QVERIFY(std::fabs(std::hypot(dx, dy) - 2 * dial.radius) < 1e-9);
            QVERIFY(
                std::fabs(std::remainder(
                    std::atan2(dy, dx) * 180 / std::numbers::pi - (90.0 - 30 * line.hour), 360.0))
                < 1e-6);
        }
    }

    void zeroRefractionGivesTheSharpTarget_data()
    {
        QTest::addColumn<bool>("dial");
        QTest::newRow("chart") << false;
        QTest::newRow("dial") << true;
    }

    // An eye without refractive error sees the target as drawn, whatever its pupil.
    void zeroRefractionGivesTheSharpTarget()
    {
        QFETCH(bool, dial);
        const GreyImage target = dial ? drawClockDial(layoutClockDial(256))
                                      : drawLandoltChart(layoutLandoltChart(256));
        ViewBlur blur(target, AngularScale { 0.5 });
        for (double pupil : { 2.0, 8.0 }) {
            const GreyImage& seen
                = blur.blurred(blurEllipse(principalMeridians({ 0.0, 0.0, 180 }), pupil));
            QCOMPARE(seen.width, target.width);
            QCOMPARE(seen.height, target.height);
            QVERIFY(seen.luminance == target.luminance);
        }
        QVERIFY(inkArea(target) > 100);
    }
};

QTEST_APPLESS_MAIN(TstVisionTargets)
#include "tst_vision_targets.moc"
