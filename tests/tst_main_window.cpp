// The window built from its layout table: every element's start state, stacking, drawing
// rules, start-up, the diagram routine and END.
#include "canvas.h"
#include "drawn_element.h"
#include "fonts.h"
#include "layout_table.h"
#include "main_window.h"
#include "twips.h"
#include "window_probe.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

namespace {

// Where the table lays out the retina, the optical axis and the centre of the blur inset
// (twips): the diagram works from these.
constexpr float kRetina = layout::row(layout::id("Line25")).ends.x1;
constexpr float kAxis = layout::row(layout::id("Line1")).ends.y1;
constexpr float kInsetY = layout::row(layout::id("Line32")).ends.y1;

QString nameOf(const layout::Element& e) { return QString::fromUtf8(e.name); }

QRect pixelBox(const layout::Box& b)
{
    return twips::toPixelRect(b.left, b.top, b.width, b.height);
}

// The control's own text, for the kinds that show one.
QString textOf(const QWidget* w)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* field = qobject_cast<const QLineEdit*>(w))
        return field->text();
    return {};
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyControlStartsAsLaidOut();
    void everyDrawnElementStartsAsLaidOut();
    void controlsStackInTableOrder();
    void startUpShowsOnlyTheStaticDrawing();
    void zusiAtTheStartState();
    void everyRedrawIsAnnouncedWithWhatItShows_data();
    void everyRedrawIsAnnouncedWithWhatItShows();
    void drawingRules_data();
    void drawingRules();
    void panelChildrenKeepTheirOwnFlags();
    void tooltipsOfDrawnLabels();
    void hintsShowWhereTheyBelong_data();
    void hintsShowWhereTheyBelong();
    void everyTextFitsItsBox_data();
    void everyTextFitsItsBox();
    void tabWalksTheControlsInReadingOrder();
    void screenReadersFindTheDrawnLabels();
    void endQuitsTheEventLoop_data();
    void endQuitsTheEventLoop();

private:
    QImage renderClientArea();

    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindow::init()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMainWindow::cleanup() { m_window.reset(); }

QImage TestMainWindow::renderClientArea()
{
    QImage image(m_window->size(), QImage::Format_RGB32);
    m_window->render(&image);
    return image;
}

void TestMainWindow::everyControlStartsAsLaidOut()
{
    for (const layout::Element& row : layout::elements()) {
        if (!layout::isControl(row.kind))
            continue;
        const QString name = nameOf(row);
        QWidget* w = m_window->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name + " missing"));
        QCOMPARE(w, probe::controlNamed(*m_window, name));
        QCOMPARE(w->geometry(), pixelBox(row.box));
        const QString parent = row.panel ? QString::fromUtf8(row.panel) : "Form1";
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QVERIFY2(w->isHidden() != row.shown, qPrintable(name));
        QCOMPARE(w->toolTip(), QString::fromUtf8(row.tooltip));
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(name));
        QCOMPARE(w->accessibleDescription(), QString::fromUtf8(row.tooltip));
        if (row.kind != layout::Kind::Panel && row.kind != layout::Kind::ScrollBar)
            QCOMPARE(textOf(w), QString::fromUtf8(row.text));
        if (auto* bar = qobject_cast<QScrollBar*>(w)) {
            QCOMPARE(bar->minimum(), row.range.minimum);
            QCOMPARE(bar->maximum(), row.range.maximum);
            QCOMPARE(bar->singleStep(), row.range.smallChange);
            QCOMPARE(bar->pageStep(), row.range.largeChange);
            QCOMPARE(bar->value(), row.range.value);
            QVERIFY(!bar->hasTracking());
            QVERIFY(bar->focusPolicy() & Qt::TabFocus);
        }
        if (auto* option = qobject_cast<QRadioButton*>(w))
            QCOMPARE(option->isChecked(), row.selected);
    }
}

