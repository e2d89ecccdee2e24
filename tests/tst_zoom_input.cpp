// The zoomed window used as at 100 %: the controls driven through their real widgets, the
// hints, what a screen reader is told of places, and the printed page, at 200 %, 400 % and in
// full screen.
#include "canvas.h"
#include "drawn_element.h"
#include "main_window.h"
#include "page_image.h"
#include "print_page.h"
#include "ui_driver.h"
#include "window_probe.h"
#include "zoom_probe.h"

#include <QAccessible>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// A zoom step in per cent, or 0 for full screen.
constexpr int kFullScreen = 0;

// Gives the text used in the data rows' names: kFullScreen (0) reads "full screen", and any other
// step reads as its percentage, so 200 gives "200 %".
QString modeName(int percent)
{
    return percent == kFullScreen ? QString("full screen") : QString("%1 %").arg(percent);
}

// A point of the client area at 100 % (logical pixels) where it stands in the window now.
QPoint zoomedPoint(const MainWindow& window, QPointF at100)
{
    // Scales the 100 % offset by the window's current factor and adds the client area's origin. At
    // 200 %, (100, 80) lands at clientArea().topLeft() + (200, 160); toPoint rounds only after
    // scaling.
    return window.clientArea().topLeft() + (at100 * window.scale()).toPoint();
}

void pressKey(QScrollBar* bar, Qt::Key key)
{
    // The bar takes the focus before the key is sent, as it would have it when a user presses the
    // key.
    bar->setFocus();
    QTest::keyClick(bar, key);
}

// A lens applied, so that the read-outs, the lens panel and the residual sentence show.
void applyALens(MainWindow& window)
{
    // Command2 is clicked between the two values, so HScroll3 is set after the click. The lens
    // rows expect HScroll3 to start at 14: trough-left gives 10 and arrow-right gives 15.
    window.setValue(layout::scrollBar("HScroll1"), 12);
    window.widget(layout::button("Command2"))->click();
    window.setValue(layout::scrollBar("HScroll3"), 14);
}

} // namespace

// A QtTest case whose slots each work on a window built fresh in init and destroyed in cleanup, so
// no row sees another row's zoom, lens or focus.
class TestZoomInput : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsWorkAtEveryZoom_data();
    void controlsWorkAtEveryZoom();
    void hintsFollowTheZoom_data();
    void hintsFollowTheZoom();
    void screenReadersAreToldTheZoomedPlaces_data();
    void screenReadersAreToldTheZoomedPlaces();
    void thePrintedPageIsTheOneOfHundred_data();
    void thePrintedPageIsTheOneOfHundred();

private:
    void enter(int percent);
    void applyALens();
    void perform(const QString& input);
    QString mismatch(const QString& expected) const;

    // Built in init and reset in cleanup, so each row starts at 100 % with no lens applied.
    std::unique_ptr<MainWindow> m_window;
};

void TestZoomInput::init()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    // Waits until the window is exposed, so that geometry, grabs and accessible places come from a
    // window that is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestZoomInput::cleanup() { m_window.reset(); }

void TestZoomInput::enter(int percent)
{
    // Full screen is awaited with QTRY until the window's size equals the screen's, because that
    // state can arrive late; a zoom step is set directly. Either way the layout must then match
    // the probe's expectation for the current scale and client origin, an empty string meaning no
    // mismatch.
    if (percent == kFullScreen) {
        m_window->setFullScreenMode(true);
        QTRY_COMPARE(m_window->size(), m_window->screen()->geometry().size());
    } else {
        m_window->setZoom(percent);
    }
    QCOMPARE(
        zoomProbe::layoutMismatch(*m_window, m_window->scale(), m_window->clientArea().topLeft()),
        QString());
}

// Runs the free function on this test's window, so every lens row sets the same values.
void TestZoomInput::applyALens() { ::applyALens(*m_window); }

// "HScroll3 arrow-left", "HScroll1 trough-right", "HScroll1 key-pagedown", "HScroll1 drag+40",
// "Option1 click".
void TestZoomInput::perform(const QString& input)
{
    // Splits at the first space: "HScroll1 drag+40" gives the name "HScroll1" and the form
    // "drag+40".
    const QString name = input.section(' ', 0, 0), how = input.section(' ', 1);
    QWidget* target = probe::controlNamed(*m_window, name);
    // A control that is not visible at this zoom fails the row with its name.
    QVERIFY2(target->isVisible(), qPrintable(name + " cannot be reached"));
    // This is null when the target is a button; only the last branch treats the target as a
    // button.
    auto* bar = qobject_cast<QScrollBar*>(target);
    // "arrow-left" and "trough-left" give Left, and every other form gives Right; the drag and key
    // branches ignore the side.
    const ui::Side side = how.endsWith("left") ? ui::Side::Left : ui::Side::Right;
    if (how.startsWith("arrow"))
        ui::clickArrow(bar, side);
    else if (how.startsWith("trough"))
        QVERIFY(ui::clickTrough(bar, side));
    else if (how.startsWith("drag"))
        ui::releaseThumb(bar, ui::pressAndDragThumb(bar, how.mid(4).toInt()));
    else if (how == "key-left")
        pressKey(bar, Qt::Key_Left);
    else if (how == "key-pagedown")
        pressKey(bar, Qt::Key_PageDown);
    else if (how == "key-home")
        pressKey(bar, Qt::Key_Home);
    else
        ui::click(qobject_cast<QAbstractButton*>(target));
}

