// PRINT through a real print server: a private CUPS server whose default queue writes PDF
// files. The page must be the window as shown, the window must stay as it was, and every way a
// page can fail to print must be told in Japanese, one message at a time, without keeping END
// or the window's close button from ending the program; pages already pressed still print
// when the program ends.
#include "commands.h"
#include "main_window.h"
#include "page_image.h"
#include "practice_room.h"
#include "print_server.h"
#include "print_spooler.h"
#include "random_player.h"
#include "record_file.h"
#include "translation.h"
#include "ui_driver.h"
#include "window_probe.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <iostream>
#include <sstream>

Q_DECLARE_METATYPE(optics::Language)

namespace {

// A socket where no print server listens.
const QString kNoServer = QStringLiteral("/nonexistent/orvalin-test/cups.sock");

// Whether this build's PRINT goes through Qt Print Support (ORVALIN_PRINT=qt), which tells
// fewer ends of a page than the CUPS delivery (qt_delivery.h).
constexpr bool kQtDelivery = ORVALIN_PRINT_QT;
constexpr const char* kWaitsOnAFrozenServer = "Qt's CUPS backend sets no time limit and waits "
                                              "minutes on a server that does not answer "
                                              "(ORVALIN_PRINT=qt)";

// Why the Qt delivery cannot tell what a row of everyEndOfAPageIsToldInJapanese sets up, or
// empty where it can.
QString untoldByQt(const QString& setUp)
{
    if (setUp == "pause")
        return "Qt Print Support does not tell a paused printer (ORVALIN_PRINT=qt)";
    if (setUp == "reject")
        return "Qt's CUPS backend does not report a job the printer refused (ORVALIN_PRINT=qt)";
    if (setUp.startsWith("freeze"))
        return kWaitsOnAFrozenServer;
    if (setUp.startsWith("no server"))
        return "Qt Print Support sees no printer without a server and tells no default printer "
               "(ORVALIN_PRINT=qt)";
    return {};
}

QImage grab(MainWindow& window)
{
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    return image;
}

// Every visible message box of the program.
QList<QMessageBox*> messageBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            boxes << box;
    return boxes;
}

void pressPrint(MainWindow& window) { ui::click(window.widget(layout::button("Command4"))); }

// Presses PRINT n times and waits until every job has ended.
bool printAndWait(MainWindow& window, int n = 1)
{
    QSignalSpy done(window.printSpooler(), &PrintSpooler::finished);
    for (int i = 0; i < n; ++i)
        pressPrint(window);
    return QTest::qWaitFor([&] { return done.size() >= n; }, 20000);
}

// Keeps what the program writes to standard error while it lives.
class ErrorCapture {
public:
    ErrorCapture()
        : m_old(std::cerr.rdbuf(m_text.rdbuf()))
    {
    }
    ~ErrorCapture() { std::cerr.rdbuf(m_old); }
    QStringList lines() const
    {
        return QString::fromStdString(m_text.str()).split('\n', Qt::SkipEmptyParts);
    }

private:
    std::ostringstream m_text;
    std::streambuf* m_old;
};

// Runs the event loop until the program ends itself (0) or gives up waiting (99).
int runUntilTheProgramEnds(const std::function<void()>& action)
{
    QTimer::singleShot(0, action);
    QTimer giveUp; // gone with this call, so it cannot end a later event loop
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(10000);
    return QCoreApplication::exec();
}

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printsTheWindowAsShown_data();
    void printsTheWindowAsShown();
    void everyEndOfAPageIsToldInJapanese_data();
    void everyEndOfAPageIsToldInJapanese();
    void repeatedFailuresShareOneMessage();
    void anOpenMessageFollowsTheLanguage_data();
    void anOpenMessageFollowsTheLanguage();
    void endAndCloseWorkWhileAMessageIsShown_data();
    void endAndCloseWorkWhileAMessageIsShown();
    void pagesPressedBeforeEndAllPrint();
    void pagesThatCannotBeHandedOverAreGivenUpAloud();
    void frozenServerLeavesTheWindowResponsive();
    void thePracticeRecordPrints();
    void aJobIsNamedAfterTheWindowsTitle_data();
    void aJobIsNamedAfterTheWindowsTitle();

private:
    void makeWindow();

    std::unique_ptr<MainWindow> m_window;
};

