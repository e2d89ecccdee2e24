// The blur of the patient's view against the optics: the frequency-domain blur against a
// direct convolution and, shared among threads, against itself on one, the rule of 30 on the clock
// dial under fog, the Landolt gaps a simple myopic astigmat keeps, and the edge spread against
// pupil × power.
#include "blur_ellipse.h"
#include "clock_dial.h"
#include "direct_blur.h"
#include "landolt_chart.h"
#include "raster.h"
#include "view_blur.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using namespace vision;

namespace {

// Luminance between pixel centres, interpolated bilinearly.
double sample(const GreyImage& image, Point p)
{
    const double x = p.x - 0.5;
    const double y = p.y - 0.5;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    auto at = [&](int i, int j) {
        return static_cast<double>(
            image.at(std::clamp(i, 0, image.width - 1), std::clamp(j, 0, image.height - 1)));
    };
    return (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0))
        + fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
}

Point towards(Point from, double degrees, double distance)
{
    const double a = degrees * std::numbers::pi / 180;
    return { from.x + distance * std::cos(a), from.y - distance * std::sin(a) };
}

// A patient's refraction seen through a pupil, as the view blurs it.
BlurEllipse seenThrough(double sphere, double cylinder, int axis, double pupilMm)
{
    return blurEllipse(principalMeridians({ sphere, cylinder, axis }), pupilMm);
}

} // namespace

class TstVisionBlur : public QObject {
    Q_OBJECT

private slots:
    void fftMatchesDirectConvolution_data()
    {
        QTest::addColumn<bool>("dial");
        QTest::addColumn<double>("semiAxis");
        QTest::addColumn<double>("crossSemiAxis");
        QTest::addColumn<double>("degrees");
        // Half widths in pixels, from a few pixels to wider than the white margin round the
        // ink (which the transform must then pad), round and up to five to one, at all sorts
        // of axes.
        QTest::newRow("dial, disc 5") << true << 5.0 << 5.0 << 0.0;
        QTest::newRow("dial, disc 14") << true << 14.0 << 14.0 << 0.0;
        QTest::newRow("dial, 12 x 5 at 30") << true << 12.0 << 5.0 << 30.0;
        QTest::newRow("dial, 25 x 5 at 45") << true << 25.0 << 5.0 << 45.0;
        QTest::newRow("dial, 30 x 10 at 75") << true << 30.0 << 10.0 << 75.0;
        QTest::newRow("dial, 6 x 20 at 100") << true << 6.0 << 20.0 << 100.0;
        QTest::newRow("dial, 16 x 8 at 165") << true << 16.0 << 8.0 << 165.0;
        QTest::newRow("chart, disc 6") << false << 6.0 << 6.0 << 0.0;
        QTest::newRow("chart, 10 x 5 at 120") << false << 10.0 << 5.0 << 120.0;
        QTest::newRow("chart, 24 x 6 at 150") << false << 24.0 << 6.0 << 150.0;
        QTest::newRow("chart, 40 x 20 at 10") << false << 40.0 << 20.0 << 10.0;
    }

    // Within 1 % of the luminance range at every pixel.
    void fftMatchesDirectConvolution()
    {
        QFETCH(bool, dial);
        QFETCH(double, semiAxis);
        QFETCH(double, crossSemiAxis);
        QFETCH(double, degrees);
        const GreyImage target
            = dial ? drawClockDial(layoutClockDial(96)) : drawLandoltChart(layoutLandoltChart(160));
        const PixelEllipse ellipse { semiAxis, crossSemiAxis, degrees * std::numbers::pi / 180 };
        ViewBlur blur(target, AngularScale { 1.0 });
        const GreyImage fast = blur.blurred(ellipse);
        const GreyImage direct = directBlur(target, ellipse);
        double worst = 0;
        double inkChange = 0;
        for (std::size_t i = 0; i < fast.luminance.size(); ++i) {
            worst = std::max(worst, double(std::fabs(fast.luminance[i] - direct.luminance[i])));
            inkChange
                = std::max(inkChange, double(std::fabs(direct.luminance[i] - target.luminance[i])));
        }
        QVERIFY2(worst < 0.01, qPrintable(QString("largest difference %1").arg(worst)));
        QVERIFY(inkChange > 0.2);
    }