// "HScroll1=19", "HScroll1>20", "Option1=chosen" or "=clear", "Frame2=hidden": what disagrees, if
// anything.
QString TestZoomInput::mismatch(const QString& expected) const
{
    // A word, one of = < > and a word: "HScroll1>20" captures "HScroll1", ">" and "20". Only the
    // scroll-bar branch uses < and >.
    const QRegularExpression form("^(\\w+)([=<>])(\\w+)$");
    const QRegularExpressionMatch parts = form.match(expected);
    const QWidget* control = probe::controlNamed(*m_window, parts.captured(1));
    QString actual;
    bool holds = false;
    if (auto* bar = qobject_cast<const QScrollBar*>(control)) {
        const int value = bar->value(), wanted = parts.captured(3).toInt();
        actual = QString::number(value);
        holds = parts.captured(2) == "=" ? value == wanted
            : parts.captured(2) == "<"   ? value < wanted
                                         : value > wanted;
    } else if (auto* option = qobject_cast<const QRadioButton*>(control)) {
        actual = option->isChecked() ? "chosen" : "clear";
        holds = actual == parts.captured(3);
    } else {
        // isHidden reports only the widget's own hidden state, so a frame inside a hidden parent
        // can still read "shown".
        actual = control->isHidden() ? "hidden" : "shown";
        holds = actual == parts.captured(3);
    }
    // An empty string means the clause holds; otherwise the message reads, for example, "HScroll1
    // is 18, expected HScroll1=19".
    return holds ? QString()
                 : QString("%1 is %2, expected %3").arg(parts.captured(1), actual, expected);
}

void TestZoomInput::controlsWorkAtEveryZoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("lens"); // the lens panel open first (from code)
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("expected");

    struct Case {
        const char* input;
        bool lens;
        QStringList expected;
    };
    // The expectations imply each bar starts at 20 with a single step of 1 and a page step of 4:
    // arrow-left or Left gives 19, trough-left 16, PageDown 24 and Home 0. Drags check only the
    // direction.
    const Case cases[] = {
        { "HScroll1 arrow-left", false, { "HScroll1=19" } },
        { "HScroll1 arrow-right", false, { "HScroll1=21" } },
        { "HScroll1 trough-left", false, { "HScroll1=16" } },
        { "HScroll1 trough-right", false, { "HScroll1=24" } },
        { "HScroll1 key-left", false, { "HScroll1=19" } },
        { "HScroll1 key-pagedown", false, { "HScroll1=24" } },
        { "HScroll1 key-home", false, { "HScroll1=0" } },
        { "HScroll1 drag+40", false, { "HScroll1>20" } },
        { "HScroll1 drag-40", false, { "HScroll1<20" } },
        { "HScroll2 arrow-left", false, { "HScroll2=19" } },
        { "HScroll4 arrow-left", true, { "HScroll4=19" } },
        { "HScroll3 trough-left", true, { "HScroll3=10" } },
        { "HScroll3 arrow-right", true, { "HScroll3=15" } },
        { "Option1 click", false, { "Option1=chosen", "Option2=clear" } },
        { "Option3 click", true, { "Option3=chosen", "Option4=clear" } },
        { "Command2 click", false, { "Frame2=shown" } },
        { "Command3 click", true, { "Frame2=hidden", "HScroll3=20" } },
    };
    // Each case runs at 100, 200 and 400 %, 51 rows in all, named for example "200 %, HScroll1
    // arrow-left". Full screen is not among them.
    for (int percent : { 100, 200, 400 })
        for (const Case& c : cases)
            QTest::addRow("%d %%, %s", percent, c.input)
                << percent << c.lens << QString(c.input) << c.expected;
}

