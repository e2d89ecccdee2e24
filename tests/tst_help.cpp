// 使い方, the help: F1 and its menu entry open and close it from everywhere in the window; it
// lists every entry of the context menu with its shortcut, as the menu stands, and explains the
// drawing, in the window's language, following Ctrl+L; it grows with the zoom, stands beside the
// window, is read by screen readers and goes with END.
#include "commands.h"
#include "fonts.h"
#include "help_command.h"
#include "help_window.h"
#include "language_probe.h"
#include "lecture_room.h"
#include "main_window.h"
#include "ui_driver.h"
#include "window_probe.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <QtTest>

#include <memory>

using optics::Language;

Q_DECLARE_METATYPE(Language)

namespace {

// Waits until window has the keyboard: QWindow::isActive, and so qWaitForWindowActive, counts a
// window active as soon as the main window it stands over is.
bool hasTheKeys(const QWidget& window)
{
    return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); });
}

// An entry of the menu as the user reads it, and what its shortcuts read.
struct Entry {
    QString text;
    QStringList shortcuts;
};

// The menu's entries as it lists them, each submenu's after its own entry; separators and
// hidden entries left out.
void collectEntries(const QMenu& menu, QList<Entry>& entries)
{
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        QStringList shortcuts;
        for (const QKeySequence& key : action->shortcuts())
            shortcuts << key.toString(QKeySequence::NativeText);
        QString text = action->text();
        text.replace("&&", "\x01").remove('&').replace("\x01", "&");
        entries.append({ text, shortcuts });
        if (const QMenu* submenu = action->menu())
            collectEntries(*submenu, entries);
    }
}

QString cellText(const QTextTableCell& cell)
{
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().trimmed();
}

// The rows of the help's table of commands under its heading: each row's cells.
QList<QStringList> commandRows(const QTextDocument& page)
{
    QList<QStringList> rows;
    for (QTextFrame* frame : page.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            for (int r = 1; r < table->rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->columns(); ++c)
                    cells << cellText(table->cellAt(r, c));
                rows << cells;
            }
            break;
        }
    return rows;
}

// The first entry of the menu the table does not show with its shortcuts, in the menu's
// order; empty when it shows them all and nothing else.
QString tableFault(const QMenu& menu, const QTextDocument& page)
{
    QList<Entry> entries;
    collectEntries(menu, entries);
    const QList<QStringList> rows = commandRows(page);
    if (rows.size() != entries.size())
        return QString("%1 rows for %2 entries").arg(rows.size()).arg(entries.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Entry& entry = entries[i];
        const QString& shown = rows[i].value(0);
        if (shown != entry.text && !shown.startsWith(entry.text + ' '))
            return QString("row %1 reads %2, not %3").arg(i).arg(shown, entry.text);
        const QString& keys = rows[i].value(1);
        if (entry.shortcuts.isEmpty() != keys.isEmpty())
            return entry.text + " shows the shortcuts " + keys;
        for (const QString& key : entry.shortcuts)
            if (!keys.contains(key))
                return entry.text + " does not show " + key + " but " + keys;
    }
    return {};
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void f1OpensAndClosesItFromEveryControl_data();
    void f1OpensAndClosesItFromEveryControl();
    void theMenuEntryShowsF1AndTogglesIt();
    void listsEveryEntryOfTheMenuWithItsShortcut_data();
    void listsEveryEntryOfTheMenuWithItsShortcut();
    void explainsTheDrawing_data();
    void explainsTheDrawing();
    void ctrlLSwitchesItWhileOpen();
    void textGrowsWithTheZoom_data();
    void textGrowsWithTheZoom();
    void screenReadersReadIt();
    void opensBesideTheMainWindow();
    void endAndClosingTheMainWindowTakeIt_data();
    void endAndClosingTheMainWindowTakeIt();

private:
    Commands& commands() const { return probe::commandsOf(*m_window); }
    HelpCommand& help() const { return *commands().help(); }
    // Opens the help from its menu entry and waits until it is active.
    HelpWindow* openHelp();
    QString pageText() const { return help().window()->browser()->toPlainText(); }

    std::unique_ptr<MainWindow> m_window;
};

