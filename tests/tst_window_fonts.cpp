// The menus, dialogs and messages over the window speak in its font at its zoom, so that a class
// reads what the teacher picks: the context menu and a submenu, the add-case dialog, the
// practice options, Qt's own file dialog and question box, and the print, figure and lecture
// messages, each opened as the program opens it. At 100 % they keep the font they always had;
// tooltips keep theirs at every zoom.
#include "commands.h"
#include "fonts.h"
#include "lecture_room.h"
#include "main_window.h"
#include "modal_step.h"
#include "practice_room.h"
#include "print_server.h"
#include "print_spooler.h"
#include "save_message.h"
#include "ui_driver.h"
#include "window_probe.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

int pixelsOf(const QFont& font) { return QFontInfo(font).pixelSize(); }

// The pixel size of the window's font at a zoom, per cent.
int windowPixelsAt(int percent) { return pixelsOf(fonts::windowDefault(percent / 100.0)); }

// Whether a widget shows text in its own font.
bool showsText(const QWidget& widget)
{
    return qobject_cast<const QLabel*>(&widget) || qobject_cast<const QAbstractButton*>(&widget)
        || qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget)
        || qobject_cast<const QPlainTextEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget);
}

// The window and every text in it against the font expected: the first that differs, or
// nothing.
QString fontFault(const QWidget& window, const QFont& expected)
{
    const auto differs = [&](const QWidget& widget) {
        return pixelsOf(widget.font()) != pixelsOf(expected)
            || widget.font().family() != expected.family();
    };
    if (differs(window))
        return QString("%1 has a font of %2 px, not %3 px")
            .arg(window.metaObject()->className())
            .arg(pixelsOf(window.font()))
            .arg(pixelsOf(expected));
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (!child->isWindow() && showsText(*child) && differs(*child))
            return QString("a %1 of %2 has a font of %3 px, not %4 px")
                .arg(child->metaObject()->className(), window.metaObject()->className())
                .arg(pixelsOf(child->font()))
                .arg(pixelsOf(expected));
    return {};
}

// A socket where no print server listens: every page becomes a message.
const QString kNoServer = QStringLiteral("/nonexistent/orvalin-test/cups.sock");

} // namespace

class TestWindowFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensInTheWindowsFont_data();
    void opensInTheWindowsFont();
    void aNewZoomReachesMenusMadeAndMessagesOpen();
    void qtsFileDialogGrowsWithItsFont();
    void tooltipsKeepTheirSize_data();
    void tooltipsKeepTheirSize();

private:
    Commands& commands() const { return probe::commandsOf(*m_window); }
    // Opens what, as the program opens it, and gives the window it shows to check, which
    // returns what is wrong with it; what went wrong on the way, or nothing.
    QString open(const QString& what, const std::function<QString(QWidget&)>& check);
    QString openModal(QAction* action, const std::function<QString(QWidget&)>& check);

    QTemporaryDir m_home;
    std::unique_ptr<MainWindow> m_window;
};

void TestWindowFonts::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", m_home.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    // Qt's own file dialog, the one a test can reach.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    printServer::useSocket(kNoServer);
    // Twice the pixels of 100 % at 200 %, as the window's own texts.
    QCOMPARE(windowPixelsAt(200), 2 * windowPixelsAt(100));
}

void TestWindowFonts::init() { m_window = probe::shownWindowWithCommands(); }

void TestWindowFonts::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != m_window.get() && window->isVisible())
            window->close();
    m_window.reset();
}

QString TestWindowFonts::openModal(QAction* action, const std::function<QString(QWidget&)>& check)
{
    QString fault;
    whenModal(
        [&](QDialog* dialog) {
            fault = check(*dialog);
            dialog->reject();
        },
        &fault);
    action->trigger();
    return fault;
}

QString TestWindowFonts::open(const QString& what, const std::function<QString(QWidget&)>& check)
{
    LectureRoom& lecture = *commands().lecture();
    if (what == "menu" || what == "submenu") {
        commands().popUpMenu(m_window->mapToGlobal(QPoint(700, 150)));
        QMenu* menu = commands().menu();
        if (!QTest::qWaitForWindowExposed(menu))
            return "the menu did not come up";
        if (what == "menu")
            return check(*menu);
        // The cases' entry chosen, and Right, as the keyboard opens a submenu.
        menu->setActiveAction(commands().cases()->menuAction());
        QTest::keyClick(menu, Qt::Key_Right);
        if (!QTest::qWaitForWindowExposed(commands().cases()))
            return "the submenu did not come up";
        return check(*commands().cases());
    }
    if (what == "add-case dialog")
        return openModal(lecture.addCurrentState(), check);
    if (what == "practice options")
        return openModal(commands().practice()->chooseOptions(), check);
    if (what == "file dialog")
        return openModal(lecture.openLecture(), [&](QWidget& dialog) {
            return qobject_cast<QFileDialog*>(&dialog) ? check(dialog) : "not a file dialog";
        });
    if (what == "question box") {
        // Cases not saved (one added before the zoom, whose caption the window makes room
        // for): opening another lecture asks first.
        if (!lecture.isModified())
            return "no case added";
        return openModal(lecture.openLecture(), [&](QWidget& dialog) {
            return qobject_cast<QMessageBox*>(&dialog) ? check(dialog) : "not a question";
        });
    }
    if (what == "print message") {
        QSignalSpy done(m_window->printSpooler(), &PrintSpooler::finished);
        ui::click(m_window->widget(layout::button("Command4")));
        if (!done.wait(20000) || !m_window->printMessage())
            return "no message about the page";
        return check(*m_window->printMessage());
    }
    if (what == "figure message") {
        figure::Problem problem;
        problem.obstacle = figure::Obstacle::Folder;
        problem.path = m_home.filePath("Pictures");
        SaveMessage::report(m_window.get(), problem);
        auto* message = m_window->findChild<SaveMessage*>();
        return message ? check(*message) : "no message about the figure";
    }
    if (what == "lecture message") {
        if (lecture.open(m_home.filePath("missing.orvalin")))
            return "a missing lecture opened";
        auto* message = m_window->findChild<QMessageBox*>();
        return message ? check(*message) : "no message about the lecture";
    }
    return "nothing called " + what;
}

