// Zoom and full screen on a real X server of 1920 x 1080: the window at 200 % pixel for pixel
// against the reviewed reference picture, and full screen entered and left by its keys and its
// menu entry. Set ORVALIN_UPDATE_REFERENCE=1 to write a new reference.
#include "commands.h"
#include "main_window.h"
#include "screen_picture.h"
#include "zoom_probe.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>

namespace {

constexpr QSize kScreen(1920, 1080);

// Channel by channel within a few steps, for antialiasing.
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8
        && qAbs(a.blue() - b.blue()) <= 8;
}

} // namespace

class TestZoomScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void zoomedWindowMatchesTheReference();
    void zoomingInStopsWhereTheScreenEnds();
    void fullScreenFillsTheScreen_data();
    void fullScreenFillsTheScreen();

private:
    void press(QKeyCombination key);
    void enterOrLeave(const QString& how);

    std::unique_ptr<MainWindow> m_window;
};

void TestZoomScreen::initTestCase()
{
    zoomProbe::drawAsTheProgramDraws();
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs a real X server (run under with-xvfb.sh)");
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
}

void TestZoomScreen::init()
{
    m_window = std::make_unique<MainWindow>();
    m_window->move(40, 40);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // No window manager hands out the focus: the window takes it, as the keys need it.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(m_window->devicePixelRatio(), 1.0);
}

void TestZoomScreen::cleanup() { m_window.reset(); }

void TestZoomScreen::press(QKeyCombination key)
{
    QTest::keyClick(m_window->windowHandle(), key.key(), key.keyboardModifiers());
}

// "F11", "Esc" or "menu": the key, or the menu's entry chosen with the mouse.
void TestZoomScreen::enterOrLeave(const QString& how)
{
    if (how == "F11")
        return press(QKeyCombination(Qt::Key_F11));
    if (how == "Esc")
        return press(QKeyCombination(Qt::Key_Escape));
    Commands* commands = m_window->commands();
    commands->popUpMenuAtFocus();
    QTRY_VERIFY(commands->menu()->isVisible());
    const QRect entry = commands->menu()->actionGeometry(commands->fullScreen());
    QTest::mouseClick(commands->menu(), Qt::LeftButton, {}, entry.center());
    QTRY_VERIFY(!commands->menu()->isVisible());
}

void TestZoomScreen::zoomedWindowMatchesTheReference()
{
    // The eye of the README's picture behind a crossed-axis lens: arrows, option indicators,
    // read-outs, both panels and the whole diagram.
    m_window->setValue(layout::scrollBar("HScroll1"), 12);
    m_window->setValue(layout::scrollBar("HScroll2"), 16);
    m_window->widget(layout::button("Command2"))->click();
    m_window->setValue(layout::scrollBar("HScroll3"), 16);
    m_window->setValue(layout::scrollBar("HScroll4"), 18);
    m_window->widget(layout::option("Option3"))->click();
    m_window->widget(layout::scrollBar("HScroll1"))->setFocus();
    m_window->setZoom(200);
    QCOMPARE(zoomProbe::layoutMismatch(*m_window, 2.0, QPoint()), QString());

    const QImage shot = screenPicture::shotOf(*m_window);
    QCOMPARE(shot.size(), QSize(1494, 1050));
    const screenPicture::Comparison result = screenPicture::againstReference(shot, "zoom_200");
    if (result.written)
        QSKIP("reference written; review it and commit it");
    QVERIFY2(result.fault.isEmpty(), qPrintable(result.fault));
}

void TestZoomScreen::zoomingInStopsWhereTheScreenEnds()
{
    // 200 % is 1494 x 1050, 250 % would be 1868 x 1313.
    for (int i = 0; i < 6; ++i)
        press(Qt::CTRL | Qt::Key_Plus);
    QCOMPARE(m_window->zoomPercent(), 200);
    QTRY_COMPARE(m_window->geometry().size(), QSize(1494, 1050));
    QVERIFY(m_window->screen()->availableGeometry().contains(m_window->frameGeometry()));
}

void TestZoomScreen::fullScreenFillsTheScreen_data()
{
    QTest::addColumn<QString>("enter");
    QTest::addColumn<QString>("leave");
    for (const char* enter : { "F11", "menu" })
        for (const char* leave : { "Esc", "F11", "menu" })
            QTest::addRow("%s, then %s", enter, leave) << enter << leave;
}