void TestHelp::init()
{
    m_window = std::make_unique<MainWindow>();
    new Commands(*m_window); // the window owns them, as main() builds them
    // On the left of the 1920 x 1080 screen, with room at its right.
    m_window->move(100, 100);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestHelp::cleanup()
{
    m_window->setLanguage(Language::Japanese);
    m_window.reset();
}

HelpWindow* TestHelp::openHelp()
{
    help().toggle()->trigger();
    HelpWindow* window = help().window();
    if (!window || !hasTheKeys(*window))
        return nullptr;
    return window;
}

void TestHelp::f1OpensAndClosesItFromEveryControl_data()
{
    QTest::addColumn<QString>("control"); // with the focus; empty for none
    for (const char* control : { "HScroll1", "HScroll3", "Text1", "Text4", "Option2", "Command2",
             "Command4", "Command1", "" })
        QTest::addRow("from %s", *control ? control : "no focus") << control;
}

void TestHelp::f1OpensAndClosesItFromEveryControl()
{
    QFETCH(QString, control);
    // A lens applied, so that every control can be reached.
    m_window->widget(layout::button("Command2"))->click();
    if (control.isEmpty()) {
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
    } else {
        probe::controlNamed(*m_window, control)->setFocus(Qt::TabFocusReason);
    }
    QTest::keyClick(m_window->windowHandle(), Qt::Key_F1);
    QVERIFY(help().isOpen());
    QVERIFY(help().toggle()->isChecked());
    QVERIFY(hasTheKeys(*help().window()));
    QCOMPARE(help().window()->windowTitle(), QString("使い方"));

    // F1 again, now in the help, closes it.
    QTest::keyClick(help().window()->windowHandle(), Qt::Key_F1);
    QVERIFY(!help().isOpen());
    QVERIFY(!help().toggle()->isChecked());
    // And again from the window.
    m_window->activateWindow();
    QVERIFY(hasTheKeys(*m_window));
    QTest::keyClick(m_window->windowHandle(), Qt::Key_F1);
    QVERIFY(help().isOpen());
}

void TestHelp::theMenuEntryShowsF1AndTogglesIt()
{
    QAction* entry = help().toggle();
    // The last entry of the menu, with its shortcut shown, as every other.
    QCOMPARE(ui::menuEntries(commands().menu()).constLast(), entry);
    QCOMPARE(entry->text(), QString("使い方"));
    QCOMPARE(entry->shortcut(), QKeySequence(Qt::Key_F1));
    QVERIFY(entry->isShortcutVisibleInContextMenu());
    QCOMPARE(entry->shortcutContext(), Qt::WindowShortcut);

    HelpWindow* window = openHelp();
    QVERIFY(window);
    QVERIFY(entry->isChecked());
    // Esc closes it as a dialog closes, and the entry follows.
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(!entry->isChecked());
    QVERIFY(openHelp());
    entry->trigger();
    QVERIFY(!window->isVisible());
    // Closed by its frame, the entry follows too.
    QVERIFY(openHelp());
    window->close();
    QVERIFY(!entry->isChecked());
}

void TestHelp::listsEveryEntryOfTheMenuWithItsShortcut_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("casesAdded"); // to a lecture while the help is open
    for (Language language : { Language::Japanese, Language::English })
        for (bool casesAdded : { false, true })
            QTest::addRow("%s%s", language == Language::Japanese ? "Japanese" : "English",
                casesAdded ? ", cases added while open" : "")
                << language << casesAdded;
}