void TestMainWindow::everyDrawnElementStartsAsLaidOut()
{
    QSet<QString> names;
    for (const layout::Element& row : layout::elements()) {
        const QString name = nameOf(row);
        QVERIFY2(!names.contains(name), qPrintable(name + " twice"));
        names.insert(name);
        if (layout::isControl(row.kind))
            continue;
        auto* e = m_window->findChild<DrawnElement*>(name);
        QVERIFY2(e, qPrintable(name + " missing"));
        QCOMPARE(e->isShown(), row.shown);
        QCOMPARE(e->text(), QString::fromUtf8(row.text));
        if (row.kind == layout::Kind::Line) {
            QCOMPARE(e->x1(), float(row.ends.x1));
            QCOMPARE(e->y1(), float(row.ends.y1));
            QCOMPARE(e->x2(), float(row.ends.x2));
            QCOMPARE(e->y2(), float(row.ends.y2));
        } else {
            QCOMPARE(e->left(), float(row.box.left));
            QCOMPARE(e->top(), float(row.box.top));
            QCOMPARE(e->width(), float(row.box.width));
            QCOMPARE(e->height(), float(row.box.height));
        }
        // Drawn inside its own container: a panel's canvas or the client area's.
        const QString container = e->parent()->parent()->objectName();
        QCOMPARE(container, row.panel ? QString::fromUtf8(row.panel) : "Form1");
    }
    // The table is complete: every element the simulator has, 20 controls, 25 labels, 34 lines
    // and 5 shapes, stands in it, and with them the any-axis mode's 2 axis scroll bars, 4 labels,
    // 4 lines and 2 shapes.
    for (const char* prefix : { "Command", "HScroll", "Option" })
        for (int i = 1; i <= 4; ++i)
            QVERIFY(names.contains(prefix + QString::number(i)));
    for (int i = 1; i <= 34; ++i)
        QVERIFY(names.contains("Line" + QString::number(i)));
    for (int i = 0; i <= 13; ++i)
        QVERIFY(names.contains(QString("Label2(%1)").arg(i)));
    for (const char* name : { "HScroll5", "HScroll6", "Label7", "Label8", "Label9", "Label10",
             "Line35", "Line36", "Line37", "Line38", "Shape6", "Shape7" })
        QVERIFY(names.contains(name));
    QCOMPARE(names.size(), 84 + 12);
}

void TestMainWindow::controlsStackInTableOrder()
{
    // Among siblings, the later child lies on top; the canvas lies under all of them, and the
    // caption under the client area, no control of the table, over all of them.
    for (QWidget* container : { static_cast<QWidget*>(m_window.get()),
             m_window->control(layout::id("Frame1")), m_window->control(layout::id("Frame2")) }) {
        QStringList stacked; // back to front
        for (QObject* child : container->children())
            if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
                stacked << child->objectName();
        if (container == m_window.get())
            QCOMPARE(stacked.takeLast(), QString("CaptionBand"));
        QCOMPARE(stacked.first(), QString("canvas"));
        QStringList expected; // the table's rows in this container, back to front
        for (const layout::Element& row : layout::elements()) {
            const QString panel = row.panel ? QString::fromUtf8(row.panel) : "Form1";
            if (layout::isControl(row.kind) && panel == container->objectName())
                expected.prepend(nameOf(row));
        }
        QCOMPARE(stacked.mid(1), expected);
    }
}

void TestMainWindow::startUpShowsOnlyTheStaticDrawing()
{
    const QStringList visibleControls
        = { "Command4", "HScroll1", "HScroll2", "Frame1", "Option1", "Option2", "Command1" };
    for (const layout::Element& row : layout::elements()) {
        const QString name = nameOf(row);
        if (layout::isControl(row.kind))
            QCOMPARE(
                probe::controlNamed(*m_window, name)->isVisible(), visibleControls.contains(name));
    }
    const QStringList hiddenDrawing = { "Shape5", "Label6", "Line26", "Line27", "Line28", "Line29",
        "Line30", "Line31", "Line32", "Line33", "Shape4" };
    for (const QString& name : hiddenDrawing)
        QVERIFY2(!probe::drawnNamed(*m_window, name)->isShown(), qPrintable(name));
    for (const char* name : { "Label4", "Line34", "Label2(12)", "Label2(13)", "Line1" })
        QVERIFY2(probe::drawnNamed(*m_window, name)->isShown(), qPrintable(name));
    // The four rays meet on the axis at the retina.
    for (const char* ray : { "Line20", "Line21", "Line22", "Line23" }) {
        QCOMPARE(probe::drawnNamed(*m_window, ray)->x2(), kRetina);
        QCOMPARE(probe::drawnNamed(*m_window, ray)->y2(), kAxis);
    }
    QCOMPARE(m_window->widget(layout::option("Option2"))->isChecked(), true);
    QVERIFY(m_window->state().drawn == (optics::Refraction { 0, 0, 180 }));
}