void TestWindowFonts::opensInTheWindowsFont_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("percent");
    for (int percent : { 100, 200 })
        for (const char* what :
            { "menu", "submenu", "add-case dialog", "practice options", "file dialog",
                "question box", "print message", "figure message", "lecture message" })
            QTest::addRow("%s at %d %%", what, percent) << what << percent;
}

void TestWindowFonts::opensInTheWindowsFont()
{
    QFETCH(QString, what);
    QFETCH(int, percent);
    if (what == "question box")
        QVERIFY(commands().lecture()->addCase("a case", {}, "a lecture"));
    m_window->setZoom(percent);
    QCOMPARE(m_window->zoomPercent(), percent);
    // At 100 % the application's font, which every window of the program has always had.
    const QFont expected = percent == 100 ? QApplication::font() : m_window->font();
    QCOMPARE(pixelsOf(expected), windowPixelsAt(percent));
    const QString fault = open(what, [&](QWidget& window) { return fontFault(window, expected); });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestWindowFonts::aNewZoomReachesMenusMadeAndMessagesOpen()
{
    QMenu* menu = commands().menu();
    commands().popUpMenu(m_window->mapToGlobal(QPoint(700, 150)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QSize atActualSize = menu->size();
    menu->hide();
    // A message that stays open while the zoom changes.
    QVERIFY(!commands().lecture()->open(m_home.filePath("missing.orvalin")));
    auto* message = m_window->findChild<QMessageBox*>();
    QVERIFY(message && message->isVisible());

    m_window->setZoom(200);
    QCOMPARE(fontFault(*message, m_window->font()), QString());
    commands().popUpMenu(m_window->mapToGlobal(QPoint(700, 150)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(fontFault(*menu, m_window->font()), QString());
    QVERIFY(menu->width() > atActualSize.width() && menu->height() > atActualSize.height());
    menu->hide();

    m_window->resetZoom();
    QCOMPARE(fontFault(*message, QApplication::font()), QString());
    commands().popUpMenu(m_window->mapToGlobal(QPoint(700, 150)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(menu->size(), atActualSize);
}

void TestWindowFonts::qtsFileDialogGrowsWithItsFont()
{
    // Qt sizes its file dialog as it makes it, before the dialog takes the window's font: at
    // 200 % it stands as at 100 %, twice as large, where the screen has room.
    QSize sizes[2];
    for (int i : { 0, 1 }) {
        m_window->setZoom(i == 0 ? 100 : 200);
        const QString fault = open("file dialog", [&](QWidget& dialog) {
            sizes[i] = dialog.size();
            return QString();
        });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    const QSize room = m_window->screen()->availableGeometry().size();
    QVERIFY(room.width() >= 2 * sizes[0].width() && room.height() >= 2 * sizes[0].height());
    QCOMPARE(sizes[1], sizes[0] * 2);
}

void TestWindowFonts::tooltipsKeepTheirSize_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
}

void TestWindowFonts::tooltipsKeepTheirSize()
{
    QFETCH(int, percent);
    m_window->setZoom(percent);
    // A case's tooltip over the menu of cases, which has the window's font at its zoom.
    const QString fault = open("submenu", [](QWidget& cases) {
        const auto* menu = qobject_cast<QMenu*>(&cases);
        QToolTip::showText(
            cases.mapToGlobal(QPoint(10, 10)), menu->actions().first()->toolTip(), &cases);
        return QString();
    });
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QWidget* tip = nullptr;
    QTRY_VERIFY((tip = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowType() == Qt::ToolTip && window->isVisible())
                return window;
        return static_cast<QWidget*>(nullptr);
    }()));
    QCOMPARE(pixelsOf(tip->font()), pixelsOf(QToolTip::font()));
    QCOMPARE(pixelsOf(tip->font()), windowPixelsAt(100));
    QToolTip::hideText();
}

QTEST_MAIN(TestWindowFonts)
#include "tst_window_fonts.moc"
