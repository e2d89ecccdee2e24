// The window's context menu and its shortcuts: where the mouse and the keyboard open it, what
// its entries say and do, the classic cases in it, and what a screen reader is told of it.
#include "classic_cases.h"
#include "commands.h"
#include "help_command.h"
#include "lecture.h"
#include "lecture_room.h"
#include "main_window.h"
#include "patient_view.h"
#include "patient_view_command.h"
#include "practice_panel.h"
#include "practice_room.h"
#include "ui_driver.h"
#include "window_probe.h"
#include "window_snapshot.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Whether a text holds a kana or a kanji, as every entry of the menu does.
bool isJapanese(const QString& text)
{
    for (const QChar c : text)
        if ((c.unicode() >= 0x3040 && c.unicode() <= 0x30FF)
            || (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF))
            return true;
    return false;
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mouseOpensTheMenuOnTheDrawingOnly_data();
    void mouseOpensTheMenuOnTheDrawingOnly();
    void keyboardOpensTheMenuFromEverywhere_data();
    void keyboardOpensTheMenuFromEverywhere();
    void everyEntryShowsItsShortcutInJapanese_data();
    void everyEntryShowsItsShortcutInJapanese();
    void shortcutsWorkFromEveryControl_data();
    void shortcutsWorkFromEveryControl();
    void everyShortcutWorksFromTheCompanions_data();
    void everyShortcutWorksFromTheCompanions();
    void entriesDoWhatTheySay_data();
    void entriesDoWhatTheySay();
    void everyClassicCaseIsAnEntry_data();
    void everyClassicCaseIsAnEntry();
    void screenReadersReadTheMenu();

private:
    QMenu* menu() const { return probe::commandsOf(*m_window).menu(); }
    QAction* actionNamed(const QString& name) const;
    void focus(const QString& control);

    std::unique_ptr<MainWindow> m_window;
};

void TestCommands::init()
{
    m_window = probe::shownWindowWithCommands();
    // A lens applied, so that every control can be reached.
    m_window->setValue(layout::scrollBar("HScroll1"), 12);
    m_window->widget(layout::button("Command2"))->click();
    m_window->setValue(layout::scrollBar("HScroll3"), 14);
}

void TestCommands::cleanup()
{
    menu()->hide();
    m_window.reset();
}

QAction* TestCommands::actionNamed(const QString& name) const
{
    const Commands* c = &probe::commandsOf(*m_window);
    const QHash<QString, QAction*> actions { { "zoom in", c->zoomIn() },
        { "zoom out", c->zoomOut() }, { "actual size", c->actualSize() },
        { "full screen", c->fullScreen() }, { "leave full screen", c->leaveFullScreen() },
        { "any axis", c->anyAxis() }, { "save figure", c->saveFigure() },
        { "language", c->switchLanguage() }, { "patient's view", c->patientView()->toggle() },
        { "help", c->help()->toggle() } };
    return actions.value(name);
}

// Gives the keyboard focus to a control of the table, or to none ("" ).
void TestCommands::focus(const QString& control)
{
    if (control.isEmpty()) {
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        QVERIFY(!QApplication::focusWidget());
        return;
    }
    QWidget* target = probe::controlNamed(*m_window, control);
    target->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
}

void TestCommands::mouseOpensTheMenuOnTheDrawingOnly_data()
{
    QTest::addColumn<QPoint>("point"); // logical pixels of the client area at 100 %
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("opens");
    struct Place {
        const char* name;
        QPoint point;
        bool opens;
    };
    const Place places[] = {
        { "the drawing, empty", { 700, 150 }, true },
        { "the drawn label Label1", { 100, 80 }, true },
        { "the title", { 100, 25 }, true },
        { "the lens panel, empty part", { 388, 458 }, true },
        { "the lens panel's drawn label Ｓ", { 34, 456 }, true },
        { "Frame1, empty part", { 365, 115 }, true },
        { "PRINT", { 576, 464 }, false },
        { "END", { 680, 460 }, false },
        { "Command3", { 370, 396 }, false },
        { "Option2", { 320, 128 }, false },
        { "Option3", { 290, 433 }, false },
    };
    for (int percent : { 100, 200 })
        for (const Place& p : places)
            QTest::addRow("%s at %d %%", p.name, percent) << p.point << percent << p.opens;
}