void TestMainWindow::zusiAtTheStartState()
{
    const QImage before = renderClientArea();
    m_window->zusi();
    for (const char* ray : { "Line20", "Line21", "Line22", "Line23" }) {
        QVERIFY(probe::drawnNamed(*m_window, ray)->isShown());
        QCOMPARE(probe::drawnNamed(*m_window, ray)->x2(), kRetina);
    }
    for (const char* focal : { "Line26", "Line27", "Line28", "Line29" }) {
        const DrawnElement* line = probe::drawnNamed(*m_window, focal);
        QVERIFY(line->isShown());
        QCOMPARE(QList<float>({ line->x1(), line->y1(), line->x2(), line->y2() }),
            QList<float>({ kRetina, kAxis, kRetina, kAxis }));
    }
    QVERIFY(!m_window->drawn(layout::id("Line30"))->isShown());
    QVERIFY(!m_window->drawn(layout::id("Line31"))->isShown());
    const DrawnElement* horizontal = m_window->drawn(layout::id("Line32"));
    QCOMPARE(
        QList<float>({ horizontal->x1(), horizontal->y1(), horizontal->x2(), horizontal->y2() }),
        QList<float>({ kRetina, kInsetY, kRetina, kInsetY }));
    const DrawnElement* vertical = m_window->drawn(layout::id("Line33"));
    QCOMPARE(QList<float>({ vertical->x1(), vertical->y1(), vertical->x2(), vertical->y2() }),
        QList<float>({ kRetina, kInsetY, kRetina, kInsetY }));
    const DrawnElement* blur = m_window->drawn(layout::id("Shape4"));
    QVERIFY(blur->isShown());
    QCOMPARE(QList<float>({ blur->left(), blur->top(), blur->width(), blur->height() }),
        QList<float>({ kRetina, kInsetY, 15, 15 }));
    // The picture changed, and only where the new elements appeared: at the focus and the inset.
    const QImage after = renderClientArea();
    QVERIFY(after != before);
    QRegion newElements;
    for (const char* name :
        { "Line26", "Line27", "Line28", "Line29", "Line32", "Line33", "Shape4" })
        newElements += probe::drawnNamed(*m_window, name)->bounds().toAlignedRect();
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                QVERIFY2(newElements.contains(QPoint(x, y)),
                    qPrintable(QString("the pixel at %1, %2 changed").arg(x).arg(y)));
}

void TestMainWindow::everyRedrawIsAnnouncedWithWhatItShows_data()
{
    // Controls set one after another from the start (a scroll bar to a position, an option
    // chosen, a button clicked), then the refractions the window announces while the last one
    // takes effect, each as state().drawn held it at the announcement: sphere, cylinder, axis.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<QList<double>>>("announced");
    QTest::newRow("eye's sphere") << QStringList() << "HScroll1" << 12
                                  << QList<QList<double>> { { -2, 0, 180 } };
    QTest::newRow("eye's cylinder") << QStringList { "HScroll1=12" } << "HScroll2" << 16
                                    << QList<QList<double>> { { -2, -1, 180 } };
    QTest::newRow("eye's axis") << QStringList { "HScroll2=16" } << "Option1" << 1
                                << QList<QList<double>> { { 0, -1, 90 } };
    // Behind a lens, the residual: -2 / -1 x 180 behind -1.00 D leaves -1 / -1 x 180.
    QTest::newRow("lens's sphere") << QStringList { "HScroll1=12", "HScroll2=16", "Command2" }
                                   << "HScroll3" << 16 << QList<QList<double>> { { -1, -1, 180 } };
    // The eye changed behind a lens: the new residual, once.
    QTest::newRow("eye behind a lens")
        << QStringList { "HScroll1=12", "HScroll2=16", "Command2", "HScroll3=16" } << "HScroll1"
        << 8 << QList<QList<double>> { { -2, -1, 180 } };
    // Taking the lens off resets the lens's sphere and cylinder, each redrawn as it goes, and
    // the last leaves the eye itself.
    QTest::newRow("lens taken off")
        << QStringList { "HScroll1=12", "HScroll2=16", "Command2", "HScroll3=16", "HScroll4=18" }
        << "Command3" << 1 << QList<QList<double>> { { -2, -0.5, 180 }, { -2, -1, 180 } };
    // Nothing moves, nothing is announced.
    QTest::newRow("the option already chosen")
        << QStringList() << "Option2" << 1 << QList<QList<double>> {};
}