void TestPrint::init()
{
    if (!printServer::isAvailable())
        QSKIP("needs the private print server that ctest starts around this test");
    printServer::useSocket(printServer::socket());
    // Pages of earlier tests are out before this one counts its own.
    QVERIFY2(printServer::waitUntilIdle(), "the print server still prints earlier pages");
    makeWindow();
}

void TestPrint::makeWindow()
{
    m_window = std::make_unique<MainWindow>();
    new Commands(*m_window); // the window owns them, as main() builds them
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestPrint::cleanup()
{
    for (QMessageBox* box : messageBoxes())
        box->close();
    m_window.reset();
    printServer::command("thaw");
    printServer::command("resume");
}

void TestPrint::printsTheWindowAsShown_data()
{
    QTest::addColumn<bool>("lensApplied");
    QTest::addColumn<bool>("anyAxis");
    QTest::addColumn<bool>("practice");
    QTest::newRow("at start") << false << false << false;
    // Four scroll bars with the same arrows, options, read-outs and the residual sentence.
    QTest::newRow("a lens before the eye") << true << false << false;
    // The axis bars in place of the options, the meridians' labels, the turned inset, the focal
    // lines seen face on and the power cross.
    QTest::newRow("an oblique lens in the any-axis mode") << true << true << false;
    // The eye's mask on the page as on the screen: neither the eye panel nor the light behind
    // the lens nor the residual sentence, while the lens panel prints as ever.
    QTest::newRow("a practice round") << true << true << true;
}

void TestPrint::printsTheWindowAsShown()
{
    QFETCH(bool, lensApplied);
    QFETCH(bool, anyAxis);
    QFETCH(bool, practice);
    if (practice) {
        PracticeRoom& room = *probe::commandsOf(*m_window).practice();
        practice::PracticeOptions options = room.options();
        options.axes = practice::AxisChoice::Any;
        QVERIFY(room.setOptions(options));
        QVERIFY(room.setSeed(0x5EED0018));
        QVERIFY(room.start());
        QVERIFY(m_window->isEyeHidden());
    } else if (anyAxis)
        m_window->setAnyAxisMode(true);
    if (practice) {
        // Only the lens panel is in the student's reach; it opened with the round.
        m_window->setValue(layout::scrollBar("HScroll3"), 14);
        m_window->setValue(layout::scrollBar("HScroll4"), 16);
        m_window->setValue(layout::scrollBar("HScroll6"), 75);
    } else if (lensApplied) {
        m_window->setValue(layout::scrollBar("HScroll1"), 12);
        ui::click(m_window->widget(layout::button("Command2")));
        m_window->setValue(layout::scrollBar("HScroll3"), 14);
    }
    if (anyAxis && !practice) {
        m_window->setValue(layout::scrollBar("HScroll5"), 30);
        m_window->setValue(layout::scrollBar("HScroll4"), 16);
        m_window->setValue(layout::scrollBar("HScroll6"), 75);
    }
    const QImage before = grab(*m_window);
    const optics::SimState state = m_window->state();
    const QStringList earlier = printServer::printedFiles();

    QVERIFY(printAndWait(*m_window));
    QVERIFY2(!m_window->printMessage(), "a message came up for a page that printed");
    QCOMPARE(grab(*m_window), before);
    QVERIFY(m_window->state().drawn == state.drawn);

    const QString pdf = printServer::waitForNewPdf(earlier);
    QVERIFY2(!pdf.isEmpty(), "no PDF came out of the queue");
    const QString fault = pageImage::windowPageFault(pdf, before, QTest::currentDataTag());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestPrint::everyEndOfAPageIsToldInJapanese_data()
{
    QTest::addColumn<QString>("setUp"); // what is done to the print server first
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("advice");
    QTest::addColumn<QString>("detail"); // what the untranslated detail starts with

    QTest::newRow("printer paused")
        << "pause"
        << "印刷は保留されています。"
        << "プリンタ「%1」は一時停止しています。プリンタを再開すると印刷されます。"
        << "";
    QTest::newRow("printer refuses jobs")
        << "reject"
        << "印刷できませんでした。"
        << "プリンタ「%1」は印刷を受け付けていません。"
           "プリンタの設定で受け付けを再開してから、もう一度印刷してください。"
        << "";
    QTest::newRow("server frozen") << "freeze"
                                   << "印刷できませんでした。"
                                   << "印刷サーバーが時間内に応答しませんでした。"
                                      "しばらく待ってから、もう一度印刷してください。"
                                   << "default printer: no answer within 5 s";
    QTest::newRow("server killed mid-job")
        << "freeze, then kill"
        << "印刷できませんでした。"
        << "印刷の途中で印刷サーバーとの接続が切れました。"
           "印刷サーバーの状態を確認して、もう一度印刷してください。"
        << "default printer: ";
    QTest::newRow("no print server")
        << "no server"
        << "印刷できませんでした。"
        << "印刷サーバー（CUPS）に接続できません。印刷サービスが動いているか確認してください。"
        << "connect to " + kNoServer + ": server-error-service-unavailable";
    // The detail is the print system's own words untranslated, whatever the user's locale:
    // glibc and CUPS both speak German here.
    QTest::newRow("no print server, German locale")
        << "no server, de_DE"
        << "印刷できませんでした。"
        << "印刷サーバー（CUPS）に接続できません。印刷サービスが動いているか確認してください。"
        << "connect to " + kNoServer + ": server-error-service-unavailable";
    QTest::newRow("no default printer") << "remove the queue"
                                        << "印刷できませんでした。"
                                        << "既定のプリンタが設定されていません。"
                                           "プリンタを追加して、既定のプリンタに設定してください。"
                                        << "default printer: client-error-not-found";
}

void TestPrint::everyEndOfAPageIsToldInJapanese()
{
    QFETCH(QString, setUp);
    QFETCH(QString, headline);
    QFETCH(QString, advice);
    QFETCH(QString, detail);

    if (setUp.endsWith("de_DE") && !QLocale::system().name().startsWith("de"))
        QSKIP("runs where the system's locale is German (tst_print_german_locale)");
    if (kQtDelivery) {
        if (const QString reason = untoldByQt(setUp); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        // Qt says nothing in its own words; the delivery names what it found.
        detail = "Qt: no default printer";
    }
    const auto restartServer = qScopeGuard([&] {
        if (setUp.contains("kill") || setUp.contains("queue"))
            printServer::restart();
    });
    if (setUp.startsWith("no server")) {
        printServer::useSocket(kNoServer);
        makeWindow();
    } else if (setUp == "remove the queue") {
        QVERIFY(printServer::removeQueue());
    } else if (setUp != "freeze, then kill") {
        QVERIFY(printServer::command(setUp));
    }

    QSignalSpy done(m_window->printSpooler(), &PrintSpooler::finished);
    if (setUp == "freeze, then kill") {
        QVERIFY(printServer::command("freeze"));
        pressPrint(*m_window);
        QTest::qWait(500);
        QVERIFY2(done.isEmpty(), "the job did not wait for the frozen server");
        QVERIFY(printServer::kill());
    } else {
        pressPrint(*m_window);
    }
    QVERIFY2(done.wait(20000), "the job never ended");

    QMessageBox* box = m_window->printMessage();
    QVERIFY2(box, "no message");
    QCOMPARE(box->text(), headline);
    const printing::Result result = done.first().first().value<printing::Result>();
    QCOMPARE(box->informativeText(), advice.arg(result.printer));
    if (advice.contains("%1"))
        QVERIFY2(result.printer.startsWith("orvalin-test-"), qPrintable(result.printer));
    if (detail.isEmpty())
        QCOMPARE(box->detailedText(), QString());
    else
        QVERIFY2(box->detailedText().startsWith(detail), qPrintable(box->detailedText()));
    // Only the detail is in the print system's words; it never reaches the two lines above.
    QVERIFY(!box->text().contains(result.detail) || result.detail.isEmpty());
}

void TestPrint::repeatedFailuresShareOneMessage()
{
    printServer::useSocket(kNoServer);
    makeWindow();
    QVERIFY(printAndWait(*m_window, 5));
    QCoreApplication::processEvents();
    const QList<QMessageBox*> boxes = messageBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->text(), QString("印刷できませんでした（5 件）。"));

    // Once read and closed, the next failure opens a new message that counts from one.
    boxes.first()->accept();
    QVERIFY(printAndWait(*m_window));
    QCOMPARE(messageBoxes().size(), 1);
    QCOMPARE(m_window->printMessage()->text(), QString("印刷できませんでした。"));
}

void TestPrint::anOpenMessageFollowsTheLanguage_data()
{
    QTest::addColumn<optics::Language>("from");
    // The message after the switch, and its headline once one more page has failed.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("advice");
    QTest::addColumn<QString>("twoPages");
    QTest::newRow("Japanese, then English")
        << optics::Language::Japanese << "Print"
        << "Not printed."
        << "The print server (CUPS) cannot be reached. Check that the printing service is "
           "running."
        << "Not printed (2 pages).";
    QTest::newRow("English, then Japanese")
        << optics::Language::English << "印刷"
        << "印刷できませんでした。"
        << "印刷サーバー（CUPS）に接続できません。印刷サービスが動いているか確認してください。"
        << "印刷できませんでした（2 件）。";
}

void TestPrint::anOpenMessageFollowsTheLanguage()
{
    QFETCH(optics::Language, from);
    QFETCH(QString, title);
    QFETCH(QString, headline);
    QFETCH(QString, advice);
    QFETCH(QString, twoPages);
    if (kQtDelivery)
        QSKIP(qPrintable(untoldByQt("no server")));
    const auto japaneseAgain
        = qScopeGuard([] { translation::setLanguage(optics::Language::Japanese); });
    printServer::useSocket(kNoServer);
    makeWindow();
    m_window->setLanguage(from);
    QVERIFY(printAndWait(*m_window));
    QMessageBox* box = m_window->printMessage();
    QVERIFY2(box, "no message");
    const QString detail = box->detailedText();
    QVERIFY(box->windowTitle() != title);

    // The user goes back to the window, the message still open, and switches by its key.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(m_window->windowHandle(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(m_window->language() != from);
    QCOMPARE(m_window->printMessage(), box);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->text(), headline);
    QCOMPARE(box->informativeText(), advice);
    QCOMPARE(box->detailedText(), detail); // the print system's own words, as it said them

    // The next page that fails counts in the same message, all of it in the new language.
    QVERIFY(printAndWait(*m_window));
    QCOMPARE(messageBoxes(), QList<QMessageBox*> { box });
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->text(), twoPages);
    QCOMPARE(box->informativeText(), advice);
}