void TestCommands::mouseOpensTheMenuOnTheDrawingOnly()
{
    QFETCH(QPoint, point);
    QFETCH(int, percent);
    QFETCH(bool, opens);
    m_window->setZoom(percent);
    const QPoint at = point * (percent / 100.0);
    QWidget* target = m_window->childAt(at);
    QVERIFY(target);

    // The right button, through the window as the toolkit delivers it: pressed, and the
    // context menu event that follows on its release or press.
    QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, at);
    QTRY_COMPARE_WITH_TIMEOUT(menu()->isVisible(), opens, opens ? 1000 : 50);
    if (opens) {
        // At the point clicked; moved up, as a desktop's menus are, just as far as it must be not
        // to run past the bottom of the screen.
        QPoint expected = m_window->mapToGlobal(at);
        const QRect screen = m_window->screen()->availableGeometry();
        expected.setY(std::min(expected.y(), screen.bottom() + 1 - menu()->height()));
        QCOMPARE(menu()->pos(), expected);
    } else
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void TestCommands::keyboardOpensTheMenuFromEverywhere_data()
{
    QTest::addColumn<QString>("key"); // "menu" or "shift+f10"
    QTest::addColumn<QString>("control"); // with the focus; empty for none
    for (const char* key : { "menu", "shift+f10" })
        for (const char* control :
            { "HScroll1", "HScroll3", "Text1", "Text4", "Option2", "Command4", "" })
            QTest::addRow("%s from %s", key, *control ? control : "no focus") << key << control;
}

void TestCommands::keyboardOpensTheMenuFromEverywhere()
{
    QFETCH(QString, key);
    QFETCH(QString, control);
    focus(control);
    if (QTest::currentTestFailed())
        return;
    QWindow* window = m_window->windowHandle();
    if (key == "menu") {
        // What the platform makes of the menu key: a context menu event from the keyboard,
        // for the window to hand to the focus.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        QApplication::sendEvent(window, &event);
    } else {
        QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_VERIFY(menu()->isVisible());
    // At the focused control's middle, or the client area's.
    const QWidget* focused = control.isEmpty() ? nullptr : probe::controlNamed(*m_window, control);
    const QPoint expected = focused ? focused->mapToGlobal(focused->rect().center())
                                    : m_window->mapToGlobal(m_window->clientArea().center());
    QCOMPARE(menu()->pos(), expected);
}

void TestCommands::everyEntryShowsItsShortcutInJapanese_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shortcuts"); // portable text
    QTest::newRow("zoom in") << "zoom in"
                             << "拡大" << QStringList { "Ctrl++", "Ctrl+=" };
    QTest::newRow("zoom out") << "zoom out"
                              << "縮小" << QStringList { "Ctrl+-" };
    QTest::newRow("actual size") << "actual size"
                                 << "実際のサイズ（100 %）" << QStringList { "Ctrl+0" };
    QTest::newRow("full screen") << "full screen"
                                 << "全画面表示" << QStringList { "F11" };
    QTest::newRow("any axis") << "any axis"
                              << "任意軸モード（斜乱視）" << QStringList { "Ctrl+Shift+A" };
    QTest::newRow("patient's view") << "patient's view"
                                    << "見え方" << QStringList { "Ctrl+Shift+P" };
    QTest::newRow("save figure") << "save figure"
                                 << "図を保存…" << QStringList { "Ctrl+S" };
    // Named in both languages, so a reader of either finds it.
    QTest::newRow("language") << "language"
                              << "English / 日本語" << QStringList { "Ctrl+L" };
    QTest::newRow("help") << "help"
                          << "使い方" << QStringList { "F1" };
}

