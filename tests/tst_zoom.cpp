// The window at every zoom step: each control where the layout table puts it magnified, its
// text grown, the drawing magnified; back at 100 % the window of a fresh start; zooming in
// stops where the window would leave its screen, and Ctrl with the mouse wheel zooms wherever
// the mouse is. The screens are the offscreen platform's, sized in offscreen_screens.json.
#include "canvas.h"
#include "drawn_element.h"
#include "main_window.h"
#include "zoom.h"
#include "zoom_probe.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

namespace {

std::unique_ptr<MainWindow> shownWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was not shown");
    return window;
}

// A lens applied, so that the read-outs, the lens panel and the residual sentence show.
void applyALens(MainWindow& window)
{
    window.setValue(layout::scrollBar("HScroll1"), 12);
    window.widget(layout::button("Command2"))->click();
    window.setValue(layout::scrollBar("HScroll3"), 14);
}

QList<int> barValues(const MainWindow& window)
{
    QList<int> values;
    for (const layout::ScrollBarId bar :
        { layout::scrollBar("HScroll1"), layout::scrollBar("HScroll2"),
            layout::scrollBar("HScroll3"), layout::scrollBar("HScroll4") })
        values << window.widget(bar)->value();
    return values;
}

// A turn of the mouse wheel over a point of the window (logical pixels of the window), sent to
// the widget there as the toolkit sends it, and on to its containers while none takes it.
void turnWheel(MainWindow& window, QPoint point, int delta, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = window.childAt(point);
    QVERIFY2(target, "nothing under the mouse");
    const QPoint local = target->mapFrom(&window, point);
    QWheelEvent wheel(local, window.mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton,
        modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

} // namespace

class TestZoom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everythingGrowsWithTheZoom_data();
    void everythingGrowsWithTheZoom();
    void backAtHundredIsAFreshWindow();
    void zoomingInStopsAtTheLargestStepThatFits_data();
    void zoomingInStopsAtTheLargestStepThatFits();
    void zoomingOutStopsAtHundred();
    void ctrlWheelZoomsWhereverTheMouseIs_data();
    void ctrlWheelZoomsWhereverTheMouseIs();
    void plainWheelStillMovesAScrollBar_data();
    void plainWheelStillMovesAScrollBar();
    void fixedSizePartsGrow_data();
    void fixedSizePartsGrow();

private:
    std::unique_ptr<MainWindow> m_window;
};

void TestZoom::initTestCase() { zoomProbe::drawAsTheProgramDraws(); }

void TestZoom::init() { m_window = shownWindow(); }

void TestZoom::cleanup() { m_window.reset(); }

void TestZoom::everythingGrowsWithTheZoom_data()
{
    QTest::addColumn<int>("percent");
    for (int step : zoom::kSteps)
        QTest::addRow("%d %%", step) << step;
}

void TestZoom::everythingGrowsWithTheZoom()
{
    QFETCH(int, percent);
    const double z = percent / 100.0;
    applyALens(*m_window);
    const auto fresh = shownWindow();
    applyALens(*fresh);

    m_window->setZoom(percent);
    QCOMPARE(m_window->zoomPercent(), percent);
    QCOMPARE(m_window->scale(), z);
    QCOMPARE(m_window->size(), zoomProbe::expectedClientSize(z));
    QCOMPARE(m_window->clientArea(), QRect(QPoint(), zoomProbe::expectedClientSize(z)));
    QCOMPARE(zoomProbe::layoutMismatch(*m_window, z, QPoint()), QString());
    // The read-outs' 12 points are 16 pixels at 100 %.
    QCOMPARE(m_window->widget(layout::field("Text1"))->font().pixelSize(), qRound(16 * z));

    // The drawing covers the client area and every element covers its place at 100 %,
    // magnified.
    QVERIFY(m_window->canvas()->geometry().contains(m_window->clientArea()));
    for (const DrawnElement* e : m_window->findChildren<DrawnElement*>()) {
        const auto* canvas = static_cast<const Canvas*>(e->parent());
        const auto* freshCanvas = static_cast<const Canvas*>(
            fresh->drawn(*layout::find(e->objectName().toStdString()))->parent());
        const QRectF at100
            = freshCanvas->areaOf(*fresh->drawn(*layout::find(e->objectName().toStdString())));
        const QRectF expected(at100.topLeft() * z, at100.size() * z);
        QVERIFY2(qAbs(canvas->areaOf(*e).left() - expected.left()) < 1e-6
                && qAbs(canvas->areaOf(*e).top() - expected.top()) < 1e-6
                && qAbs(canvas->areaOf(*e).width() - expected.width()) < 1e-6
                && qAbs(canvas->areaOf(*e).height() - expected.height()) < 1e-6,
            qPrintable(e->objectName()));
        if (e->row().kind == layout::Kind::Label)
            QVERIFY2(
                canvas->areaOf(*e).contains(zoomProbe::expectedGeometry(e->row(), z, QPoint())),
                qPrintable(e->objectName() + " does not cover its zoomed box"));
    }
}

