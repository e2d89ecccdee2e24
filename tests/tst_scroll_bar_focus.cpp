// A keyboard user sees which scroll bar has the focus: a frame in the highlight colour around
// the bar once it is reached with Tab or Shift+Tab or moved by its keys, gone when the focus
// leaves it, never after a click nor as the window starts, and as wide as the zoom makes it.
#include "commands.h"
#include "control_style.h"
#include "main_window.h"
#include "ui_driver.h"
#include "window_probe.h"

#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// How far the highlight colour reaches into the bar from its top edge and from its left edge,
// at the middle of each, in pixels: the frame's width, or 0 where there is none.
QPair<int, int> frameWidths(QScrollBar& bar)
{
    const QImage image = bar.grab().toImage();
    const QRgb highlight = bar.palette().color(QPalette::Highlight).rgb();
    int fromTop = 0;
    while (fromTop < image.height() && image.pixel(image.width() / 2, fromTop) == highlight)
        ++fromTop;
    int fromLeft = 0;
    while (fromLeft < image.width() && image.pixel(fromLeft, image.height() / 2) == highlight)
        ++fromLeft;
    return { fromTop, fromLeft };
}

int frameWidth(QScrollBar& bar)
{
    const QPair<int, int> widths = frameWidths(bar);
    return widths.first == widths.second ? widths.first : -1;
}

} // namespace

class TestScrollBarFocus : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noFrameAsTheWindowStarts();
    void tabAndShiftTabFrameTheBarWithTheFocus();
    void aClickShowsNoFrameTheArrowKeysDo_data();
    void aClickShowsNoFrameTheArrowKeysDo();
    void theFrameComesBackAfterTheMenu();
    void theFrameGrowsWithTheZoom_data();
    void theFrameGrowsWithTheZoom();

private:
    QScrollBar* bar(const QString& name) const
    {
        return static_cast<QScrollBar*>(probe::controlNamed(*m_window, name));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(m_window->windowHandle(), key, modifiers);
    }
    // Tab until the focus is on the bar called name.
    void tabTo(const QString& name);

    std::unique_ptr<MainWindow> m_window;
};

void TestScrollBarFocus::init()
{
    m_window = probe::shownWindowWithCommands();
    // The lens panel open: its bars too can be reached.
    m_window->widget(layout::button("Command2"))->click();
}

void TestScrollBarFocus::cleanup() { m_window.reset(); }

void TestScrollBarFocus::tabTo(const QString& name)
{
    for (int i = 0; i < 30 && QApplication::focusWidget() != bar(name); ++i)
        press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar(name));
}

void TestScrollBarFocus::noFrameAsTheWindowStarts()
{
    const auto fresh = probe::shownWindowWithCommands();
    // Whatever has the focus as the window starts, no bar shows a frame: the start screen is
    // the reference picture's (tst_screenshot).
    for (const QString& name : probe::namesOfKind(layout::Kind::ScrollBar)) {
        auto* scrollBar = static_cast<QScrollBar*>(probe::controlNamed(*fresh, name));
        QCOMPARE(frameWidths(*scrollBar), (QPair<int, int>(0, 0)));
    }
    // Nor does a bar the program gives the focus, as the any-axis mode does when it puts an
    // axis bar in place of the option that had it, or as the window activated again.
    for (Qt::FocusReason reason : { Qt::OtherFocusReason, Qt::ActiveWindowFocusReason }) {
        QScrollBar* given = fresh->widget(layout::scrollBar("HScroll2"));
        given->setFocus(reason);
        QCOMPARE(QApplication::focusWidget(), given);
        QCOMPARE(frameWidths(*given), (QPair<int, int>(0, 0)));
        fresh->widget(layout::option("Option2"))->setFocus();
    }
}

void TestScrollBarFocus::tabAndShiftTabFrameTheBarWithTheFocus()
{
    tabTo("HScroll1");
    const int width = ControlStyle::kScrollBarFocusWidth;
    QCOMPARE(frameWidth(*bar("HScroll1")), width);
    QCOMPARE(frameWidth(*bar("HScroll2")), 0);

    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar("HScroll2"));
    QCOMPARE(frameWidth(*bar("HScroll1")), 0);
    QCOMPARE(frameWidth(*bar("HScroll2")), width);

    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), bar("HScroll1"));
    QCOMPARE(frameWidth(*bar("HScroll1")), width);
    QCOMPARE(frameWidth(*bar("HScroll2")), 0);

    // A click elsewhere takes the focus, and the frame, away.
    QRadioButton* chosen = m_window->widget(layout::option("Option2"));
    ui::click(chosen);
    QCOMPARE(QApplication::focusWidget(), chosen);
    QCOMPARE(frameWidth(*bar("HScroll1")), 0);
}

void TestScrollBarFocus::aClickShowsNoFrameTheArrowKeysDo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::newRow("HScroll1, Right") << "HScroll1" << int(Qt::Key_Right);
    QTest::newRow("HScroll2, Left") << "HScroll2" << int(Qt::Key_Left);
    QTest::newRow("HScroll3, Page Down") << "HScroll3" << int(Qt::Key_PageDown);
    QTest::newRow("HScroll4, Home") << "HScroll4" << int(Qt::Key_Home);
}

void TestScrollBarFocus::aClickShowsNoFrameTheArrowKeysDo()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QScrollBar* clicked = bar(name);
    // After Tab elsewhere, so that the window has seen keyboard navigation.
    tabTo("HScroll1");
    ui::clickArrow(clicked, ui::Side::Left);
    QCOMPARE(QApplication::focusWidget(), clicked);
    QCOMPARE(frameWidth(*clicked), 0);

    const int before = clicked->value();
    press(Qt::Key(key));
    QVERIFY(clicked->value() != before || key == Qt::Key_Home);
    QCOMPARE(frameWidth(*clicked), ControlStyle::kScrollBarFocusWidth);
    // A click on the bar itself hides it again.
    ui::clickArrow(clicked, ui::Side::Right);
    QCOMPARE(frameWidth(*clicked), 0);
}

void TestScrollBarFocus::theFrameComesBackAfterTheMenu()
{
    tabTo("HScroll3");
    QMenu* menu = probe::commandsOf(*m_window).menu();
    press(Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), bar("HScroll3"));
    QCOMPARE(frameWidth(*bar("HScroll3")), ControlStyle::kScrollBarFocusWidth);
}

void TestScrollBarFocus::theFrameGrowsWithTheZoom_data()
{
    QTest::addColumn<int>("percent");
    for (int percent : { 100, 150, 200, 400 })
        QTest::addRow("%d %%", percent) << percent;
}

void TestScrollBarFocus::theFrameGrowsWithTheZoom()
{
    QFETCH(int, percent);
    m_window->setZoom(percent);
    tabTo("HScroll4");
    const int expected = qRound(ControlStyle::kScrollBarFocusWidth * percent / 100.0);
    QCOMPARE(frameWidth(*bar("HScroll4")), expected);
    if (percent == 200)
        QCOMPARE(expected, 2 * ControlStyle::kScrollBarFocusWidth);
}

QTEST_MAIN(TestScrollBarFocus)
#include "tst_scroll_bar_focus.moc"
