// A lecture case on the screen for the class: its name, its place in the lecture and its note in
// a caption under the client area, inside the window, at every zoom and in full screen; the client
// area, the figure and the printed page as they were, and no caption without a lecture.
#include "caption_band.h"
#include "classic_cases.h"
#include "commands.h"
#include "fonts.h"
#include "layout_table.h"
#include "lecture.h"
#include "lecture_room.h"
#include "main_window.h"
#include "modal_step.h"
#include "window_probe.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

// Three cases: one with a note of two lines, one without, one with a long note.
lecture::Lecture threeCases()
{
    lecture::Lecture lecture { .title = "Week 3" };
    lecture.cases.push_back({ .name = "単性近視の低矯正",
        .note = "−1.50 Dでは0.50 Dの近視が残る。\n焦点はまだ網膜の前。",
        .eye = { -2, 0, 180 },
        .lens = optics::Refraction { -1.5, 0, 180 } });
    lecture.cases.push_back({ .name = "Against the rule & <b>", .eye = { 0, -1.5, 90 } });
    lecture.cases.push_back({ .name = "Long note",
        .note = std::string(40, 'x') + " " + std::string(400, 'y'),
        .eye = { -1, -1, 180 } });
    return lecture;
}

QImage figureOf(MainWindow& window)
{
    const printing::Picture picture = window.clientPicture();
    QImage image(picture.sizeAt(1.0), QImage::Format_RGB32);
    QPainter painter(&image);
    picture.draw(painter, 1.0);
    return image;
}

} // namespace

class TestCaption : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void noLectureNoCaption();
    void theCaseStandsUnderTheClientArea_data();
    void theCaseStandsUnderTheClientArea();
    void theFigureAndThePageShowTheClientAreaAlone();
    void fullScreenKeepsTheCaptionUnderTheClientArea();
    void saveFigureOffersTheCasesName();

private:
    // Puts the window on the offscreen platform's screen of that name.
    void moveTo(const QString& screen);
    LectureRoom& room() const { return *probe::commandsOf(*m_window).lecture(); }
    CaptionBand& caption() const { return *m_window->caption(); }

    std::unique_ptr<MainWindow> m_window;
};

void TestCaption::init()
{
    m_window = probe::shownWindowWithCommands();
    QCOMPARE(m_window->screen()->availableGeometry().size(), QSize(1920, 1080));
}

void TestCaption::cleanup() { m_window.reset(); }

void TestCaption::moveTo(const QString& screen)
{
    for (QScreen* where : QGuiApplication::screens())
        if (where->name() == screen && where != m_window->screen()) {
            m_window->hide();
            m_window->setScreen(where);
            m_window->move(where->geometry().topLeft() + QPoint(20, 20));
            m_window->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        }
    QCOMPARE(m_window->screen()->name(), screen);
}

void TestCaption::noLectureNoCaption()
{
    QVERIFY(!caption().isVisible());
    QCOMPARE(m_window->size(), MainWindow::clientSizeAt(1.0));
    // Nor after a classic case, nor once a lecture's case is left.
    applyCase(*m_window, classicCases()[1]);
    QVERIFY(!caption().isVisible());
    room().take(threeCases(), QString(), 0);
    QVERIFY(caption().isVisible());
    room().leaveCase();
    QVERIFY(!caption().isVisible());
    QCOMPARE(m_window->size(), MainWindow::clientSizeAt(1.0));
}

void TestCaption::theCaseStandsUnderTheClientArea_data()
{
    QTest::addColumn<QString>("screen"); // of the offscreen platform's, with room for the window
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("note");
    for (const int zoom : { 100, 150, 200 }) {
        const char* screen = zoom == 200 ? "uhd" : "full-hd";
        QTest::addRow("a note of two lines at %d %%", zoom)
            << screen << zoom << 0 << "単性近視の低矯正"
            << "1 / 3"
            << "−1.50 Dでは0.50 Dの近視が残る。\n焦点はまだ網膜の前。";
        QTest::addRow("no note, markup's characters at %d %%", zoom)
            << screen << zoom << 1 << "Against the rule & <b>"
            << "2 / 3" << QString();
    }
    QTest::newRow("a long note") << "full-hd" << 100 << 2 << "Long note"
                                 << "3 / 3" << QString(40, 'x') + " " + QString(400, 'y');
}