void TestPrint::endAndCloseWorkWhileAMessageIsShown_data()
{
    QTest::addColumn<bool>("fromTheFrame");
    QTest::newRow("END") << false;
    QTest::newRow("closing the window") << true;
}

void TestPrint::endAndCloseWorkWhileAMessageIsShown()
{
    QFETCH(bool, fromTheFrame);
    printServer::useSocket(kNoServer);
    makeWindow();
    QVERIFY(printAndWait(*m_window));
    QMessageBox* box = m_window->printMessage();
    QVERIFY2(box && box->isVisible(), "no message");
    QVERIFY2(!QApplication::activeModalWidget(), "the message blocks the window");

    const int status = runUntilTheProgramEnds([this, fromTheFrame] {
        if (fromTheFrame)
            m_window->close();
        else
            ui::click(m_window->widget(layout::button("Command1")));
    });
    QCOMPARE(status, 0);
    QVERIFY(!m_window->isVisible());
    QVERIFY2(messageBoxes().isEmpty(), "the message outlived the window");
}

void TestPrint::pagesPressedBeforeEndAllPrint()
{
    const QStringList earlier = printServer::printedFiles();
    ErrorCapture errors;
    const int status = runUntilTheProgramEnds([this] {
        for (int i = 0; i < 5; ++i)
            pressPrint(*m_window);
        ui::click(m_window->widget(layout::button("Command1")));
    });
    QCOMPARE(status, 0);
    QVERIFY(!m_window->isVisible());
    m_window.reset(); // the program's end: every page pressed goes to the printer first
    QCOMPARE(errors.lines(), QStringList());

    QStringList printed;
    while (printed.size() < 5) {
        const QString pdf = printServer::waitForNewPdf(earlier + printed);
        QVERIFY2(!pdf.isEmpty(), qPrintable(QString("%1 of 5 pages printed").arg(printed.size())));
        printed << QFileInfo(pdf).fileName();
    }
}