void TestZoomInput::controlsWorkAtEveryZoom()
{
    QFETCH(int, percent);
    QFETCH(bool, lens);
    QFETCH(QString, input);
    QFETCH(QStringList, expected);
    // The state is set up at 100 % before zooming, so enter also checks the layout with that state
    // in place.
    if (lens)
        applyALens();
    else if (input.startsWith("Command2"))
        m_window->setValue(layout::scrollBar("HScroll2"), 16); // shows the lens button
    enter(percent);

    // Every clause of the row must hold; the first one that disagrees fails the row with its
    // message.
    perform(input);
    for (const QString& e : expected) {
        const QString fault = mismatch(e);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // The read-outs must still agree with the bars after the input.
    QCOMPARE(probe::readoutMismatch(*m_window), QString());
    // The input must not have changed the zoom: 400 % must still give a scale of 4.0.
    QCOMPARE(m_window->scale(), percent / 100.0);
}

void TestZoomInput::hintsFollowTheZoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QPoint>("point"); // logical pixels of the client area at 100 %
    QTest::addColumn<QString>("hint"); // empty: no hint shows

    struct Place {
        const char* name;
        QPoint point;
        const char* hint;
    };
    // Each point is given at 100 % and moved to each mode by zoomedPoint.
    const Place places[] = {
        { "Label1 on the eye panel", { 100, 80 }, "ｽｸﾛｰﾙﾊﾞｰを用いて屈折異常度を入力" },
        { "Label6 under the diagram", { 200, 488 }, "矯正レンズ装用後の残りの度数" },
        { "lens panel, empty part", { 388, 458 }, "ｽｸﾛｰﾙﾊﾞｰを用いて矯正レンズ度数を入力" },
        { "lens panel, Command3", { 370, 396 }, "矯正レンズをはずす" },
        { "PRINT", { 576, 464 }, "現在の画面をプリントアウトします" },
        { "the title (no hint)", { 100, 25 }, "" },
        { "client area, empty part", { 700, 150 }, "" },
    };
    // Seven places in three modes give 21 rows; 100 % is not among them.
    for (int percent : { 200, 400, kFullScreen })
        for (const Place& p : places)
            QTest::addRow("%s, %s", qPrintable(modeName(percent)), p.name)
                << percent << p.point << QString::fromUtf8(p.hint);
}

void TestZoomInput::hintsFollowTheZoom()
{
    QFETCH(int, percent);
    QFETCH(QPoint, point);
    QFETCH(QString, hint);
    // The lens comes first, so the lens panel and Label6 exist to be pointed at.
    applyALens();
    enter(percent);
    // Hides any hint left from an earlier row and waits until it is gone, so a stale text cannot
    // pass.
    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());

    // Sent where the mouse rests, as the toolkit sends it (see tst_main_window).
    const QPoint at = zoomedPoint(*m_window, point);
    // The deepest child under the zoomed point takes the event. It gets the point in its own
    // coordinates and the global point, as the toolkit would send them.
    QWidget* target = m_window->childAt(at);
    QVERIFY(target);
    QHelpEvent event(
        QEvent::ToolTip, target->mapFrom(m_window.get(), at), m_window->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    // Where no hint is expected, none may show. Otherwise a hidden tooltip compares as empty, so
    // the failure shows the expected text against nothing.
    if (hint.isEmpty())
        QVERIFY2(!QToolTip::isVisible(), qPrintable("shows " + QToolTip::text()));
    else
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), hint);
}

void TestZoomInput::screenReadersAreToldTheZoomedPlaces_data()
{
    QTest::addColumn<int>("percent");
    for (int percent : { 200, 400, kFullScreen })
        QTest::newRow(qPrintable(modeName(percent))) << percent;
}