void TestMainWindow::everyRedrawIsAnnouncedWithWhatItShows()
{
    QFETCH(QStringList, before);
    QFETCH(QString, control);
    QFETCH(int, position);
    QFETCH(QList<QList<double>>, announced);
    const auto set = [this](const QString& name, int value) {
        QWidget* widget = probe::controlNamed(*m_window, name);
        if (auto* bar = qobject_cast<QScrollBar*>(widget))
            bar->setValue(value);
        else if (auto* option = qobject_cast<QRadioButton*>(widget))
            option->setChecked(true);
        else
            qobject_cast<QPushButton*>(widget)->click();
    };
    for (const QString& step : before)
        set(step.section('=', 0, 0), step.section('=', 1).toInt());

    QList<QList<double>> seen;
    connect(m_window.get(), &MainWindow::diagramRedrawn, this, [&] {
        const optics::Refraction& drawn = m_window->state().drawn;
        seen << QList<double> { drawn.sphere, drawn.cylinder, double(drawn.axis) };
    });
    set(control, position);
    QCOMPARE(seen, announced);
}

void TestMainWindow::drawingRules_data()
{
    QTest::addColumn<QPoint>("pixel"); // logical pixels of the client area
    QTest::addColumn<QColor>("colour");

    const QColor white(Qt::white), cyan(0x00, 0xFF, 0xFF), blue(0x00, 0x00, 0xFF);
    // Shape1, a circle of 345 pixels centred in its 345 x 353 box: white 2 pixels inside its
    // edge at the top of the circle, background at the top of the box.
    QTest::newRow("circle in a tall box, inside") << QPoint(398, 102) << white;
    QTest::newRow("circle in a tall box, outside") << QPoint(398, 97) << QColor(0xEF, 0xEF, 0xEF);
    // Shape3 lies behind the eye panel's labels; its black border is one pixel wide.
    QTest::newRow("eye panel fill") << QPoint(60, 100) << cyan;
    QTest::newRow("eye panel border") << QPoint(48, 100) << QColor(Qt::black);
    // Line15, dotted but two pixels wide, is drawn solid.
    QTest::newRow("wide dotted line is solid 1") << QPoint(248, 250) << blue;
    QTest::newRow("wide dotted line is solid 2") << QPoint(248, 251) << blue;
    QTest::newRow("wide dotted line is solid 3") << QPoint(248, 252) << blue;
    // The title lies in front of everything behind it.
    QTest::newRow("title") << QPoint(40, 20) << QColor(0x80, 0xFF, 0x80);
}

void TestMainWindow::drawingRules()
{
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    const QImage image = renderClientArea();
    const QColor got = image.pixelColor(pixel);
    const QColor expected = colour;
    if (qAbs(got.red() - expected.red()) > 6 || qAbs(got.green() - expected.green()) > 6
        || qAbs(got.blue() - expected.blue()) > 6)
        QFAIL(qPrintable(QString("pixel (%1, %2) is %3, expected %4")
                             .arg(pixel.x())
                             .arg(pixel.y())
                             .arg(got.name(), expected.name())));
}

void TestMainWindow::panelChildrenKeepTheirOwnFlags()
{
    QWidget* frame = m_window->control(layout::id("Frame2"));
    QWidget* field = m_window->control(layout::id("Text4"));
    QWidget* button = m_window->control(layout::id("Command3"));
    QVERIFY(!frame->isVisible());
    QVERIFY(!button->isVisible() && !button->isHidden()); // shown flag, hidden panel
    frame->show();
    QVERIFY(button->isVisible());
    QVERIFY(!field->isVisible()); // keeps its own hidden flag
    field->show();
    frame->hide();
    QVERIFY(!field->isVisible() && !field->isHidden());
    frame->show();
    QVERIFY(field->isVisible());
}