void TestHelp::listsEveryEntryOfTheMenuWithItsShortcut()
{
    QFETCH(Language, language);
    QFETCH(bool, casesAdded);
    m_window->setLanguage(language);
    HelpWindow* window = openHelp();
    QVERIFY(window);
    const QMenu& menu = *commands().menu();
    QCOMPARE(tableFault(menu, *window->browser()->document()), QString());
    QVERIFY(pageText().contains(QKeySequence(Qt::Key_F1).toString(QKeySequence::NativeText)));
    if (!casesAdded)
        return;
    // A lecture's cases join its submenu, and the help shows them at once.
    const QString before = pageText();
    LectureRoom& lecture = *commands().lecture();
    QVERIFY(lecture.addCase("Myopia & its lens", {}, "Week 3"));
    QVERIFY(lecture.addCase("Against the rule", {}));
    QTRY_VERIFY(pageText() != before);
    QVERIFY(pageText().contains("Myopia & its lens"));
    QCOMPARE(tableFault(menu, *window->browser()->document()), QString());
}

void TestHelp::explainsTheDrawing_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("words"); // that the page says of it
    struct Topic {
        const char* name;
        const char* japanese;
        const char* english;
    };
    const Topic topics[] = {
        { "blue pencil", "青い光束：垂直経線",
            "The blue pencil: the rays of the vertical meridian" },
        { "drawn vertically", "縦に描いて", "drawn vertically" },
        { "magenta pencil", "赤紫の光束：水平経線",
            "The magenta pencil: the rays of the horizontal" },
        { "drawn receding", "奥へ遠ざかる斜めの線", "oblique line receding" },
        { "red focal lines", "赤い焦線", "The red focal lines" },
        { "interval of Sturm", "スツルムの間隔", "interval of Sturm" },
        { "inset", "網膜の上の小窓：網膜の上のぼけ", "The inset above the retina: the blur" },
        { "discs", "焦線を検者の側から正面に見た", "focal line face on" },
        { "power cross", "光学十字", "power cross" },
        { "patient's view", "「見え方」は、視標を患者の側から", "What the patient sees shows" },
        { "mirrored", "左右が逆", "mirrored" },
        { "right button", "右ボタン", "right mouse button" },
        { "menu key and Shift+F10", "メニューキーか Shift+F10", "Menu key or Shift+F10" },
    };
    for (const Topic& t : topics) {
        QTest::addRow("%s in Japanese", t.name) << Language::Japanese << t.name << t.japanese;
        QTest::addRow("%s in English", t.name) << Language::English << t.name << t.english;
    }
}

void TestHelp::explainsTheDrawing()
{
    QFETCH(Language, language);
    QFETCH(QString, words);
    m_window->setLanguage(language);
    QVERIFY(openHelp());
    const QString page = pageText();
    QVERIFY2(page.contains(words), qPrintable(page));
    if (language == Language::English) {
        // Nothing left in Japanese but the language entry, which names both.
        QString rest = page;
        rest.remove(commands().switchLanguage()->text());
        QVERIFY2(!languageProbe::hasJapanese(rest), qPrintable(rest));
    }
}

