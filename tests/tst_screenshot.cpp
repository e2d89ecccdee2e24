// The start state, a corrected eye in English, and an oblique case in the any-axis mode, in a
// real window on an X server, pixel for pixel against the reviewed reference pictures in
// tests/reference. Set
// ORVALIN_UPDATE_REFERENCE=1 to write new ones.
#include "main_window.h"
#include "screen_picture.h"
#include "start_options.h"

#include <QtTest>

class TestScreenshot : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startStateMatchesTheReference();
    void englishMatchesTheReference();
    void anyAxisMatchesTheReference();
};

void TestScreenshot::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs a real X server (run under xvfb-run)");
}

void TestScreenshot::startStateMatchesTheReference()
{
    MainWindow window;
    window.move(40, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatio(), 1.0);

    const QImage shot = screenPicture::shotOf(window);
    QCOMPARE(shot.size(), QSize(747, 525));
    const screenPicture::Comparison result = screenPicture::againstReference(shot, "start_state");
    if (result.written)
        QSKIP("reference written; review it and commit it");
    QVERIFY2(result.fault.isEmpty(), qPrintable(result.fault));
}

// The README's case in English: an eye of -2.00 / -1.00 x 180 behind a lens of -1.00 / -0.50 x
// 90, the residual stated under the diagram.
void TestScreenshot::englishMatchesTheReference()
{
    MainWindow window;
    StartOptions options;
    options.eye = dial::ControlPositions { 12, 16, 180 };
    options.lens = dial::ControlPositions { 16, 18, 90 };
    options.language = optics::Language::English;
    applyStartOptions(window, options);
    window.move(40, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage shot = screenPicture::shotOf(window);
    QCOMPARE(shot.size(), QSize(747, 525));
    const screenPicture::Comparison result = screenPicture::againstReference(shot, "english");
    if (result.written)
        QSKIP("reference written; review it and commit it");
    QVERIFY2(result.fault.isEmpty(), qPrintable(result.fault));
}

// The README's oblique case: an eye of -2.00 / -1.00 x 30 behind a lens of -1.50 / -1.00 x 120,
// whose cylinder at right angles doubles the eye's: +0.50 / -2.00 x 30 is left, its principal
// meridians 120° (blue) and 30° (magenta).
void TestScreenshot::anyAxisMatchesTheReference()
{
    MainWindow window;
    StartOptions options;
    options.eye = dial::ControlPositions { 12, 16, 30 };
    options.lens = dial::ControlPositions { 14, 16, 120 };
    applyStartOptions(window, options);
    QVERIFY(window.isAnyAxisMode());
    window.move(40, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage shot = screenPicture::shotOf(window);
    QCOMPARE(shot.size(), QSize(747, 525));
    const screenPicture::Comparison result = screenPicture::againstReference(shot, "any_axis");
    if (result.written)
        QSKIP("reference written; review it and commit it");
    QVERIFY2(result.fault.isEmpty(), qPrintable(result.fault));
}

QTEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