void TestZoomScreen::fullScreenFillsTheScreen()
{
    QFETCH(QString, enter);
    QFETCH(QString, leave);
    press(Qt::CTRL | Qt::Key_Plus);
    QCOMPARE(m_window->zoomPercent(), 125);
    const QRect before = m_window->geometry();

    enterOrLeave(enter);
    QVERIFY(m_window->isFullScreenMode());
    QTRY_COMPARE(m_window->geometry(), QRect(QPoint(), kScreen));
    // The largest factor at which the client area fits, the area in the middle.
    const double fit = std::min(kScreen.width() / 747.0, kScreen.height() / 525.0);
    const QSize area = zoomProbe::expectedClientSize(fit);
    const QRect client = m_window->clientArea();
    QCOMPARE(m_window->scale(), fit);
    QCOMPARE(client.size(), area);
    QVERIFY(qAbs(client.left() - (kScreen.width() - client.right() - 1)) <= 1);
    QVERIFY(qAbs(client.top() - (kScreen.height() - client.bottom() - 1)) <= 1);
    QCOMPARE(zoomProbe::layoutMismatch(*m_window, fit, client.topLeft()), QString());

    // On the screen: the margins in the button face, the drawing and the controls in their
    // places, the axis cut where the client area ends.
    const QImage shot = screenPicture::shotOf(*m_window);
    QCOMPARE(shot.size(), kScreen);
    const QColor face = m_window->palette().color(QPalette::Button);
    const auto at = [&](QPointF at100) {
        return shot.pixelColor(client.topLeft() + (at100 * fit).toPoint());
    };
    QVERIFY(near(shot.pixelColor(client.left() / 2, 540), face));
    QVERIFY(near(shot.pixelColor((client.right() + kScreen.width()) / 2, 540), face));
    QVERIFY(near(at({ 60, 100 }), QColor(0x00, 0xFF, 0xFF))); // the eye panel's fill
    QVERIFY(near(at({ 40, 20 }), QColor(0x80, 0xFF, 0x80))); // the title
    const QRect print
        = zoomProbe::expectedGeometry(layout::row(layout::id("Command4")), fit, client.topLeft());
    QCOMPARE(m_window->childAt(print.center()), m_window->control(layout::id("Command4")));
    const QImage button = m_window->control(layout::id("Command4"))
                              ->grab()
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(button.size(), print.size());
    for (int y = 0; y < button.height(); ++y)
        for (int x = 0; x < button.width(); ++x)
            QVERIFY2(near(shot.pixelColor(print.topLeft() + QPoint(x, y)), button.pixelColor(x, y)),
                qPrintable(QString("PRINT is not on the screen where it stands, at %1, %2")
                               .arg(x)
                               .arg(y)));
    // The axis (Line1, 4080 twips down) reaches the client area's right edge, and no further.
    const QColor ink = m_window->palette().color(QPalette::WindowText);
    const int axis = client.top() + qRound(4080 / 15.0 * fit);
    QVERIFY(near(shot.pixelColor(client.right() - 2, axis), ink));
    for (int x = client.right() + 1; x < kScreen.width(); x += 7)
        QVERIFY2(near(shot.pixelColor(x, axis), face),
            qPrintable(QString("the axis runs on at %1").arg(x)));

    // The zoom's keys do nothing in full screen.
    for (const QKeyCombination key :
        { Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Minus, Qt::CTRL | Qt::Key_0 })
        press(key);
    QCOMPARE(m_window->scale(), fit);
    QCOMPARE(m_window->zoomPercent(), 125);
    QCOMPARE(m_window->clientArea(), client);

    enterOrLeave(leave);
    QVERIFY(!m_window->isFullScreenMode());
    QTRY_COMPARE(m_window->geometry(), before);
    QCOMPARE(m_window->scale(), 1.25);
    QCOMPARE(zoomProbe::layoutMismatch(*m_window, 1.25, QPoint()), QString());
    QVERIFY(!m_window->commands()->fullScreen()->isChecked());
}

QTEST_MAIN(TestZoomScreen)
#include "tst_zoom_screen.moc"