void TestPrint::pagesThatCannotBeHandedOverAreGivenUpAloud()
{
    if (kQtDelivery)
        QSKIP(kWaitsOnAFrozenServer);
    QVERIFY(printServer::command("freeze"));
    QSignalSpy done(m_window->printSpooler(), &PrintSpooler::finished);
    for (int i = 0; i < 3; ++i)
        pressPrint(*m_window);
    ErrorCapture errors;
    m_window.reset(); // the first page waits out its time limit; the others follow it
    QVERIFY(done.isEmpty());
    const QStringList lines = errors.lines();
    QCOMPARE(lines.size(), 3);
    for (const QString& line : lines)
        QVERIFY2(line.startsWith("orvalin: ") && line.contains("not printed")
                && line.contains("no answer within 5 s"),
            qPrintable(line));
}

void TestPrint::frozenServerLeavesTheWindowResponsive()
{
    if (kQtDelivery)
        QSKIP(kWaitsOnAFrozenServer);
    QVERIFY(printServer::command("freeze"));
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
    QVERIFY(m_window->printMessage());
    // In the language the user's clicks left the window in.
    QCOMPARE(m_window->printMessage()->text(),
        player.record().language() == optics::Language::Japanese ? QString("印刷できませんでした。")
                                                                 : QString("Not printed."));
}