    void sharedTransformEqualsOneThread_data()
    {
        QTest::addColumn<int>("workers");
        QTest::addColumn<double>("semiAxis");
        QTest::addColumn<double>("crossSemiAxis");
        QTest::addColumn<double>("degrees");
        // Shares that split the 49 columns of the spectrum and the 96 rows of the view evenly
        // and unevenly, with a blur inside the white margin and one that pads the transform.
        QTest::newRow("2 workers, 12 x 5 at 30") << 2 << 12.0 << 5.0 << 30.0;
        QTest::newRow("3 workers, 12 x 5 at 30") << 3 << 12.0 << 5.0 << 30.0;
        QTest::newRow("4 workers, 12 x 5 at 30") << 4 << 12.0 << 5.0 << 30.0;
        QTest::newRow("3 workers, 30 x 10 at 75") << 3 << 30.0 << 10.0 << 75.0;
        QTest::newRow("7 workers, disc 14") << 7 << 14.0 << 14.0 << 0.0;
    }

    // Every worker's share is transformed, and only once: the picture is the same to the bit as
    // the whole transform on one thread.
    void sharedTransformEqualsOneThread()
    {
        QFETCH(int, workers);
        QFETCH(double, semiAxis);
        QFETCH(double, crossSemiAxis);
        QFETCH(double, degrees);
        const GreyImage target = drawClockDial(layoutClockDial(96));
        const PixelEllipse ellipse { semiAxis, crossSemiAxis, degrees * std::numbers::pi / 180 };
        ViewBlur alone(target, AngularScale { 1.0 }, 1);
        ViewBlur shared(target, AngularScale { 1.0 }, workers);
        const GreyImage one = alone.blurred(ellipse);
        // Twice, so that working space left from the first blur cannot stand in for the second.
        shared.blurred(PixelEllipse { 3.0, 3.0, 0.0 });
        const GreyImage many = shared.blurred(ellipse);
        QCOMPARE(many.width, one.width);
        QCOMPARE(many.height, one.height);
        QVERIFY(many.luminance == one.luminance);
        QVERIFY(one.luminance != target.luminance);
    }

    void ruleOfThirty_data()
    {
        QTest::addColumn<double>("sphere");
        QTest::addColumn<double>("cylinder");
        QTest::addColumn<int>("axis");
        QTest::addColumn<int>("darkestHour");
        // Fogged so that both focal lines lie in front of the retina: the minus cylinder's axis
        // A and the clock line through hour A / 30 (and its opposite).
        for (int axis = 30; axis <= 180; axis += 30) {
            QTest::addRow("-0.50 -1.00 x %d", axis) << -0.5 << -1.0 << axis << axis / 30;
            QTest::addRow("-1.00 -2.00 x %d", axis) << -1.0 << -2.0 << axis << axis / 30;
        }
        QTest::newRow("-0.75 -1.50 x 15") << -0.75 << -1.5 << 15 << 0;
        // The same eye written with a plus cylinder: the darkest line stays with the minus
        // cylinder's axis.
        QTest::newRow("-2.00 +1.00 x 60") << -2.0 << 1.0 << 60 << 5;
    }