void TestZoomInput::screenReadersAreToldTheZoomedPlaces()
{
    QFETCH(int, percent);
    applyALens();
    enter(percent);
    // The scale and origin are read once after entering, and every expected place below is derived
    // from them.
    const double scale = m_window->scale();
    const QPoint origin = m_window->clientArea().topLeft();
    // Moves a rectangle from window coordinates to global ones and keeps its size.
    const auto onScreen
        = [this](const QRect& r) { return QRect(m_window->mapToGlobal(r.topLeft()), r.size()); };

    // A control: its place on the screen. An option is told by where it takes a click, its
    // indicator and text, which grow with the window from where they are at 100 %.
    MainWindow fresh;
    // A second window at 100 % with the same lens supplies each option's accessible rectangle
    // before zooming.
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    ::applyALens(fresh);
    for (const char* name : { "HScroll1", "Text1", "HScroll3", "Command4", "Option2", "Option4" }) {
        const layout::Element& row = layout::row(probe::elementNamed(name));
        QWidget* control = probe::controlNamed(*m_window, name);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        QVERIFY(face);
        // The expected rectangle is taken in the coordinates of the control's parent and then
        // mapped to the screen.
        const QRect expected = zoomProbe::expectedGeometry(row, scale, origin);
        const QRect place(
            control->parentWidget()->mapToGlobal(expected.topLeft()), expected.size());
        // Controls other than options must be told exactly at their place.
        if (row.kind != layout::Kind::OptionButton) {
            QCOMPARE(face->rect(), place);
            continue;
        }
        QWidget* start = probe::controlNamed(fresh, name);
        // The accessible rectangle at 100 % is made relative to the option's own top-left.
        const QRect atHundred = QAccessible::queryAccessibleInterface(start)->rect().translated(
            -start->mapToGlobal(QPoint()));
        // Scales that offset and size. A part 20 wide at (4, 2) at 200 % is expected 40 wide, from
        // place.topLeft() + (8, 4).
        const QRect grown(place.topLeft() + atHundred.topLeft() * scale, atHundred.size() * scale);
        // At 100 % the box clips the text's height, so the parts grow by a little less.
        const QRect told = face->rect();
        // What is told must lie inside the option's place and be at least three quarters of the
        // grown size; a grown width of 40 needs at least 30.
        QVERIFY2(place.contains(told) && told.width() >= grown.width() * 3 / 4
                && told.height() >= grown.height() * 3 / 4,
            qPrintable(QString("%1 is told at %2,%3 %4x%5")
                           .arg(name)
                           .arg(face->rect().x())
                           .arg(face->rect().y())
                           .arg(face->rect().width())
                           .arg(face->rect().height())));
    }
    // A drawn label: its box, zoomed, with a pixel of antialiasing around it at most, and the
    // drawing finds it there.
    QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(m_window->canvas());
    for (const char* name : { "Label1", "Label6" }) {
        const layout::Element& row = layout::row(probe::elementNamed(name));
        // Drawn labels are mapped through the window, since they stand on the canvas rather than
        // in a widget of their own.
        const QRect box = onScreen(zoomProbe::expectedGeometry(row, scale, origin));
        QAccessibleInterface* label
            = QAccessible::queryAccessibleInterface(probe::drawnNamed(*m_window, name));
        QVERIFY(label);
        // At 200 % the slack is 3 pixels and at 400 % it is 5; a full-screen factor of 1.5 would
        // give 3.
        const int slack = qCeil(scale) + 1;
        // The told rectangle must cover the box and stay within the box widened by the slack on
        // each side.
        QVERIFY2(label->rect().contains(box)
                && box.adjusted(-slack, -slack, slack, slack).contains(label->rect()),
            qPrintable(QString("%1 is told at %2,%3 %4x%5")
                           .arg(name)
                           .arg(label->rect().x())
                           .arg(label->rect().y())
                           .arg(label->rect().width())
                           .arg(label->rect().height())));
        // Hit-testing the canvas at the box's centre, in global coordinates, must return the
        // label's own interface.
        QCOMPARE(drawing->childAt(box.center().x(), box.center().y()), label);
    }
}

void TestZoomInput::thePrintedPageIsTheOneOfHundred_data()
{
    QTest::addColumn<int>("percent");
    for (int percent : { 200, 400, kFullScreen })
        QTest::newRow(qPrintable(modeName(percent))) << percent;
}

void TestZoomInput::thePrintedPageIsTheOneOfHundred()
{
    QFETCH(int, percent);
    applyALens();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Writes the client picture as an A4 PDF with the window's title and rasterises it with 100 as
    // the argument. It returns a null image when the file cannot be opened.
    const auto page = [&](const QString& name) {
        const QString path = folder.filePath(name + ".pdf");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QImage();
        file.write(printing::renderPdf(
            m_window->clientPicture(), m_window->windowTitle(), QPageSize(QPageSize::A4)));
        file.close();
        return pageImage::rasterise(path, 100);
    };
    // The reference page is printed at 100 %, before the zoom is entered.
    const QImage atHundred = page("hundred");
    QVERIFY(!atHundred.isNull());
    enter(percent);
    // The client picture keeps its 100 % size of 747 x 525 in any mode, which is what lets the
    // printed page stay the same.
    QCOMPARE(m_window->clientPicture().size, QSizeF(747, 525));
    const QImage zoomed = page("zoomed");
    // Sizes are compared first, so the pixel comparison that follows is between like images; any
    // differing pixel fails the row.
    QCOMPARE(zoomed.size(), atHundred.size());
    if (zoomed != atHundred) {
        QImage diff;
        // Zero tolerance. The diff image is saved and the folder is kept, so the path in the
        // message still exists after the run.
        const int differing = pageImage::differingArea(zoomed, atHundred, 0, &diff);
        diff.save(folder.filePath("diff.png"));
        folder.setAutoRemove(false);
        QFAIL(qPrintable(QString("%1 pixels differ; see %2").arg(differing).arg(folder.path())));
    }
    // And the window is left as it was shown.
    QCOMPARE(
        zoomProbe::layoutMismatch(*m_window, m_window->scale(), m_window->clientArea().topLeft()),
        QString());
}

// Builds the application and runs every private slot, each data row in turn, with init before it
// and cleanup after it.
QTEST_MAIN(TestZoomInput)
#include "tst_zoom_input.moc"