void TestPrint::thePracticeRecordPrints()
{
    PracticeRoom& room = *probe::commandsOf(*m_window).practice();
    QVERIFY(room.setSeed(0x5EED));
    QVERIFY(room.start());
    room.askChart();
    QVERIFY(room.done());
    QVERIFY(room.printRecordAction()->isEnabled());
    const QStringList earlier = printServer::printedFiles();
    QSignalSpy done(m_window->printSpooler(), &PrintSpooler::finished);
    room.printRecordAction()->trigger();
    QVERIFY(QTest::qWaitFor([&] { return !done.isEmpty(); }, 20000));
    QVERIFY2(!m_window->printMessage(), "a message came up for a page that printed");
    const QString pdf = printServer::waitForNewPdf(earlier);
    QVERIFY2(!pdf.isEmpty(), "no PDF came out of the queue");
    // The record as the page shows it: its picture on the page, pixel for pixel up to the print
    // system's own rendering of the letters.
    const printing::Picture picture = recordFile::page(room.recordLines());
    QImage expected(picture.sizeAt(1.0), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    picture.draw(painter, 1.0);
    painter.end();
    // Compared by their ink: the record's lines, laid out alike, whatever margin the page gives.
    const QImage ink = expected.copy(pageImage::inkBounds(expected));
    const QImage page = pageImage::rasterise(pdf, 150);
    QVERIFY(!page.isNull());
    const QRect inked = pageImage::inkBounds(page);
    QVERIFY(!inked.isEmpty());
    const QImage printed
        = page.copy(inked).scaled(ink.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int differing = pageImage::differingArea(printed, ink, 96);
    QVERIFY2(differing < ink.width() * ink.height() / 100,
        qPrintable(QString("%1 pixels differ").arg(differing)));
    // Laid out alike: the same shape of ink.
    QVERIFY(std::abs(double(inked.width()) / inked.height() - double(ink.width()) / ink.height())
        < 0.05 * double(ink.width()) / ink.height());
}

void TestPrint::aJobIsNamedAfterTheWindowsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name"); // the job's name on the print server

    const QString markup = "Form1 — 複性近視乱視 & 交差レンズ <b>\"1\"</b> 'a' > b";
    QTest::newRow("markup's characters") << markup << markup;
    QTest::newRow("control characters") << "Form1 — a\tb\x01"
                                           "c\x7f"
                                        << "Form1 — a b c ";
    // 10 + 81 × 3 = 253 bytes, and two more make the longest name a server keeps.
    const QString fits = "Form1 — " + QString(81, u'近');
    QTest::newRow("255 bytes") << fits + "xy" << fits + "xy";
    QTest::newRow("cut within a character")
        << fits + QString(10, u'視') << fits.left(fits.size() - 1) + "…";
}

void TestPrint::aJobIsNamedAfterTheWindowsTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QVERIFY(name.toUtf8().size() <= 255);
    QCOMPARE(printing::jobName(title), name);

    m_window->setWindowTitle(title);
    const QStringList earlier = printServer::printedFiles();
    QVERIFY(printAndWait(*m_window));
    QVERIFY2(!m_window->printMessage(), "a message came up for a page that printed");
    QVERIFY(!printServer::waitForNewPdf(earlier).isEmpty());
    const QStringList names = printServer::jobNames();
    QVERIFY(!names.isEmpty());
    QCOMPARE(names.last(), name);
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
