// The start state in a real window on an X server, pixel for pixel against the reviewed
// reference picture in tests/reference. Set ORVALIN_UPDATE_REFERENCE=1 to write a new one.
#include "main_window.h"
#include "screen_picture.h"

#include <QtTest>

class TestScreenshot : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startStateMatchesTheReference();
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

QTEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
