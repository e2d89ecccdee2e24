// The start state in a real window on an X server, pixel for pixel against the reviewed
// reference picture in tests/reference. Set ORVALIN_UPDATE_REFERENCE=1 to write a new one.
#include "main_window.h"

#include <QPixmap>
#include <QScreen>
#include <QtTest>

namespace {

constexpr int kTolerance = 8; // per colour channel, for antialiasing that differs in the last bit

QString referencePath()
{
    return qEnvironmentVariable("ORVALIN_REFERENCE_DIR") + "/start_state.png";
}

QString outputPath(const QString& file)
{
    return qEnvironmentVariable("ORVALIN_OUTPUT_DIR") + "/" + file;
}

// Differences amplified against black; the count of pixels beyond the tolerance.
int compare(const QImage& actual, const QImage& expected, QImage& diff)
{
    diff = QImage(actual.size(), QImage::Format_RGB32);
    int beyond = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QColor a = actual.pixelColor(x, y), e = expected.pixelColor(x, y);
            const int dr = qAbs(a.red() - e.red()), dg = qAbs(a.green() - e.green()),
                      db = qAbs(a.blue() - e.blue());
            if (qMax(dr, qMax(dg, db)) > kTolerance)
                ++beyond;
            diff.setPixelColor(
                x, y, QColor(qMin(255, dr * 4), qMin(255, dg * 4), qMin(255, db * 4)));
        }
    return beyond;
}

} // namespace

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

    // What the X server shows, not what the widgets would paint: taken until two agree, so a
    // frame still on its way is not compared.
    QImage shot;
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTest::qWait(100);
        const QImage next = window.screen()
                                ->grabWindow(window.winId())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        if (!shot.isNull() && next == shot)
            break;
        shot = next;
    }
    QCOMPARE(shot.size(), QSize(747, 525));

    if (qEnvironmentVariableIsSet("ORVALIN_UPDATE_REFERENCE")) {
        QVERIFY(shot.save(referencePath()));
        QSKIP("reference written; review it and commit it");
    }
    const QImage reference(referencePath());
    QVERIFY2(!reference.isNull(), qPrintable("no reference picture at " + referencePath()));
    QCOMPARE(reference.size(), shot.size());

    QImage diff;
    const int beyond = compare(shot, reference.convertToFormat(QImage::Format_RGB32), diff);
    if (beyond > 0) {
        shot.save(outputPath("start_state_actual.png"));
        diff.save(outputPath("start_state_diff.png"));
        QFAIL(qPrintable(QString("%1 pixels differ by more than %2; see %3")
                             .arg(beyond)
                             .arg(kTolerance)
                             .arg(outputPath("start_state_diff.png"))));
    }
}

QTEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