void TestCommands::everyEntryShowsItsShortcutInJapanese()
{
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QStringList, shortcuts);
    QAction* entry = actionNamed(action);
    QVERIFY(menu()->actions().contains(entry));
    QCOMPARE(entry->text(), text);
    QStringList actual;
    for (const QKeySequence& s : entry->shortcuts())
        actual << s.toString(QKeySequence::PortableText);
    QCOMPARE(actual, shortcuts);
    QVERIFY(entry->isShortcutVisibleInContextMenu());
    QCOMPARE(entry->shortcutContext(), Qt::WindowShortcut);
    QVERIFY(m_window->actions().contains(entry));

    // And the menu holds nothing else but the submenus of the classic cases, of lecture files and
    // of practice, every entry in Japanese with a shortcut.
    const Commands& commands = probe::commandsOf(*m_window);
    for (QAction* other : ui::menuEntries(menu())) {
        QVERIFY2(isJapanese(other->text()), qPrintable(other->text()));
        if (other->menu()) {
            QVERIFY(other->menu() == commands.cases() || other->menu() == commands.lecture()->menu()
                || other->menu() == commands.practice()->menu());
            continue;
        }
        QVERIFY2(!other->shortcut().isEmpty() && other->isShortcutVisibleInContextMenu(),
            qPrintable(other->text() + " shows no shortcut"));
    }
}

void TestCommands::shortcutsWorkFromEveryControl_data()
{
    QTest::addColumn<QString>("control"); // with the focus
    QTest::addColumn<int>("from"); // zoom, per cent
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("to"); // zoom, per cent; 0 for full screen
    for (const char* control : { "HScroll1", "Text1", "Text4", "Option2", "Command4" }) {
        QTest::addRow("Ctrl++ from %s", control)
            << control << 100 << (Qt::CTRL | Qt::Key_Plus) << 125;
        QTest::addRow("Ctrl+= from %s", control)
            << control << 125 << (Qt::CTRL | Qt::Key_Equal) << 150;
        QTest::addRow("Ctrl+- from %s", control)
            << control << 200 << (Qt::CTRL | Qt::Key_Minus) << 150;
        QTest::addRow("Ctrl+0 from %s", control) << control << 200 << (Qt::CTRL | Qt::Key_0) << 100;
        QTest::addRow("F11 from %s", control)
            << control << 150 << QKeyCombination(Qt::Key_F11) << 0;
    }
}

void TestCommands::shortcutsWorkFromEveryControl()
{
    QFETCH(QString, control);
    QFETCH(int, from);
    QFETCH(QKeyCombination, key);
    QFETCH(int, to);
    m_window->setZoom(from);
    focus(control);
    QTest::keyClick(m_window->windowHandle(), key.key(), key.keyboardModifiers());
    QCOMPARE(m_window->isFullScreenMode(), to == 0);
    if (to != 0) {
        QCOMPARE(m_window->zoomPercent(), to);
        return;
    }
    // Esc leaves full screen, back at the zoom before, wherever the focus is.
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Escape);
    QVERIFY(!m_window->isFullScreenMode());
    QCOMPARE(m_window->zoomPercent(), from);
    QCOMPARE(m_window->scale(), from / 100.0);
}

void TestCommands::everyShortcutWorksFromTheCompanions_data()
{
    QTest::addColumn<QString>("companion"); // with the focus: the view or the practice panel
    QTest::newRow("the patient's view") << "view";
    QTest::newRow("the practice panel") << "panel";
}

