// Cutting the drawing's geometry to its canvas.
#include "clipping.h"

#include <QtTest>

#include <cmath>

// Registers the optional line so a data column can hold it; an empty optional is a row whose
// segment should leave nothing on the canvas.
Q_DECLARE_METATYPE(std::optional<QLineF>)

class TestClipping : public QObject {
    Q_OBJECT

private slots:
    void clipLine_data();
    void clipLine();
    void ellipsePolygonFollowsTheCurve_data();
    void ellipsePolygonFollowsTheCurve();
};

// Each row gives a segment in pixels and what should stay of it inside the 747 by 525 canvas, with
// the ends kept in the order given.
void TestClipping::clipLine_data()
{
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<std::optional<QLineF>>("expected");

    // The canvas is (0, 0) to (747, 525), the client area in pixels.
    QTest::newRow("inside") << QLineF(10, 10, 100, 50) << std::optional(QLineF(10, 10, 100, 50));
    // The optical axis runs level at y 272 from x 24 to 760, so only its second end is pulled
    // back, to the right edge at 747.
    QTest::newRow("optical axis past the right edge")
        << QLineF(24, 272, 760, 272) << std::optional(QLineF(24, 272, 747, 272));
    QTest::newRow("through both sides")
        << QLineF(-100, 100, 900, 100) << std::optional(QLineF(0, 100, 747, 100));
    QTest::newRow("diagonal through a corner region")
        << QLineF(-10, -10, 20, 20) << std::optional(QLineF(0, 0, 20, 20));
    // Both ends lie thousands of pixels off the canvas, so both are cut. The line y = x + 24
    // enters at the left edge where x is 0 and y is 24, and leaves at the bottom, where y is 525
    // and x is 501, short of the right edge.
    QTest::newRow("unbounded focal line") << QLineF(248 - 6666, 272 - 6666, 248 + 6666,
        272 + 6666) << std::optional(QLineF(0, 24, 501, 525)); // y = x + 24, out through the bottom
    QTest::newRow("wholly above") << QLineF(0, -5, 100, -1) << std::optional<QLineF>();
    // A vertical line at x 800 runs beside the canvas and never crosses it, so nothing is left.
    QTest::newRow("parallel, outside") << QLineF(800, 0, 800, 500) << std::optional<QLineF>();
    // A segment of zero length is kept as a point when it lies inside, and dropped when it lies
    // outside.
    QTest::newRow("point inside") << QLineF(568, 272, 568, 272)
                                  << std::optional(QLineF(568, 272, 568, 272));
    QTest::newRow("point outside") << QLineF(1000, 272, 1000, 272) << std::optional<QLineF>();
}

void TestClipping::clipLine()
{
    QFETCH(QLineF, line);
    QFETCH(std::optional<QLineF>, expected);
    const QRectF canvas(0, 0, 747, 525);
    const auto got = clipping::clipLine(line, canvas);
    // Whether anything is left must agree before any end is compared.
    QCOMPARE(got.has_value(), expected.has_value());
    if (!got)
        return;
    const QLineF want = *expected;
    // Each end is checked against the same end of the expected line, so a clip that swapped the
    // ends would fail.
    QVERIFY2((got->p1() - want.p1()).manhattanLength() < 1e-6
            && (got->p2() - want.p2()).manhattanLength() < 1e-6,
        qPrintable(QString("(%1, %2)-(%3, %4)")
                       .arg(got->x1())
                       .arg(got->y1())
                       .arg(got->x2())
                       .arg(got->y2())));
}

void TestClipping::ellipsePolygonFollowsTheCurve_data()
{
    QTest::addColumn<QRectF>("box");
    QTest::newRow("blur figure at start") << QRectF(568, 80, 1, 1);
    QTest::newRow("lens outline") << QRectF(112, 200, 41, 145);
    // A box more than thirteen thousand pixels across tests whether the polygon stays close to a
    // very large curve.
    QTest::newRow("unbounded blur") << QRectF(568 - 6666, 80 - 6666, 13333, 13333);
}

void TestClipping::ellipsePolygonFollowsTheCurve()
{
    QFETCH(QRectF, box);
    const QPolygonF polygon = clipping::ellipsePolygon(box);
    QVERIFY(polygon.isClosed());
    const QPointF c = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    // The loop starts at the second vertex so that each vertex has a previous one. In a closed
    // polygon the first vertex equals the last, so the last vertex checks it too.
    for (qsizetype i = 1; i < polygon.size(); ++i) {
        // Every vertex on the ellipse, every chord's middle within half a pixel of it.
        const QPointF v = polygon[i] - c;
        // Scaling x by rx and y by ry turns the ellipse into the unit circle, so a vertex on the
        // curve has a scaled radius of 1.
        QVERIFY(std::abs(std::hypot(v.x() / rx, v.y() / ry) - 1) < 1e-9);
        const QPointF m = (polygon[i - 1] + polygon[i]) / 2 - c;
        const double scale = std::hypot(m.x() / rx, m.y() / ry);
        // A chord's middle lies inside the curve, so its scaled radius is below 1. Multiplying the
        // shortfall by the larger semi-axis gives roughly its distance in pixels, and that
        // distance must stay under half a pixel even for the largest box.
        QVERIFY((1 - scale) * std::max(rx, ry) < 0.5);
    }
}

QTEST_APPLESS_MAIN(TestClipping)
#include "tst_clipping.moc"