void TestHelp::ctrlLSwitchesItWhileOpen()
{
    HelpWindow* window = openHelp();
    QVERIFY(window);
    const QString japanese = pageText();
    QVERIFY(japanese.contains("拡大"));
    // The class watches the window, where the teacher presses Ctrl+L.
    m_window->activateWindow();
    QVERIFY(hasTheKeys(*m_window));
    QTest::keyClick(m_window->windowHandle(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(m_window->language(), Language::English);
    QTRY_VERIFY(pageText().contains("Zoom in"));
    QCOMPARE(window->windowTitle(), QString("Help"));
    QCOMPARE(window->browser()->accessibleName(), QString("Help"));
    QCOMPARE(tableFault(*commands().menu(), *window->browser()->document()), QString());
    QVERIFY(!pageText().contains("拡大"));

    QTest::keyClick(m_window->windowHandle(), Qt::Key_L, Qt::ControlModifier);
    QTRY_COMPARE(pageText(), japanese);
    QCOMPARE(window->windowTitle(), QString("使い方"));
}

void TestHelp::textGrowsWithTheZoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("zoomedFirst"); // the main window zoomed before the help opens
    // The screen with room for the window at that zoom and the help beside it.
    QTest::addColumn<QString>("screen");
    QTest::newRow("200 %, zoomed while open") << 200 << false << "full-hd";
    QTest::newRow("200 %, opened zoomed") << 200 << true << "full-hd";
    QTest::newRow("400 %, zoomed while open") << 400 << false << "uhd";
}

void TestHelp::textGrowsWithTheZoom()
{
    QFETCH(int, zoom);
    QFETCH(bool, zoomedFirst);
    QFETCH(QString, screen);
    for (QScreen* where : QGuiApplication::screens())
        if (where->name() == screen && where != m_window->screen()) {
            m_window->hide();
            m_window->setScreen(where);
            m_window->move(where->geometry().topLeft() + QPoint(20, 20));
            m_window->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        }
    QCOMPARE(m_window->screen()->name(), screen);
    const int base = QFontInfo(fonts::windowDefault()).pixelSize();
    if (zoomedFirst)
        m_window->setZoom(zoom);
    HelpWindow* window = openHelp();
    QVERIFY(window);
    if (!zoomedFirst) {
        QCOMPARE(window->browser()->fontInfo().pixelSize(), base);
        m_window->setZoom(zoom);
    }
    QCOMPARE(window->browser()->fontInfo().pixelSize(),
        QFontInfo(fonts::windowDefault(zoom / 100.0)).pixelSize());
    QCOMPARE(window->browser()->fontInfo().pixelSize(), base * zoom / 100);
    m_window->resetZoom();
    QCOMPARE(window->browser()->fontInfo().pixelSize(), base);
}

void TestHelp::screenReadersReadIt()
{
    HelpWindow* window = openHelp();
    QVERIFY(window);
    // The page has the focus, so a screen reader starts reading there.
    QCOMPARE(QApplication::focusWidget(), window->browser());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window->browser());
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), QString("使い方"));
    QVERIFY(!face->text(QAccessible::Description).isEmpty());
    QVERIFY(face->state().readOnly);
    QAccessibleTextInterface* text = face->textInterface();
    QVERIFY(text);
    const QString read = text->text(0, text->characterCount());
    for (const QString& words : { QString("拡大"), QString("スツルムの間隔") })
        QVERIFY2(read.contains(words), qPrintable(read));
    // The keys move a caret through the page, which a screen reader follows.
    QTest::keyClick(window->browser(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), text->characterCount());
    QTest::keyClick(window->browser(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), 0);
}

void TestHelp::opensBesideTheMainWindow()
{
    HelpWindow* window = openHelp();
    QVERIFY(window);
    // Beside it, as every companion stands: on its right where the screen has room.
    const QRect main = m_window->frameGeometry();
    QTRY_COMPARE(window->frameGeometry().left(), main.right() + 1);
    QVERIFY(m_window->screen()->availableGeometry().contains(window->frameGeometry()));
    QVERIFY(!window->frameGeometry().intersects(main));
}

void TestHelp::endAndClosingTheMainWindowTakeIt_data()
{
    QTest::addColumn<bool>("fromTheFrame");
    QTest::newRow("END") << false;
    QTest::newRow("closing the main window") << true;
}

void TestHelp::endAndClosingTheMainWindowTakeIt()
{
    QFETCH(bool, fromTheFrame);
    HelpWindow* window = openHelp();
    QVERIFY(window);
    QTimer::singleShot(0, m_window.get(), [this, fromTheFrame] {
        if (fromTheFrame)
            m_window->close();
        else
            ui::click(m_window->widget(layout::button("Command1")));
    });
    QTimer giveUp; // gone with this test, so it cannot end a later event loop
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!window->isVisible());
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
