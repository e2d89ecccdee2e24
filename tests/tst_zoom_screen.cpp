// Zoom and full screen on a real X server of 1920 x 1080: the window at 200 % pixel for pixel
// against the reviewed reference picture, full screen entered and left by its keys and its menu
// entry, and the window's start at every zoom. Run on the bare server, and again under a window
// manager (ORVALIN_WINDOW_MANAGER names the one expected), where full screen must be the window
// manager's own, with and without a panel that reserves the top of the screen. Set
// ORVALIN_UPDATE_REFERENCE=1 to write a new reference.
#include "commands.h"
#include "desktop_probe.h"
#include "main_window.h"
#include "screen_picture.h"
#include "start_options.h"
#include "window_probe.h"
#include "zoom.h"
#include "zoom_probe.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <optional>

namespace {

constexpr QSize kScreen(1920, 1080);
constexpr int kPanel = 40; // a panel's height, pixels

// Channel by channel within a few steps, for antialiasing.
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8
        && qAbs(a.blue() - b.blue()) <= 8;
}

// Where the screen, as the X server shows it, differs from a window that fills it as the window
// draws itself: a title bar or a panel on top; empty where they agree.
QString differenceFromTheScreen(QWidget& window)
{
    const QImage screen
        = window.screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage own = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (screen.size() != own.size())
        return QString("the window is %1 x %2").arg(own.width()).arg(own.height());
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (!near(screen.pixelColor(x, y), own.pixelColor(x, y)))
                return QString("the screen shows %1 at %2, %3, the window %4")
                    .arg(screen.pixelColor(x, y).name())
                    .arg(x)
                    .arg(y)
                    .arg(own.pixelColor(x, y).name());
    return {};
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
    void startsWithItsFrameOnTheScreen_data();
    void startsWithItsFrameOnTheScreen();

private:
    void press(QKeyCombination key);
    void enterOrLeave(const QString& how);
    // Puts a panel of height pixels along the top of the screen (none for 0), once the window
    // manager has taken its place from the available area.
    void putUpPanel(int height);

    std::unique_ptr<MainWindow> m_window;
    std::optional<desktopProbe::Panel> m_panel;
    bool m_managed = false; // a window manager runs
};

void TestZoomScreen::initTestCase()
{
    zoomProbe::drawAsTheProgramDraws();
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs a real X server (run under with-xvfb.sh)");
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
    QCOMPARE(desktopProbe::windowManagerName(), qEnvironmentVariable("ORVALIN_WINDOW_MANAGER"));
    m_managed = !desktopProbe::windowManagerName().isEmpty();
}

void TestZoomScreen::init()
{
    m_window = std::make_unique<MainWindow>();
    new Commands(*m_window); // the window owns them, as main() builds them
    m_window->move(40, 40);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Without a window manager nothing hands out the focus: the window takes it, as the keys
    // need it.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(m_window->devicePixelRatio(), 1.0);
}

void TestZoomScreen::cleanup()
{
    m_window.reset();
    if (m_panel) {
        m_panel.reset();
        QTRY_COMPARE(
            QGuiApplication::primaryScreen()->availableGeometry(), QRect(QPoint(), kScreen));
    }
}

void TestZoomScreen::putUpPanel(int height)
{
    if (height == 0)
        return;
    m_panel.emplace(height);
    QScreen* screen = QGuiApplication::primaryScreen();
    QTRY_COMPARE(
        screen->availableGeometry(), QRect(0, height, kScreen.width(), kScreen.height() - height));
    // On the screen along the top, where it covers whatever lies beneath it.
    const auto shown = [&] {
        const QImage strip = screen->grabWindow(0, 0, 0, kScreen.width(), height).toImage();
        for (const QPoint corner : { QPoint(0, 0), QPoint(kScreen.width() - 1, height - 1) })
            if (strip.pixel(corner) != (desktopProbe::Panel::kColour | 0xff000000))
                return false;
        return true;
    };
    QTRY_VERIFY(shown());
}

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
    Commands* commands = &probe::commandsOf(*m_window);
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
    QTest::addColumn<int>("panel"); // the height of a panel along the top, pixels
    for (const char* enter : { "F11", "menu" })
        for (const char* leave : { "Esc", "F11", "menu" })
            QTest::addRow("%s, then %s", enter, leave) << enter << leave << 0;
    // A panel reserves its place only where a window manager keeps the desktop.
    if (m_managed) {
        QTest::newRow("F11, then Esc, under a panel") << "F11"
                                                      << "Esc" << kPanel;
        QTest::newRow("menu, then F11, under a panel") << "menu"
                                                       << "F11" << kPanel;
    }
}