void TestZoom::backAtHundredIsAFreshWindow()
{
    applyALens(*m_window);
    for (int step : zoom::kSteps)
        m_window->setZoom(step);
    m_window->setZoom(150);
    m_window->resetZoom();
    const auto fresh = shownWindow();
    applyALens(*fresh);

    QCOMPARE(m_window->scale(), 1.0);
    QCOMPARE(m_window->size(), fresh->size());
    QCOMPARE(m_window->font(), fresh->font());
    for (const layout::Element& row : layout::elements()) {
        if (!layout::isControl(row.kind))
            continue;
        const QWidget* zoomed = m_window->findChild<QWidget*>(row.name);
        const QWidget* start = fresh->findChild<QWidget*>(row.name);
        QCOMPARE(zoomed->geometry(), start->geometry());
        QCOMPARE(zoomed->font(), start->font());
        if (auto* field = qobject_cast<const QLineEdit*>(zoomed))
            QCOMPARE(field->textMargins(), static_cast<const QLineEdit*>(start)->textMargins());
    }
    const QImage zoomed = m_window->grab().toImage();
    const QImage start = fresh->grab().toImage();
    QCOMPARE(zoomed.size(), start.size());
    QVERIFY(zoomed == start);
}

void TestZoom::zoomingInStopsAtTheLargestStepThatFits_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("largest");
    // The client area is 747 x 525 at 100 %; the offscreen windows have no frame.
    QTest::newRow("1920 x 1080: 250 % is 1868 x 1313") << "full-hd" << 200;
    QTest::newRow("1024 x 768: 150 % is 1121 x 788") << "xga" << 125;
    QTest::newRow("1280 x 1024: 200 % is 1494 x 1050") << "sxga" << 150;
    QTest::newRow("1600 x 900: 200 % is 1050 high") << "wide" << 150;
    QTest::newRow("3840 x 2160: all") << "uhd" << 400;
}

void TestZoom::zoomingInStopsAtTheLargestStepThatFits()
{
    QFETCH(QString, screen);
    QFETCH(int, largest);
    QScreen* where = screenNamed(screen);
    QVERIFY2(where, "the offscreen platform was not given offscreen_screens.json");
    m_window->hide();
    m_window->setScreen(where);
    m_window->move(where->geometry().topLeft() + QPoint(20, 20));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->screen(), where);

    for (std::size_t i = 0; i < zoom::kSteps.size(); ++i)
        m_window->zoomIn();
    QCOMPARE(m_window->zoomPercent(), largest);
    QVERIFY(where->availableGeometry().contains(m_window->frameGeometry()));
    QCOMPARE(m_window->largestZoomThatFits(400), largest);

    // A zoom set beyond the screen, as the command line may, is not made smaller by zooming in.
    m_window->setZoom(400);
    m_window->zoomIn();
    QCOMPARE(m_window->zoomPercent(), 400);
}

