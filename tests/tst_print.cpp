// PRINT through a real print server: a private CUPS server whose default queue writes PDF
// files. The page must hold the window's picture and the window must stay as it was; when the
// printer is paused, refuses jobs, or its server stops answering or goes away, a message says
// so, and the window stays responsive meanwhile.
#include "main_window.h"
#include "print_spooler.h"
#include "random_player.h"
#include "ui_driver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// ctest names the print server's folder by a link in the build tree. The link is followed:
// the folder's real path is short enough for the server's socket, where the path through a
// deep build tree may not be (a unix socket path holds at most 107 bytes).
QString sandboxDir()
{
    const QString link = qEnvironmentVariable("ORVALIN_CUPS_DIR");
    return link.isEmpty() ? link : QDir(link).canonicalPath();
}

QString pdfDir() { return sandboxDir() + "/pdf"; }

// Runs a command of the print server's script against our server: pause, reject, resume...
bool sandbox(const QString& command)
{
    return QProcess::execute(
               qEnvironmentVariable("ORVALIN_CUPS_SANDBOX"), { command, sandboxDir() })
        == 0;
}

QImage grab(MainWindow& window)
{
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    return image;
}

QStringList printedFiles()
{
    return QDir(pdfDir()).entryList({ "*.pdf" }, QDir::Files, QDir::Name);
}

// Waits until a new PDF is complete: pdfinfo reads it.
QString waitForNewPdf(const QStringList& before, int milliseconds = 30000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        for (const QString& file : printedFiles()) {
            const QString path = pdfDir() + "/" + file;
            if (!before.contains(file) && QProcess::execute("pdfinfo", { path }) == 0)
                return path;
        }
        QTest::qWait(100);
    }
    return {};
}

QImage rasterise(const QString& pdf)
{
    const QString stem = QDir::temp().filePath(
        QString("orvalin-print-%1").arg(QCoreApplication::applicationPid()));
    if (QProcess::execute("pdftoppm", { "-r", "60", "-png", "-singlefile", pdf, stem }) != 0)
        return {};
    QImage page(stem + ".png");
    QFile::remove(stem + ".png");
    return page.convertToFormat(QImage::Format_RGB32);
}

bool near(QRgb pixel, QColor colour, int tolerance)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance
        && qAbs(qGreen(pixel) - colour.green()) <= tolerance
        && qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

int countNear(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += near(image.pixel(x, y), colour, 40);
    return n;
}

// The smallest rectangle holding everything that is not white paper.
QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!near(image.pixel(x, y), Qt::white, 3))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The text of the message box on the window, closing it; empty when there is none.
QString takeMessage()
{
    QCoreApplication::processEvents();
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return {};
    const QString text = box->text();
    box->accept();
    QCoreApplication::processEvents();
    return text;
}

void pressPrint(MainWindow& window)
{
    ui::click(static_cast<QPushButton*>(window.control("Command4")));
}

// Presses PRINT, waits for the job to end and returns the message shown, if any.
QString printAndWait(MainWindow& window)
{
    QSignalSpy done(window.printSpooler(), &PrintSpooler::finished);
    pressPrint(window);
    if (!done.wait(20000))
        return "(the job never ended)";
    return takeMessage();
}

// A server that was frozen runs on, whatever the test did.
struct Thaw {
    ~Thaw() { sandbox("thaw"); }
};

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printsTheWindowOnTheDefaultPrinter();
    void pausedPrinterHoldsTheJobAndSaysSo();
    void refusingPrinterSaysSo();
    void frozenServerLeavesTheWindowResponsive();
    void serverGoingAwayMidJobSaysSo();
    void noPrinterSaysSoAndChangesNothing();

private:
    std::unique_ptr<MainWindow> m_window;
};

