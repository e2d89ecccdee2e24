// PRINT through a real print server: a private CUPS server whose default queue writes PDF
// files. The page must hold the window's picture, and the window must be as it was.
#include "main_window.h"
#include "ui_driver.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

QImage grab(MainWindow& window)
{
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    return image;
}

// The PDF files the queue has written so far.
QStringList printedFiles()
{
    const QDir dir(qEnvironmentVariable("ORVALIN_PDF_DIR"));
    return dir.entryList({ "*.pdf" }, QDir::Files, QDir::Name);
}

// Waits until a new PDF is complete: pdfinfo reads it.
QString waitForNewPdf(const QStringList& before)
{
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        for (const QString& file : printedFiles()) {
            if (before.contains(file))
                continue;
            const QString path = qEnvironmentVariable("ORVALIN_PDF_DIR") + "/" + file;
            if (QProcess::execute("pdfinfo", { path }) == 0)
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

// Presses PRINT and, if a message box comes, reads its text and closes it.
QString pressPrint(MainWindow& window)
{
    QString message;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&message] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    watcher.start(50);
    ui::click(static_cast<QPushButton*>(window.control("Command4")));
    return message;
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void printsTheWindowOnTheDefaultPrinter();
    void noPrinterSaysSoAndChangesNothing();
};

void TestPrint::printsTheWindowOnTheDefaultPrinter()
{
    if (qEnvironmentVariable("ORVALIN_PDF_DIR").isEmpty())
        QSKIP("needs the test print server (run through ctest)");
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage before = grab(window);
    const QStringList earlier = printedFiles();

    QCOMPARE(pressPrint(window), QString()); // no message: it went
    QCOMPARE(grab(window), before);
    QVERIFY(window.state().drawn == (optics::Refraction { 0, 0, 180 }));

    const QString pdf = waitForNewPdf(earlier);
    QVERIFY2(!pdf.isEmpty(), "no PDF came out of the queue");
    QImage page = rasterise(pdf);
    QVERIFY(!page.isNull());
    // A landscape page may come out turned onto portrait paper: turn it back to read it.
    if (page.height() > page.width())
        page = page.transformed(QTransform().rotate(90));

    // The picture is the window's, centred, with its aspect ratio.
    const QRect ink = inkBounds(page);
    const qreal aspect = qreal(ink.width()) / ink.height();
    QVERIFY2(qAbs(aspect - 747.0 / 525.0) < 0.03, qPrintable(QString("aspect %1").arg(aspect)));
    QVERIFY(qAbs(ink.center().x() - page.width() / 2) <= 3);
    QVERIFY(qAbs(ink.center().y() - page.height() / 2) <= 3);
    QVERIFY2(ink.width() > page.width() * 0.8, "the picture does not fill the page");
    QVERIFY2(countNear(page, QColor(0x80, 0xFF, 0x80)) > 500, "no green title");
    QVERIFY2(countNear(page, QColor(0x00, 0x00, 0xFF)) > 100, "no blue rays");
    QVERIFY2(countNear(page, QColor(0xFF, 0x00, 0xFF)) > 100, "no magenta rays");
    QVERIFY2(countNear(page, QColor(0x00, 0xFF, 0xFF)) > 500, "no cyan eye panel");
    // The right way up: the title in the top left corner.
    const QImage topLeft = page.copy(QRect(ink.topLeft(), ink.size() / 2));
    QVERIFY2(countNear(topLeft, QColor(0x80, 0xFF, 0x80)) > 500, "the picture is turned");
}

void TestPrint::noPrinterSaysSoAndChangesNothing()
{
    if (!qEnvironmentVariableIsSet("ORVALIN_EXPECT_NO_PRINTER"))
        QSKIP("run with CUPS_SERVER naming no server (through ctest)");
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage before = grab(window);
    QCOMPARE(pressPrint(window), QString("プリンタが見つかりません。印刷できませんでした。"));
    QCOMPARE(grab(window), before);
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