void TestCommands::everyShortcutWorksFromTheCompanions()
{
    QFETCH(QString, companion);
    Commands& commands = probe::commandsOf(*m_window);
    // A lecture of two cases open, its first shown, so that stepping through it can be asked.
    lecture::Lecture lecture { .title = "Two" };
    lecture.cases.push_back({ .name = "One", .eye = { -1, 0, 180 } });
    lecture.cases.push_back({ .name = "Two", .eye = { -2, 0, 180 } });
    commands.lecture()->take(lecture, QString(), 0);
    const auto open = [&]() -> QWidget* {
        if (companion == "view") {
            commands.patientView()->open();
            return commands.patientView()->view();
        }
        if (!commands.practice()->isRunning())
            commands.practice()->start();
        return commands.practice()->panel();
    };
    // Whatever a shortcut opens (a file dialog, the menu) is closed as it comes.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    closer.start(50);

    QStringList tried;
    for (QAction* action : m_window->actions()) {
        // What the key before opened has gone.
        QTRY_VERIFY(!QApplication::activePopupWidget() && !QApplication::activeModalWidget());
        QWidget* window = open();
        QVERIFY(window && window->isWindow());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (action->shortcuts().isEmpty() || !action->isEnabled())
            continue;
        const QKeyCombination key = action->shortcut()[0];
        // The view keeps Ctrl+S for its own picture.
        const bool kept = companion == "view" && key == (Qt::CTRL | Qt::Key_S);
        QSignalSpy triggered(action, &QAction::triggered);
        QSignalSpy own(
            commands.patientView()->view() ? commands.patientView()->view()->saveAction() : action,
            &QAction::triggered);
        QTest::keyClick(window->windowHandle(), key.key(), key.keyboardModifiers());
        QTRY_VERIFY2(kept ? !own.isEmpty() : triggered.size() == 1,
            qPrintable(action->text() + " from " + companion));
        if (kept)
            QVERIFY2(triggered.isEmpty(), "the main window's Ctrl+S answered in the view");
        tried << action->shortcut().toString(QKeySequence::PortableText);
        // Back to where the window was, for the next key.
        m_window->setFullScreenMode(false);
        m_window->setLanguage(optics::Language::Japanese);
        m_window->setAnyAxisMode(false);
        m_window->resetZoom();
    }
    closer.stop();
    // Those of README's table at least; a practice round locks the lecture and the mode.
    QStringList table { "Ctrl++", "Ctrl+-", "Ctrl+0", "F11", "Ctrl+Shift+P", "Ctrl+S", "Ctrl+L" };
    if (companion == "view")
        table << "Ctrl+Shift+A"
              << "Ctrl+D"
              << "Ctrl+PgDown"
              << "Ctrl+O"
              << "Ctrl+Shift+R";
    for (const QString& key : table)
        QVERIFY2(tried.contains(key), qPrintable(key + " was not tried"));
}

void TestCommands::entriesDoWhatTheySay_data()
{
    QTest::addColumn<int>("from"); // zoom, per cent
    QTest::addColumn<bool>("fullScreen"); // at the start
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("zoom"); // per cent, after
    QTest::addColumn<bool>("fullScreenAfter");
    QTest::newRow("拡大") << 100 << false << "zoom in" << 125 << false;
    QTest::newRow("拡大 from 150") << 150 << false << "zoom in" << 200 << false;
    QTest::newRow("縮小") << 200 << false << "zoom out" << 150 << false;
    QTest::newRow("縮小 at 100") << 100 << false << "zoom out" << 100 << false;
    QTest::newRow("実際のサイズ") << 250 << false << "actual size" << 100 << false;
    QTest::newRow("全画面表示") << 125 << false << "full screen" << 125 << true;
    QTest::newRow("全画面表示 again") << 125 << true << "full screen" << 125 << false;
    QTest::newRow("拡大 in full screen") << 125 << true << "zoom in" << 125 << true;
    QTest::newRow("縮小 in full screen") << 125 << true << "zoom out" << 125 << true;
    QTest::newRow("実際のサイズ in full screen") << 125 << true << "actual size" << 125 << true;
    QTest::newRow("Esc in full screen") << 150 << true << "leave full screen" << 150 << false;
    QTest::newRow("Esc outside full screen") << 150 << false << "leave full screen" << 150 << false;
}

