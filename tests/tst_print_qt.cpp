// The page printed through Qt Print Support, on the private print server's PDF queue: the
// delivery of a build configured with ORVALIN_PRINT=qt, tested here whichever delivery this
// build's window uses. The page must be the window as shown, drawn as vectors; a missing
// default printer must be told; and the window must not wait for the print server, even one
// that does not answer.
#include "main_window.h"
#include "page_image.h"
#include "print_server.h"
#include "print_spooler.h"
#include "qt_delivery.h"

#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtTest>

namespace {

QImage grab(QWidget& window)
{
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    return image;
}

// The rows of what a poppler tool says of a PDF file, below its header of two lines.
QList<QStringList> toolRows(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    for (const QString& line : lines.mid(2))
        if (!line.trimmed().isEmpty())
            rows << line.split(' ', Qt::SkipEmptyParts);
    return rows;
}

// What a PDF page is made of: its size, the fonts its text is set in, and the kind and size
// in pixels of every picture in it.
struct PdfContents {
    QString pageSize;
    QStringList fonts;
    QStringList pictures;
    QSize largestPicture;
};

PdfContents contentsOf(const QString& pdf)
{
    PdfContents contents;
    QProcess info;
    info.start("pdfinfo", { pdf });
    info.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Page size:"))
            contents.pageSize = line.mid(10).trimmed();
    for (const QStringList& row : toolRows("pdffonts", { pdf }))
        contents.fonts << row.first();
    for (const QStringList& row : toolRows("pdfimages", { "-list", pdf })) {
        contents.pictures << row.mid(2, 3).join(' ');
        contents.largestPicture
            = contents.largestPicture.expandedTo(QSize(row.value(3).toInt(), row.value(4).toInt()));
    }
    contents.fonts.sort();
    contents.pictures.sort();
    return contents;
}

} // namespace

class TestPrintQt : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printsTheWindowAsShown_data();
    void printsTheWindowAsShown();
    void thePageReachesThePrinterAsVectors();
    void noDefaultPrinterIsTold();
    void theWindowDoesNotWaitForAFrozenServer();

private:
    // Presses PRINT as the window does, through the Qt delivery.
    void press();
    std::optional<printing::Result> waitForTheJob();

    std::unique_ptr<MainWindow> m_window;
    PrintSpooler* m_spooler = nullptr; // the window's child
    std::unique_ptr<QSignalSpy> m_done;
};

void TestPrintQt::init()
{
    if (!printServer::isAvailable())
        QSKIP("needs the private print server that ctest starts around this test");
    // Before the spooler's thread first asks: libcups and Qt's CUPS backend both read it.
    printServer::useSocket(printServer::socket());
    QVERIFY2(printServer::waitUntilIdle(), "the print server still prints earlier pages");
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_spooler = new PrintSpooler(m_window.get(), std::make_unique<printing::QtDelivery>());
    m_done = std::make_unique<QSignalSpy>(m_spooler, &PrintSpooler::finished);
}

void TestPrintQt::cleanup()
{
    printServer::command("thaw");
    printServer::command("resume");
    m_done.reset();
    m_window.reset();
}

void TestPrintQt::press() { m_spooler->submit(m_window->clientPicture(), m_window->windowTitle()); }

std::optional<printing::Result> TestPrintQt::waitForTheJob()
{
    if (m_done->isEmpty() && !m_done->wait(30000))
        return std::nullopt;
    return m_done->takeFirst().first().value<printing::Result>();
}

void TestPrintQt::printsTheWindowAsShown_data()
{
    QTest::addColumn<bool>("lensApplied");
    QTest::newRow("at start") << false;
    // Four scroll bars with the same arrows, options, read-outs and the residual sentence.
    QTest::newRow("a lens before the eye") << true;
}