void TestZoomScreen::fullScreenFillsTheScreen()
{
    QFETCH(QString, enter);
    QFETCH(QString, leave);
    QFETCH(int, panel);
    putUpPanel(panel);
    press(Qt::CTRL | Qt::Key_Plus);
    QCOMPARE(m_window->zoomPercent(), 125);
    QVERIFY(desktopProbe::settle(*m_window));
    const QRect before = m_window->geometry();
    const QRect frameBefore = desktopProbe::frameOnScreen(*m_window);
    QCOMPARE(frameBefore.marginsRemoved(desktopProbe::frameExtents(*m_window)), before);
    QCOMPARE(frameBefore != before, m_managed); // framed where a window manager runs

    enterOrLeave(enter);
    QVERIFY(m_window->isFullScreenMode());
    QTRY_COMPARE(m_window->geometry(), QRect(QPoint(), kScreen));
    // Full screen stays once the window manager is done with the request: its own, where one
    // runs, the whole screen without a frame, over any panel, and nothing else on the screen.
    QVERIFY(desktopProbe::settle(*m_window));
    QCOMPARE(m_window->geometry(), QRect(QPoint(), kScreen));
    QVERIFY(m_window->windowState().testFlag(Qt::WindowFullScreen));
    if (m_managed)
        QVERIFY2(desktopProbe::netWmState(*m_window).contains("_NET_WM_STATE_FULLSCREEN"),
            qPrintable("_NET_WM_STATE: " + desktopProbe::netWmState(*m_window).join(' ')));
    QCOMPARE(desktopProbe::frameOnScreen(*m_window), QRect(QPoint(), kScreen));
    QCOMPARE(differenceFromTheScreen(*m_window), QString());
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
    // Framed again where it was, once the window manager is done.
    QVERIFY(desktopProbe::settle(*m_window));
    QCOMPARE(m_window->geometry(), before);
    QCOMPARE(desktopProbe::frameOnScreen(*m_window), frameBefore);
    QVERIFY(!m_window->windowState().testFlag(Qt::WindowFullScreen));
    QVERIFY2(!desktopProbe::netWmState(*m_window).contains("_NET_WM_STATE_FULLSCREEN"),
        qPrintable("_NET_WM_STATE: " + desktopProbe::netWmState(*m_window).join(' ')));
    QCOMPARE(m_window->scale(), 1.25);
    QCOMPARE(zoomProbe::layoutMismatch(*m_window, 1.25, QPoint()), QString());
    QVERIFY(!probe::commandsOf(*m_window).fullScreen()->isChecked());
}

void TestZoomScreen::startsWithItsFrameOnTheScreen_data()
{
    QTest::addColumn<int>("zoom"); // --zoom
    QTest::addColumn<int>("panel");
    for (int step : zoom::kSteps) {
        QTest::addRow("--zoom %d", step) << step << 0;
        if (m_managed)
            QTest::addRow("--zoom %d, under a panel", step) << step << kPanel;
    }
}

void TestZoomScreen::startsWithItsFrameOnTheScreen()
{
    QFETCH(int, zoom);
    QFETCH(int, panel);
    putUpPanel(panel);
    // A new window, started as the program starts it with --zoom.
    m_window = std::make_unique<MainWindow>();
    new Commands(*m_window); // the window owns them, as main() builds them
    StartOptions options;
    options.zoomPercent = zoom;
    applyStartOptions(*m_window, options);
    m_window->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(desktopProbe::settle(*m_window));

    const QRect available = m_window->screen()->availableGeometry();
    const QRect client = m_window->geometry();
    const QRect frame = desktopProbe::frameOnScreen(*m_window);
    QCOMPARE(frame.marginsRemoved(desktopProbe::frameExtents(*m_window)), client);
    QCOMPARE(frame != client, m_managed); // a title bar where a window manager runs
    QVERIFY2(available.contains(frame),
        qPrintable(QString("the frame %1, %2 %3 x %4 is not within the available area")
                       .arg(frame.x())
                       .arg(frame.y())
                       .arg(frame.width())
                       .arg(frame.height())));
    // At the zoom asked for, or the largest below it whose frame the available area takes.
    const int shown = m_window->zoomPercent();
    QVERIFY(shown <= zoom);
    QCOMPARE(client.size(), zoomProbe::expectedClientSize(shown / 100.0));
    QCOMPARE(zoomProbe::layoutMismatch(*m_window, shown / 100.0, QPoint()), QString());
    if (shown < zoom) {
        const QSize larger = zoomProbe::expectedClientSize(zoom::stepAbove(shown) / 100.0)
            + frame.size() - client.size();
        QVERIFY2(larger.width() > available.width() || larger.height() > available.height(),
            qPrintable(QString("zoomed out to %1 %, where %2 % would fit")
                           .arg(shown)
                           .arg(zoom::stepAbove(shown))));
    }
    // Where the frame fits around the middle, the window stands in the middle of the area.
    QRect centred(QPoint(), client.size());
    centred.moveCenter(available.center());
    if (available.contains(centred.marginsAdded(desktopProbe::frameExtents(*m_window))))
        QVERIFY(qAbs(client.center().x() - centred.center().x()) <= 1
            && qAbs(client.center().y() - centred.center().y()) <= 1);
}

QTEST_MAIN(TestZoomScreen)
#include "tst_zoom_screen.moc"