    // The line the fogged eye sees darkest is the one its blur spreads least across: the
    // lines' darkness sampled along their arms, away from the centre where they cross.
    void ruleOfThirty()
    {
        QFETCH(double, sphere);
        QFETCH(double, cylinder);
        QFETCH(int, axis);
        QFETCH(int, darkestHour);
        const ClockDial dial = layoutClockDial(256);
        ViewBlur blur(drawClockDial(dial), dial.scale);
        const GreyImage& seen = blur.blurred(seenThrough(sphere, cylinder, axis, 4.0));

        std::array<double, 6> darkness {};
        for (const DialLine& line : dial.lines) {
            double sum = 0;
            int n = 0;
            for (double along = 0.35; along <= 0.86; along += 0.05) {
                for (double side : { 0.0, 180.0 }) {
                    sum += sample(
                        seen, towards(dial.centre, line.angle + side, along * dial.radius));
                    ++n;
                }
            }
            darkness[line.hour % 6] = 1.0 - sum / n;
        }
        const auto darkest = std::max_element(darkness.begin(), darkness.end()) - darkness.begin();
        QString report;
        for (int h = 0; h < 6; ++h)
            report += QString(" %1:%2").arg(h == 0 ? 6 : h).arg(darkness[h], 0, 'f', 3);
        if (darkestHour == 0) {
            // Halfway between two lines, both are equally dark and darker than the rest.
            QVERIFY2(std::fabs(darkness[0] - darkness[1]) < 0.01, qPrintable(report));
            QVERIFY2(darkness[0] > darkness[2] + 0.02, qPrintable(report));
            return;
        }
        QVERIFY2(darkest == darkestHour % 6, qPrintable(report));
        for (int h = 0; h < 6; ++h) {
            if (h != darkest)
                QVERIFY2(darkness[darkest] > darkness[h] + 0.01, qPrintable(report));
        }
    }