void TestPrintQt::printsTheWindowAsShown()
{
    QFETCH(bool, lensApplied);
    if (lensApplied) {
        m_window->setValue(layout::scrollBar("HScroll1"), 12);
        m_window->widget(layout::button("Command2"))->click();
        m_window->setValue(layout::scrollBar("HScroll3"), 14);
    }
    const QImage before = grab(*m_window);
    const QStringList earlier = printServer::printedFiles();

    press();
    const std::optional<printing::Result> result = waitForTheJob();
    QVERIFY2(result, "the job never ended");
    QCOMPARE(result->outcome, printing::Outcome::Printed);
    QVERIFY2(result->printer.startsWith("orvalin-test-"), qPrintable(result->printer));
    QCOMPARE(grab(*m_window), before);

    const QString pdf = printServer::waitForNewPdf(earlier);
    QVERIFY2(!pdf.isEmpty(), "no PDF came out of the queue");
    const QString fault
        = pageImage::windowPageFault(pdf, before, QString("qt-") + QTest::currentDataTag());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestPrintQt::thePageReachesThePrinterAsVectors()
{
    // A paused queue keeps the document as Qt handed it over. Qt cannot tell that the printer
    // holds it, and says printed.
    QVERIFY(printServer::command("pause"));
    const QStringList earlier = printServer::heldDocuments();
    press();
    const std::optional<printing::Result> result = waitForTheJob();
    QVERIFY2(result, "the job never ended");
    QCOMPARE(result->outcome, printing::Outcome::Printed);
    const QStringList held = printServer::heldDocuments();
    QCOMPARE(held.size(), earlier.size() + 1);

    // Text in the window's fonts and only the style's small pictures (arrows, bevels): the
    // window is not one picture.
    const PdfContents page = contentsOf(held.last());
    QVERIFY2(page.fonts.contains("IPAPGothic") && page.fonts.contains("IPAGothic"),
        qPrintable(page.fonts.join(", ")));
    QVERIFY2(page.largestPicture.width() < m_window->width() / 4,
        qPrintable(QString("a picture of %1 x %2 pixels")
                       .arg(page.largestPicture.width())
                       .arg(page.largestPicture.height())));

    // And it is made of what the PDF page of the CUPS delivery is made of, on the same paper.
    QTemporaryFile pdfPage;
    QVERIFY(pdfPage.open());
    pdfPage.write(printing::renderPdf(
        m_window->clientPicture(), m_window->windowTitle(), m_spooler->paper()));
    pdfPage.close();
    const PdfContents expected = contentsOf(pdfPage.fileName());
    QVERIFY(!expected.pageSize.isEmpty());
    QCOMPARE(page.pageSize, expected.pageSize);
    QCOMPARE(page.fonts, expected.fonts);
    QCOMPARE(page.pictures, expected.pictures);
}

void TestPrintQt::noDefaultPrinterIsTold()
{
    const auto restartServer = qScopeGuard([] { printServer::restart(); });
    QVERIFY(printServer::removeQueue());
    press();
    const std::optional<printing::Result> result = waitForTheJob();
    QVERIFY2(result, "the job never ended");
    QCOMPARE(result->outcome, printing::Outcome::NoDefaultPrinter);
    QCOMPARE(result->detail, QString("Qt: no default printer"));
}

void TestPrintQt::theWindowDoesNotWaitForAFrozenServer()
{
    // The window is drawn at the press; only the hand-over waits, on the print thread. Were
    // the printer drawn on the window's thread, the press itself would hang here.
    const QImage pressed = grab(*m_window);
    const QStringList earlier = printServer::printedFiles();
    QVERIFY(printServer::command("freeze"));
    press();
    QTest::qWait(500);
    QVERIFY2(m_done->isEmpty(), "the job ended while the server answered nothing");

    // The window changes while the job waits; the page still shows it as it was pressed.
    m_window->setValue(layout::scrollBar("HScroll1"), 12);
    QVERIFY(grab(*m_window) != pressed);
    QVERIFY(printServer::command("thaw"));
    const std::optional<printing::Result> result = waitForTheJob();
    QVERIFY2(result, "the job never ended after the server ran on");
    QCOMPARE(result->outcome, printing::Outcome::Printed);
    const QString pdf = printServer::waitForNewPdf(earlier);
    QVERIFY2(!pdf.isEmpty(), "no PDF came out of the queue");
    const QString fault = pageImage::windowPageFault(pdf, pressed, "qt-after-a-freeze");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestPrintQt)
#include "tst_print_qt.moc"