void TestCommands::entriesDoWhatTheySay()
{
    QFETCH(int, from);
    QFETCH(bool, fullScreen);
    QFETCH(QString, action);
    QFETCH(int, zoom);
    QFETCH(bool, fullScreenAfter);
    m_window->setZoom(from);
    if (fullScreen)
        actionNamed("full screen")->trigger();
    QCOMPARE(m_window->isFullScreenMode(), fullScreen);
    const QList<int> values { m_window->widget(layout::scrollBar("HScroll1"))->value(),
        m_window->widget(layout::scrollBar("HScroll3"))->value() };

    actionNamed(action)->trigger();
    QCOMPARE(m_window->isFullScreenMode(), fullScreenAfter);
    QCOMPARE(m_window->zoomPercent(), zoom);
    QCOMPARE(actionNamed("full screen")->isChecked(), fullScreenAfter);
    // The zoom entries are offered only outside full screen, Esc only in it.
    for (const char* name : { "zoom in", "zoom out", "actual size" })
        QCOMPARE(actionNamed(name)->isEnabled(), !fullScreenAfter);
    QCOMPARE(actionNamed("leave full screen")->isEnabled(), fullScreenAfter);
    if (!fullScreenAfter)
        QCOMPARE(m_window->scale(), zoom / 100.0);
    // Nothing the user set changes.
    QCOMPARE(QList<int>({ m_window->widget(layout::scrollBar("HScroll1"))->value(),
                 m_window->widget(layout::scrollBar("HScroll3"))->value() }),
        values);
}

void TestCommands::everyClassicCaseIsAnEntry_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < classicCases().size(); ++i)
        QTest::newRow(classicCases()[i].name) << int(i);
}

void TestCommands::everyClassicCaseIsAnEntry()
{
    QFETCH(int, index);
    const ClassicCase& c = classicCases()[std::size_t(index)];
    const QMenu* cases = probe::commandsOf(*m_window).cases();
    QCOMPARE(cases->title(), QString("症例"));
    QVERIFY(cases->toolTipsVisible());
    const QList<QAction*> entries = ui::menuEntries(cases);
    QCOMPARE(entries.size(), qsizetype(classicCases().size()));
    QAction* entry = entries[index];
    QCOMPARE(entry->text(), QString::fromUtf8(c.name));
    QCOMPARE(entry->toolTip(), QString::fromStdString(caseDescription(c)));

    // The entry applies its own case: the window a hand that dials it leaves.
    entry->trigger();
    const auto dialled = probe::shownWindowWithCommands();
    dialled->setValue(layout::scrollBar("HScroll1"), 12);
    dialled->widget(layout::button("Command2"))->click();
    dialled->setValue(layout::scrollBar("HScroll3"), 14);
    QVERIFY(applyCase(*dialled, c));
    QCOMPARE(probe::snapshot(*m_window), probe::snapshot(*dialled));
}

void TestCommands::screenReadersReadTheMenu()
{
    probe::commandsOf(*m_window).popUpMenu(m_window->mapToGlobal(QPoint(700, 150)));
    QTRY_VERIFY(menu()->isVisible());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu());
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::PopupMenu);
    QVERIFY(!face->state().invisible);
    QStringList names, accelerators;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* item = face->child(i);
        if (item->role() == QAccessible::Separator)
            continue;
        names << item->text(QAccessible::Name);
        accelerators << item->text(QAccessible::Accelerator);
    }
    QCOMPARE(names,
        QStringList(
            { "拡大", "縮小", "実際のサイズ（100 %）", "全画面表示", "任意軸モード（斜乱視）",
                "症例", "講義", "見え方", "練習", "図を保存…", "English / 日本語", "使い方" }));
    const QStringList shortcuts { "Ctrl++", "Ctrl+-", "Ctrl+0", "F11", "Ctrl+Shift+A", "", "",
        "Ctrl+Shift+P", "", "Ctrl+S", "Ctrl+L", "F1" };
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(QKeySequence(accelerators[i]).toString(QKeySequence::PortableText), shortcuts[i]);
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