void TestPrint::init()
{
    const bool withServer = !qEnvironmentVariableIsEmpty("ORVALIN_CUPS_DIR");
    const bool noServerRun = qEnvironmentVariableIsSet("ORVALIN_EXPECT_NO_PRINTER");
    const bool noServerCase
        = QTest::currentTestFunction() == QByteArray("noPrinterSaysSoAndChangesNothing");
    if (noServerCase != noServerRun || (!noServerRun && !withServer))
        QSKIP("runs with its own print server set-up (through ctest)");
    if (withServer) {
        QVERIFY2(!sandboxDir().isEmpty(), "the print server's folder is gone");
        // Each thread reads this when it first talks to CUPS: here the print thread of the
        // window made next.
        qputenv("CUPS_SERVER", QFile::encodeName(sandboxDir() + "/cups.sock"));
    }
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestPrint::cleanup() { m_window.reset(); }

void TestPrint::printsTheWindowOnTheDefaultPrinter()
{
    const QImage before = grab(*m_window);
    const QStringList earlier = printedFiles();

    QCOMPARE(printAndWait(*m_window), QString()); // no message: it went
    QCOMPARE(grab(*m_window), before);
    QVERIFY(m_window->state().drawn == (optics::Refraction { 0, 0, 180 }));

    const QString pdf = waitForNewPdf(earlier);
    QVERIFY2(!pdf.isEmpty(), "no PDF came out of the queue");
    QImage page = rasterise(pdf);
    QVERIFY(!page.isNull());
    // A landscape page may come out turned onto portrait paper: turn it back to read it.
    if (page.height() > page.width())
        page = page.transformed(QTransform().rotate(90));

    // The picture is the window's, centred, filling the page, with its aspect ratio.
    const QRect ink = inkBounds(page);
    const qreal aspect = qreal(ink.width()) / ink.height();
    QVERIFY2(qAbs(aspect - 747.0 / 525.0) < 0.02, qPrintable(QString("aspect %1").arg(aspect)));
    QVERIFY(qAbs(ink.center().x() - page.width() / 2) <= 3);
    QVERIFY(qAbs(ink.center().y() - page.height() / 2) <= 3);
    QVERIFY2(ink.height() > page.height() * 0.85, "the picture does not fill the page");
    QVERIFY2(countNear(page, QColor(0x80, 0xFF, 0x80)) > 500, "no green title");
    QVERIFY2(countNear(page, QColor(0x00, 0x00, 0xFF)) > 100, "no blue rays");
    QVERIFY2(countNear(page, QColor(0xFF, 0x00, 0xFF)) > 100, "no magenta rays");
    QVERIFY2(countNear(page, QColor(0x00, 0xFF, 0xFF)) > 500, "no cyan eye panel");
    // The right way up: the title in the top left corner.
    const QImage topLeft = page.copy(QRect(ink.topLeft(), ink.size() / 2));
    QVERIFY2(countNear(topLeft, QColor(0x80, 0xFF, 0x80)) > 500, "the picture is turned");
}

void TestPrint::pausedPrinterHoldsTheJobAndSaysSo()
{
    QVERIFY(sandbox("pause"));
    const QStringList earlier = printedFiles();
    const QString message = printAndWait(*m_window);
    QVERIFY(sandbox("resume"));
    QCOMPARE(message, QString("プリンタが一時停止しています。印刷は再開後に行われます。"));
    // The held job prints once the printer runs again.
    QVERIFY2(!waitForNewPdf(earlier).isEmpty(), "the held job was lost");
}

void TestPrint::refusingPrinterSaysSo()
{
    QVERIFY(sandbox("reject"));
    const QStringList earlier = printedFiles();
    const QString message = printAndWait(*m_window);
    QVERIFY(sandbox("resume"));
    QCOMPARE(message, QString("プリンタが印刷を受け付けていません。印刷できませんでした。"));
    QCOMPARE(waitForNewPdf(earlier, 2000), QString());
}

void TestPrint::frozenServerLeavesTheWindowResponsive()
{
    QVERIFY(sandbox("freeze"));
    Thaw thaw;
    QSignalSpy done(m_window->printSpooler(), &PrintSpooler::finished);
    QElapsedTimer clock;
    clock.start();
    pressPrint(*m_window);
    QVERIFY2(clock.elapsed() < 1000, "PRINT waited for the print server");

    // The user goes on clicking everything while the job waits: each event is handled at once
    // (a window waiting on the server would stall for seconds), and handled right.
    RandomPlayer player(*m_window, 4242);
    for (int i = 0; i < 40 && done.isEmpty(); ++i) {
        QElapsedTimer event;
        event.start();
        const QString what = player.play();
        QCoreApplication::processEvents();
        QVERIFY2(
            event.elapsed() < 2000, qPrintable("the window stalled during the print: " + what));
        const QString fault
            = player.duringDrag.isEmpty() ? player.brokenPromise() : player.duringDrag;
        QVERIFY2(fault.isEmpty(), qPrintable(what + ": " + fault));
        QTest::qWait(20);
    }
    QVERIFY(done.isEmpty()); // still waiting for the server after a second of work
    QVERIFY2(done.wait(15000), "the job waited without end");
    QVERIFY2(clock.elapsed() < 12000, "the job waited far past its time limit");
    QCOMPARE(takeMessage(), QString("印刷できませんでした。プリンタの状態を確認してください。"));
}

void TestPrint::serverGoingAwayMidJobSaysSo()
{
    // Caught waiting for a frozen server, which then goes away: the job ends with a message.
    QVERIFY(sandbox("freeze"));
    QSignalSpy done(m_window->printSpooler(), &PrintSpooler::finished);
    pressPrint(*m_window);
    QTest::qWait(300);
    QVERIFY(done.isEmpty());
    QVERIFY(
        QProcess::execute(qEnvironmentVariable("ORVALIN_CUPS_SANDBOX"), { "stop", sandboxDir() })
        == 0);
    QVERIFY2(done.wait(15000), "the job waited without end");
    const QString message = takeMessage();
    QVERIFY2(message == "印刷できませんでした。プリンタの状態を確認してください。"
            || message == "プリンタが見つかりません。印刷できませんでした。",
        qPrintable(message));
}

void TestPrint::noPrinterSaysSoAndChangesNothing()
{
    const QImage before = grab(*m_window);
    QCOMPARE(printAndWait(*m_window), QString("プリンタが見つかりません。印刷できませんでした。"));
    QCOMPARE(grab(*m_window), before);
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