    void simpleMyopicAstigmatKeepsGapsAlongTheBlur_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<bool>("verticalGapsClearer");
        QTest::newRow("with the rule, 0 / -1.00 x 180") << 180 << true;
        QTest::newRow("against the rule, 0 / -1.00 x 90") << 90 << false;
    }

    // 0 / −1.00 × 180 blurs only along the vertical meridian: a gap opening up or down is a slot
    // along the blur, whose sides it leaves sharp; a gap opening left or right is filled from
    // the stroke above and below it. Gap contrast: the middle of the gap against the stroke on
    // either side of it, on the rings of rows 0.2 to 0.4.
    void simpleMyopicAstigmatKeepsGapsAlongTheBlur()
    {
        QFETCH(int, axis);
        QFETCH(bool, verticalGapsClearer);
        const LandoltChart chart = layoutLandoltChart(512);
        ViewBlur blur(drawLandoltChart(chart), chart.scale);
        const GreyImage& seen = blur.blurred(seenThrough(0.0, -1.0, axis, 4.0));
        double vertical = 0, horizontal = 0;
        int verticalRings = 0, horizontalRings = 0;
        for (std::size_t r = 1; r <= 3; ++r) {
            for (const LandoltShape& ring : chart.rows[r].rings) {
                // Along the middle of the stroke, 2 gaps from the centre: the gap's middle, and
                // the stroke one gap beyond each of its sides (1.5 gaps of arc from its middle).
                const double towardsGap = 90.0 * int(ring.direction);
                const double flankDegrees = 0.75 * 180 / std::numbers::pi;
                const double gap = sample(seen, towards(ring.centre, towardsGap, 2 * ring.gap));
                const double flank
                    = (sample(seen, towards(ring.centre, towardsGap + flankDegrees, 2 * ring.gap))
                          + sample(
                              seen, towards(ring.centre, towardsGap - flankDegrees, 2 * ring.gap)))
                    / 2;
                const double contrast = (gap - flank) / (gap + flank);
                const bool upOrDown
                    = ring.direction == GapDirection::Up || ring.direction == GapDirection::Down;
                (upOrDown ? vertical : horizontal) += contrast;
                ++(upOrDown ? verticalRings : horizontalRings);
            }
        }
        QVERIFY(verticalRings >= 4 && horizontalRings >= 4);
        vertical /= verticalRings;
        horizontal /= horizontalRings;
        const QString report = QString("up/down %1, left/right %2").arg(vertical).arg(horizontal);
        if (verticalGapsClearer)
            QVERIFY2(vertical > horizontal + 0.2, qPrintable(report));
        else
            QVERIFY2(horizontal > vertical + 0.2, qPrintable(report));
    }

    void edgeSpreadFollowsPupilAndPower_data()
    {
        QTest::addColumn<double>("pupilMm");
        QTest::addColumn<double>("sphere");
        QTest::addColumn<double>("cylinder");
        QTest::addColumn<int>("axis");
        QTest::addColumn<double>("horizontalPower");
        QTest::addColumn<double>("verticalPower");
        QTest::newRow("2 mm, -1.00") << 2.0 << -1.0 << 0.0 << 180 << 1.0 << 1.0;
        QTest::newRow("4 mm, -1.00") << 4.0 << -1.0 << 0.0 << 180 << 1.0 << 1.0;
        QTest::newRow("8 mm, -1.00") << 8.0 << -1.0 << 0.0 << 180 << 1.0 << 1.0;
        QTest::newRow("4 mm, -2.00") << 4.0 << -2.0 << 0.0 << 180 << 2.0 << 2.0;
        QTest::newRow("6 mm, +0.75") << 6.0 << 0.75 << 0.0 << 90 << 0.75 << 0.75;
        QTest::newRow("4 mm, 0 / -1.00 x 180") << 4.0 << 0.0 << -1.0 << 180 << 0.0 << 1.0;
        QTest::newRow("4 mm, 0 / -1.00 x 90") << 4.0 << 0.0 << -1.0 << 90 << 1.0 << 0.0;
        QTest::newRow("3 mm, +1.50 / -2.50 x 180") << 3.0 << 1.5 << -2.5 << 180 << 1.5 << 1.0;
        QTest::newRow("5 mm, -0.50 / -1.50 x 90") << 5.0 << -0.5 << -1.5 << 90 << 2.0 << 0.5;
    }

    // A black square's left edge, spread horizontally, and its top edge, spread vertically:
    // the spread function across an edge is the blur disc squeezed onto a line, a semicircle,
    // whose full width is four standard deviations. That width, measured from the picture,
    // is pupil × |power| of the meridian across the edge.
    void edgeSpreadFollowsPupilAndPower()
    {
        QFETCH(double, pupilMm);
        QFETCH(double, sphere);
        QFETCH(double, cylinder);
        QFETCH(int, axis);
        QFETCH(double, horizontalPower);
        QFETCH(double, verticalPower);
        constexpr int size = 256;
        constexpr double arcminPerPixel = 0.5;
        const std::vector<Shape> square { Bar { { 64, 128 }, { 192, 128 }, 128 } };
        ViewBlur blur(rasterise(size, size, square), AngularScale { arcminPerPixel });
        const GreyImage& seen = blur.blurred(seenThrough(sphere, cylinder, axis, pupilMm));

        auto spreadWidth = [&](bool horizontal) {
            double weight = 0, first = 0, second = 0;
            for (int i = 1; i < 127; ++i) {
                // Luminance falls from white outside the square to black inside.
                const double drop = horizontal ? seen.at(i - 1, 128) - seen.at(i, 128)
                                               : seen.at(128, i - 1) - seen.at(128, i);
                const double x = i; // the boundary between pixels i − 1 and i
                weight += drop;
                first += drop * x;
                second += drop * x * x;
            }
            const double mean = first / weight;
            return 4 * std::sqrt(std::max(0.0, second / weight - mean * mean)) * arcminPerPixel;
        };
        const double arcminPerRadian = 60 * 180 / std::numbers::pi;
        for (bool horizontal : { true, false }) {
            const double power = horizontal ? horizontalPower : verticalPower;
            const double expected = pupilMm / 1000 * power * arcminPerRadian;
            const double measured = spreadWidth(horizontal);
            QVERIFY2(std::fabs(measured - expected) < 0.03 * expected + 0.5 * arcminPerPixel,
                qPrintable(QString("%1: measured %2′, pupil × power %3′")
                               .arg(horizontal ? "horizontal" : "vertical")
                               .arg(measured)
                               .arg(expected)));
        }
    }
};

QTEST_APPLESS_MAIN(TstVisionBlur)
#include "tst_vision_blur.moc"