void TestZoom::zoomingOutStopsAtHundred()
{
    m_window->setZoom(150);
    QList<int> walked;
    for (int i = 0; i < 4; ++i) {
        m_window->zoomOut();
        walked << m_window->zoomPercent();
    }
    QCOMPARE(walked, QList<int>({ 125, 100, 100, 100 }));
    QCOMPARE(m_window->size(), zoomProbe::expectedClientSize(1.0));
}

void TestZoom::ctrlWheelZoomsWhereverTheMouseIs_data()
{
    QTest::addColumn<QPoint>("point"); // logical pixels of the client area at 100 %
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("to");
    const QMap<QString, QPoint> places { { "HScroll1", { 120, 128 } },
        { "HScroll3 in the lens panel", { 90, 432 } }, { "the read-out Text1", { 140, 104 } },
        { "Option2 in Frame1", { 320, 128 } }, { "PRINT", { 576, 464 } },
        { "the drawing, empty", { 700, 150 } }, { "the drawn label Label1", { 100, 80 } },
        { "the lens panel's empty part", { 388, 458 } } };
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        QTest::addRow("up over %s", qPrintable(it.key())) << it.value() << 100 << 120 << 125;
        QTest::addRow("down over %s", qPrintable(it.key())) << it.value() << 200 << -120 << 150;
    }
}

void TestZoom::ctrlWheelZoomsWhereverTheMouseIs()
{
    QFETCH(QPoint, point);
    QFETCH(int, from);
    QFETCH(int, delta);
    QFETCH(int, to);
    applyALens(*m_window);
    m_window->setZoom(from);
    const QList<int> values = barValues(*m_window);

    turnWheel(*m_window, point * (from / 100.0), delta, Qt::ControlModifier);
    QCOMPARE(m_window->zoomPercent(), to);
    QCOMPARE(barValues(*m_window), values);
    QCOMPARE(zoomProbe::layoutMismatch(*m_window, to / 100.0, QPoint()), QString());
}

void TestZoom::plainWheelStillMovesAScrollBar_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("delta");
    for (int percent : { 125, 200, 400 })
        for (int delta : { 120, -120 })
            QTest::addRow("%d %%, %+d", percent, delta) << percent << delta;
}

void TestZoom::plainWheelStillMovesAScrollBar()
{
    QFETCH(int, percent);
    QFETCH(int, delta);
    const QPoint overSphere(120, 128);
    const auto fresh = shownWindow();
    turnWheel(*fresh, overSphere, delta, Qt::NoModifier);
    const int atHundred = fresh->widget(layout::scrollBar("HScroll1"))->value();
    QVERIFY(atHundred != 20);

    m_window->setZoom(percent);
    turnWheel(*m_window, overSphere * (percent / 100.0), delta, Qt::NoModifier);
    QCOMPARE(m_window->widget(layout::scrollBar("HScroll1"))->value(), atHundred);
    QCOMPARE(m_window->zoomPercent(), percent);
}

void TestZoom::fixedSizePartsGrow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("percent");
    for (int percent : { 200, 400 })
        for (const char* control : { "HScroll1", "Option2" })
            QTest::addRow("%s at %d %%", control, percent) << control << percent;
}

// The dark pixels of a control's fixed-size part, drawn by the style: a scroll bar's arrows
// and an option's indicator (its dot, as it is the chosen one) grow with the window's area.
void TestZoom::fixedSizePartsGrow()
{
    QFETCH(QString, control);
    QFETCH(int, percent);
    const auto ink = [this, &control]() {
        QWidget* widget = m_window->findChild<QWidget*>(control);
        const QImage image = widget->grab().toImage();
        // The part stands in the square at the control's left end.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.height(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    const int atHundred = ink();
    QVERIFY(atHundred > 0);
    m_window->setZoom(percent);
    const double area = (percent / 100.0) * (percent / 100.0);
    QVERIFY2(ink() >= atHundred * area / 2,
        qPrintable(
            QString("%1 dark pixels at %2 %, %3 at 100 %").arg(ink()).arg(percent).arg(atHundred)));
}

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