void TestCaption::theCaseStandsUnderTheClientArea()
{
    QFETCH(QString, screen);
    QFETCH(int, zoom);
    QFETCH(int, index);
    QFETCH(QString, heading);
    QFETCH(QString, place);
    QFETCH(QString, note);
    moveTo(screen);
    m_window->setZoom(zoom);
    const QSize client = MainWindow::clientSizeAt(zoom / 100.0);
    room().take(threeCases(), QString(), std::size_t(index));

    QVERIFY(caption().isVisible());
    QCOMPARE(caption().heading(), heading);
    QCOMPARE(caption().place(), place);
    QCOMPARE(caption().note(), note);
    // What is written, as plain text: the markup's characters as themselves.
    QTextDocument written;
    written.setHtml(caption().text());
    const QString plain = written.toPlainText();
    QVERIFY2(
        plain.startsWith(heading) && plain.section(u'\n', 0, 0).endsWith(place), qPrintable(plain));
    if (!note.isEmpty())
        QVERIFY2(plain.section(u'\n', 1).startsWith(note.section(u'\n', 0, 0)), qPrintable(plain));
    QCOMPARE(caption().accessibleName(), heading);

    // Under the client area, as wide, the client area as it was and the window grown by it.
    QCOMPARE(m_window->clientArea(), QRect(QPoint(), client));
    QCOMPARE(caption().geometry().topLeft(), QPoint(0, client.height()));
    QCOMPARE(caption().width(), client.width());
    QCOMPARE(m_window->size(), client + QSize(0, caption().height()));
    // Every line of the note read, up to the most it takes; none cut in half.
    const QFontMetrics metrics(caption().font());
    QVERIFY(caption().height() >= metrics.lineSpacing() * (note.isEmpty() ? 1 : 2));
    QVERIFY(caption().height() <= metrics.lineSpacing() * (1 + CaptionBand::kMostNoteLines)
            + 2 * caption().margin() + 2 * caption().frameWidth());
    // As large as the residual sentence at that zoom, never smaller.
    const QFont sentence = fonts::fontFor(layout::row(layout::id("Label6")).font, zoom / 100.0);
    QVERIFY(QFontInfo(caption().font()).pixelSize() >= QFontInfo(sentence).pixelSize());

    // Where the window with its caption does not fit the screen, it is zoomed out as far as it
    // must be, as any window too large for its screen.
    if (screen == "uhd") {
        moveTo("full-hd");
        m_window->setZoom(zoom);
        room().applyCase(std::size_t(index));
        QVERIFY(m_window->zoomPercent() < zoom);
        QVERIFY(m_window->screen()->availableGeometry().contains(m_window->frameGeometry()));
    }

    // Zoomed again, it follows.
    m_window->setZoom(100);
    QCOMPARE(caption().geometry().topLeft(), QPoint(0, MainWindow::clientSizeAt(1.0).height()));
    QCOMPARE(m_window->height(), MainWindow::clientSizeAt(1.0).height() + caption().height());
}

void TestCaption::theFigureAndThePageShowTheClientAreaAlone()
{
    room().take(threeCases(), QString(), 0);
    const QImage with = figureOf(*m_window);
    const QSize size = m_window->clientPicture().size.toSize();
    room().leaveCase();
    QCOMPARE(m_window->clientPicture().size.toSize(), size);
    QCOMPARE(figureOf(*m_window), with);
    QCOMPARE(size, MainWindow::clientSizeAt(1.0));
}

void TestCaption::fullScreenKeepsTheCaptionUnderTheClientArea()
{
    room().take(threeCases(), QString(), 0);
    m_window->setFullScreenMode(true);
    QTRY_COMPARE(m_window->size(), m_window->screen()->geometry().size());
    const QRect client = m_window->clientArea();
    QVERIFY(caption().isVisible());
    QCOMPARE(caption().geometry().topLeft(), QPoint(client.left(), client.bottom() + 1));
    QCOMPARE(caption().width(), client.width());
    QVERIFY2(m_window->rect().contains(caption().geometry()),
        qPrintable(
            QString("%1 under %2").arg(caption().geometry().bottom()).arg(m_window->height())));
    // Client area and caption as one block in the middle: as high as the screen, to a pixel.
    QVERIFY(std::abs(client.top() - (m_window->height() - caption().geometry().bottom() - 1)) <= 2);
    m_window->setFullScreenMode(false);
    QCOMPARE(m_window->size(), MainWindow::clientSizeAt(1.0) + QSize(0, caption().height()));
}

void TestCaption::saveFigureOffersTheCasesName()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    room().take(threeCases(), QString(), 0);
    QString offered, fault;
    whenModal(
        [&](QDialog* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!name)
                fault = "no file dialog";
            else
                offered = name->text();
            shown->reject();
        },
        &fault);
    probe::commandsOf(*m_window).saveFigure()->trigger();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(offered, QString("単性近視の低矯正.png"));
}

QTEST_MAIN(TestCaption)
#include "tst_caption.moc"