void TestMainWindow::tooltipsOfDrawnLabels()
{
    Canvas* canvas = m_window->canvas();
    const DrawnElement* label1 = canvas->tooltipElementAt(QPointF(100, 78)); // inside Label1
    QVERIFY(label1);
    QCOMPARE(label1->objectName(), QString("Label1"));
    // Label6 has a tooltip but is hidden at start; the title has none.
    QCOMPARE(canvas->tooltipElementAt(QPointF(100, 485)), nullptr);
    QCOMPARE(canvas->tooltipElementAt(QPointF(100, 25)), nullptr);
    m_window->drawn(layout::id("Label6"))->setShown(true);
    QCOMPARE(canvas->tooltipElementAt(QPointF(100, 485)), m_window->drawn(layout::id("Label6")));
}

void TestMainWindow::hintsShowWhereTheyBelong_data()
{
    QTest::addColumn<QPoint>("point"); // logical pixels of the client area
    QTest::addColumn<QString>("hint"); // empty: no hint shows
    const QString lensPanel = "ｽｸﾛｰﾙﾊﾞｰを用いて矯正レンズ度数を入力";
    QTest::newRow("lens panel, empty part") << QPoint(388, 458) << lensPanel;
    QTest::newRow("lens panel, its label Ｓ (no hint of its own)") << QPoint(80, 456) << lensPanel;
    QTest::newRow("lens panel, its scroll bar (no hint of its own)")
        << QPoint(80, 432) << lensPanel;
    QTest::newRow("lens panel, Command3") << QPoint(370, 396) << "矯正レンズをはずす";
    QTest::newRow("Label1 on the eye panel")
        << QPoint(100, 80) << "ｽｸﾛｰﾙﾊﾞｰを用いて屈折異常度を入力";
    QTest::newRow("Label6 under the diagram") << QPoint(200, 488) << "矯正レンズ装用後の残りの度数";
    QTest::newRow("PRINT") << QPoint(576, 464) << "現在の画面をプリントアウトします";
    QTest::newRow("eye panel rectangle (no hint)") << QPoint(360, 90) << "";
    QTest::newRow("Frame1, empty part (no hint)") << QPoint(365, 115) << "";
    QTest::newRow("the title (no hint)") << QPoint(100, 25) << "";
    QTest::newRow("client area, empty part") << QPoint(700, 150) << "";
}

void TestMainWindow::hintsShowWhereTheyBelong()
{
    QFETCH(QPoint, point);
    QFETCH(QString, hint);
    // A lens applied: the lens panel open and the residual sentence shown.
    m_window->setValue(layout::scrollBar("HScroll1"), 12);
    m_window->widget(layout::button("Command2"))->click();
    m_window->setValue(layout::scrollBar("HScroll3"), 14);
    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());

    // The event goes where the mouse rests, and on to the containers below, as Qt sends it.
    QWidget* target = m_window->childAt(point);
    QVERIFY(target);
    QHelpEvent event(
        QEvent::ToolTip, target->mapFrom(m_window.get(), point), m_window->mapToGlobal(point));
    QApplication::sendEvent(target, &event);
    if (hint.isEmpty())
        QVERIFY2(!QToolTip::isVisible(), qPrintable("shows " + QToolTip::text()));
    else
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), hint);
}

void TestMainWindow::everyTextFitsItsBox_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text");

    for (const layout::Element& row : layout::elements())
        if (*row.text && (row.kind == layout::Kind::Label || row.kind == layout::Kind::TextField))
            QTest::newRow(row.name) << nameOf(row) << QString::fromUtf8(row.text);
    // The widest texts the program ever puts there.
    QTest::newRow("sphere read-out") << "Text1"
                                     << "Ｓ+5.00Ｄ";
    QTest::newRow("cylinder read-out") << "Text2"
                                       << "Ｃ-5.00Ｄ";
    QTest::newRow("axis read-out") << "Text3"
                                   << "Ａ180゜";
    QTest::newRow("lens cylinder read-out") << "Text5"
                                            << "Ｃ-5.00Ｄ";
    QTest::newRow("widest residual") << "Label6"
                                     << "残余度数は　Ｓ-10.00Ｄ Ｃ-10.00Ｄ Ａ180゜です";
    // At any axis: the widest axis read-out, a residual in minus-cylinder form (each meridian's
    // power from -15.00 to +15.00, the two at most the two cylinders, 10.00, apart) and a
    // principal meridian's label.
    QTest::newRow("axis read-out at any axis") << "Text3"
                                               << "Ａ180゜";
    QTest::newRow("widest residual at any axis") << "Label6"
                                                 << "残余度数は　Ｓ+15.00Ｄ Ｃ-10.00Ｄ Ａ180゜です";
    for (const char* label : { "Label7", "Label8", "Label9", "Label10" })
        QTest::newRow(label) << label << "180゜ +15.00Ｄ";
}

void TestMainWindow::everyTextFitsItsBox()
{
    QFETCH(QString, element);
    QFETCH(QString, text);
    const layout::Element& row = layout::row(probe::elementNamed(element));
    const QFontMetrics metrics(fonts::fontFor(row.font));
    const QRect box = pixelBox(row.box);
    QVERIFY2(metrics.boundingRect(text).width() <= box.width(),
        qPrintable(
            QString("%1 wide in %2").arg(metrics.boundingRect(text).width()).arg(box.width())));
    QVERIFY(metrics.height() <= box.height() + 1);
}

void TestMainWindow::tabWalksTheControlsInReadingOrder()
{
    // Everything shown: a lens applied, with cylinders on both sides.
    m_window->setValue(layout::scrollBar("HScroll1"), 12);
    m_window->setValue(layout::scrollBar("HScroll2"), 16);
    QTest::mouseClick(m_window->widget(layout::button("Command2")), Qt::LeftButton);
    m_window->setValue(layout::scrollBar("HScroll3"), 16);
    m_window->setValue(layout::scrollBar("HScroll4"), 16);
    QApplication::setActiveWindow(m_window.get());
    m_window->control(layout::id("HScroll1"))->setFocus();

    QStringList walked;
    for (int i = 0; i < 20; ++i) {
        walked << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget()->objectName() == "HScroll1")
            break;
    }
    // An option pair is one stop, at its chosen option.
    QCOMPARE(walked,
        QStringList({ "HScroll1", "Text1", "HScroll2", "Text2", "Text3", "Option2", "Command2",
            "HScroll3", "Text4", "HScroll4", "Text5", "Text6", "Option4", "Command3", "Command4",
            "Command1" }));
    // Back into the pair from behind, also at its chosen option.
    m_window->control(layout::id("Command2"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Option2"));
}

void TestMainWindow::screenReadersFindTheDrawnLabels()
{
    QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(m_window->canvas());
    QVERIFY(drawing);
    QAccessibleInterface* sentence = nullptr;
    QStringList names;
    for (int i = 0; i < drawing->childCount(); ++i) {
        QAccessibleInterface* label = drawing->child(i);
        QCOMPARE(label->parent()->object(), m_window->canvas());
        QCOMPARE(drawing->indexOfChild(label), i);
        names << label->text(QAccessible::Name);
        if (label->object()->objectName() == "Label6")
            sentence = label;
    }
    QVERIFY(names.contains("Orvalin"));
    QVERIFY(names.contains("屈折異常度"));
    QVERIFY(sentence);
    QVERIFY(sentence->state().invisible);
    QCOMPARE(sentence->role(), QAccessible::StaticText);
    QCOMPARE(sentence->text(QAccessible::Description), QString("矯正レンズ装用後の残りの度数"));

    m_window->setValue(layout::scrollBar("HScroll3"), 16);
    QVERIFY(!sentence->state().invisible);
    QCOMPARE(
        sentence->text(QAccessible::Name), QString("残余度数は　Ｓ+1.00Ｄ Ｃ0.00Ｄ Ａ180゜です"));
}

void TestMainWindow::endQuitsTheEventLoop_data()
{
    QTest::addColumn<bool>("fromTheFrame");
    QTest::newRow("END") << false;
    QTest::newRow("closing the window") << true;
}

void TestMainWindow::endQuitsTheEventLoop()
{
    QFETCH(bool, fromTheFrame);
    // In the middle of a correction: nothing is asked, nothing kept.
    m_window->setValue(layout::scrollBar("HScroll1"), 12);
    m_window->setValue(layout::scrollBar("HScroll3"), 14);
    auto* end = m_window->widget(layout::button("Command1"));
    QTimer::singleShot(0, m_window.get(), [this, end, fromTheFrame] {
        if (fromTheFrame)
            m_window->close();
        else
            QTest::mouseClick(end, Qt::LeftButton);
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // it did not end
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
