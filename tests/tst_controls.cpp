// The eye and lens panels driven through their real widgets, read back from the window.
#include "drawn_element.h"
#include "main_window.h"
#include "residual.h"
#include "ui_driver.h"
#include "window_probe.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using optics::Refraction;

// Registers Refraction with the meta-type system so that it can be a QTest data column and be read
// with QFETCH.
Q_DECLARE_METATYPE(Refraction)

class TestControls : public QObject {
    Q_OBJECT

private slots:
    // Each test function, and each data row, gets a fresh window, so no slider or lens state
    // carries over between rows. The window must be exposed before simulated clicks reach it.
    void init();
    void cleanup();

    void scrollBarInput_data();
    void scrollBarInput();
    void draggingReportsOnlyOnRelease();
    void scenarios_data();
    void scenarios();
    void eyeAtItsLimitStaysFinite();
    void noLensCommandRestoresTheEye();
    void setValueRunsTheHandlerOnlyOnAChange();

private:
    // Typed lookups by layout id, so tests reach the same widgets the window built rather than
    // searching by object name.
    QScrollBar* bar(layout::ScrollBarId id) const { return m_window->widget(id); }
    QLineEdit* field(layout::FieldId id) const { return m_window->widget(id); }
    void perform(const QString& step);
    void moveTo(QScrollBar* bar, int value);

    std::unique_ptr<MainWindow> m_window;
};

void TestControls::init()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestControls::cleanup() { m_window.reset(); }

// Moves a slider as a user would: trough clicks for whole dioptres, arrow clicks for the rest.
void TestControls::moveTo(QScrollBar* target, int value)
{
    // A trough click moves a whole page (four steps, one dioptre), and arrows cover the remainder.
    // For example, 20 to 14 is one trough click to 16 and then two arrow clicks. The guard of 60
    // clicks ends the loop if the slider stops moving, so the QCOMPARE below reports it instead of
    // the test hanging.
    for (int guard = 0; target->value() != value && guard < 60; ++guard) {
        const int gap = value - target->value();
        const ui::Side side = gap < 0 ? ui::Side::Left : ui::Side::Right;
        // Arrows are also used when clickTrough reports that it could not click, so the target is
        // still approached one step at a time.
        if (qAbs(gap) < target->pageStep() || !ui::clickTrough(target, side))
            ui::clickArrow(target, side);
    }
    QCOMPARE(target->value(), value);
}

// "HScroll1=12" moves a slider there; "Option3" or "Command2" clicks that control.
void TestControls::perform(const QString& step)
{
    // Button steps have no '=', so parts[1] is read only for scroll bars.
    const QStringList parts = step.split('=');
    QWidget* target = probe::controlNamed(*m_window, parts[0]);
    // A control must be visible to be clicked, so lens sliders are reachable only after Command2
    // has opened the lens panel.
    QVERIFY2(target && target->isVisible(), qPrintable(parts[0] + " cannot be reached"));
    if (auto* scroll = qobject_cast<QScrollBar*>(target))
        moveTo(scroll, parts[1].toInt());
    else
        ui::click(qobject_cast<QAbstractButton*>(target));
}

void TestControls::scrollBarInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("readout");

    // The sphere slider starts at 20 (0 D). An arrow or arrow key moves one step (0.25 D), a
    // trough click or Page key moves four (1 D), and Home/End go to 0 and 40 (-5 and +5 D).
    QTest::newRow("left arrow") << "arrow-left" << 19 << "Ｓ-0.25Ｄ";
    QTest::newRow("right arrow") << "arrow-right" << 21 << "Ｓ+0.25Ｄ";
    QTest::newRow("trough left") << "trough-left" << 16 << "Ｓ-1.00Ｄ";
    QTest::newRow("trough right") << "trough-right" << 24 << "Ｓ+1.00Ｄ";
    QTest::newRow("left key") << "key-left" << 19 << "Ｓ-0.25Ｄ";
    QTest::newRow("right key") << "key-right" << 21 << "Ｓ+0.25Ｄ";
    QTest::newRow("page up") << "key-pageup" << 16 << "Ｓ-1.00Ｄ";
    QTest::newRow("page down") << "key-pagedown" << 24 << "Ｓ+1.00Ｄ";
    QTest::newRow("home") << "key-home" << 0 << "Ｓ-5.00Ｄ";
    QTest::newRow("end") << "key-end" << 40 << "Ｓ+5.00Ｄ";
}

void TestControls::scrollBarInput()
{
    QFETCH(QString, input);
    QFETCH(int, value);
    QFETCH(QString, readout);

    QScrollBar* sphere = bar(layout::scrollBar("HScroll1"));
    QSignalSpy changes(sphere, &QScrollBar::valueChanged);
    const QStringList parts = input.split('-');
    // For key inputs the side is computed but unused; the key name in parts[1] picks the key
    // instead.
    const ui::Side side = parts[1] == "left" ? ui::Side::Left : ui::Side::Right;
    if (parts[0] == "arrow")
        ui::clickArrow(sphere, side);
    else if (parts[0] == "trough")
        QVERIFY(ui::clickTrough(sphere, side));
    else {
        const QHash<QString, Qt::Key> keys = { { "left", Qt::Key_Left }, { "right", Qt::Key_Right },
            { "pageup", Qt::Key_PageUp }, { "pagedown", Qt::Key_PageDown },
            { "home", Qt::Key_Home }, { "end", Qt::Key_End } };
        // Key clicks go to the focused widget path, so the scroll bar must hold focus for the key
        // to move it.
        sphere->setFocus();
        QTest::keyClick(sphere, keys.value(parts[1]));
    }
    QCOMPARE(sphere->value(), value);
    // Every input must produce exactly one valueChanged, not one per intermediate step.
    QCOMPARE(changes.count(), 1);
    // Text1 starts hidden and becomes visible on the first change, as does the Command2 button
    // checked below.
    QVERIFY(field(layout::field("Text1"))->isVisible());
    QCOMPARE(field(layout::field("Text1"))->text(), readout);
    QCOMPARE(m_window->state().drawn.sphere, optics::sliderDioptres(value));
    QVERIFY(m_window->control(layout::id("Command2"))->isVisible());
}

void TestControls::draggingReportsOnlyOnRelease()
{
    QScrollBar* sphere = bar(layout::scrollBar("HScroll1"));
    QSignalSpy changes(sphere, &QScrollBar::valueChanged);
    // While the thumb is held, the thumb's position moves but the value, readout and Command2
    // button must stay as they were.
    const QPoint at = ui::pressAndDragThumb(sphere, -25);
    QVERIFY(sphere->isSliderDown());
    QVERIFY(sphere->sliderPosition() < 20); // the thumb has moved ...
    QCOMPARE(sphere->value(), 20); // ... but the value has not
    QCOMPARE(changes.count(), 0);
    QVERIFY(!field(layout::field("Text1"))->isVisible());
    QVERIFY(!m_window->control(layout::id("Command2"))->isVisible());

    // Releasing commits the dragged position as a single change, and the readout and diagram then
    // follow it.
    ui::releaseThumb(sphere, at);
    QCOMPARE(changes.count(), 1);
    QVERIFY(sphere->value() < 20);
    QCOMPARE(field(layout::field("Text1"))->text(),
        QString::fromStdString(optics::sphereText(optics::sliderDioptres(sphere->value()))));
    QCOMPARE(probe::diagramMismatch(*m_window, m_window->state().drawn), QString());
}

void TestControls::scenarios_data()
{
    // Each row is a sequence of steps as accepted by perform, followed by the expected end state.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Refraction>("drawn");
    QTest::addColumn<QStringList>("shown"); // controls and drawn elements that must be shown
    QTest::addColumn<QStringList>("hidden"); // ... and hidden (their own flags)
    QTest::addColumn<QStringList>("texts"); // "Text1=Ｓ-2.00Ｄ", "Label6=..."

    const QString eyeReadouts = "Text1,Text2,Text3";
    QTest::newRow("eye sphere to -2")
        << QStringList { "HScroll1=12" } << Refraction { -2, 0, 180 }
        << QStringList { "Text1", "Command2", "Shape4" }
        << QStringList { "Text2", "Text3", "Frame2", "Label6", "Shape5" }
        << QStringList { "Text1=Ｓ-2.00Ｄ" };
    QTest::newRow("eye cylinder -1")
        << QStringList { "HScroll2=16" } << Refraction { 0, -1, 180 }
        << QStringList { "Text2", "Text3", "Command2" } << QStringList { "Text1" }
        << QStringList { "Text2=Ｃ-1.00Ｄ", "Text3=Ａ180゜" };
    QTest::newRow("eye cylinder back to zero")
        << QStringList { "HScroll2=16", "HScroll2=20" } << Refraction { 0, 0, 180 }
        << QStringList { "Command2" } << QStringList { "Text2", "Text3" }
        << QStringList { "Text2=Ｃ 0.00Ｄ" };
    // Option1 sets the eye's axis to 90; with zero cylinder the axis readout still shows while the
    // sphere and cylinder readouts stay hidden.
    QTest::newRow("axis 90 without cylinder")
        << QStringList { "Option1" } << Refraction { 0, 0, 90 } << QStringList { "Text3", "Line26" }
        << QStringList { "Text1", "Text2", "Command2" } << QStringList { "Text3=Ａ90゜" };
    QTest::newRow("opening the lens panel changes nothing else")
        << QStringList { "HScroll1=12", "Command2" } << Refraction { -2, 0, 180 }
        << QStringList { "Frame2", "Command3", "HScroll3", "Option4" }
        << QStringList { "Text4", "Text5", "Text6", "Label6", "Shape5" } << QStringList {};
    // Eye at -2 D (12) and lens at -2 D (12) leave a residual of zero, so the drawn refraction
    // returns to 0 0 180.
    QTest::newRow("full correction")
        << QStringList { "HScroll1=12", "Command2", "HScroll3=12" } << Refraction { 0, 0, 180 }
        << QStringList { "Text4", "Shape5", "Label6" } << QStringList { "Text5", "Text6" }
        << QStringList { "Text4=Ｓ-2.00Ｄ", "Label6=残余度数は　Ｓ0.00Ｄ Ｃ0.00Ｄ Ａ180゜です" };
    // Eye -2 -1 ×180, lens -1 (16) -0.5 (18) ×90. The lens equals -1.5 +0.5 ×180, so the residual
    // is -2 - (-1.5) = -0.5 sphere and -1 - 0.5 = -1.5 cylinder at 180.
    QTest::newRow("crossed-axis lens")
        << QStringList { "HScroll1=12", "HScroll2=16", "Command2", "HScroll3=16", "HScroll4=18",
               "Option3" }
        << Refraction { -0.5, -1.5, 180 } << QStringList { "Text4", "Text5", "Text6", "Shape5" }
        << QStringList {}
        << QStringList { "Text5=Ｃ-0.50Ｄ", "Text6=Ａ90゜",
               "Label6=残余度数は　Ｓ-0.50Ｄ Ｃ-1.50Ｄ Ａ180゜です" };
    // Turning only the lens axis to 90 adds no power, so the residual equals the eye and no lens
    // outline (Shape5) is drawn.
    QTest::newRow("lens axis alone gives back the eye")
        << QStringList { "HScroll1=12", "HScroll2=16", "Command2", "Option3" }
        << Refraction { -2, -1, 180 } << QStringList { "Label6", "Text6" }
        << QStringList { "Shape5", "Text4" }
        << QStringList { "Text6=Ａ90゜", "Label6=残余度数は　Ｓ-2.00Ｄ Ｃ-1.00Ｄ Ａ180゜です" };
    // Eye at the sphere's lower end (-5 D) and lens at its upper end (+5 D) give a residual of -5
    // - 5 = -10, beyond either slider's range.
    QTest::newRow("plus lens before the most myopic eye")
        << QStringList { "HScroll1=0", "Command2", "HScroll3=40" } << Refraction { -10, 0, 180 }
        << QStringList { "Label6", "Shape5" } << QStringList {}
        << QStringList { "Label6=残余度数は　Ｓ-10.00Ｄ Ｃ0.00Ｄ Ａ180゜です" };
    // Behind a lens an eye change redraws the residual of the changed eye, and the sentence
    // says so; the lens outline stays.
    QTest::newRow("eye sphere behind a lens")
        << QStringList { "HScroll1=12", "Command2", "HScroll3=16", "HScroll1=14" }
        << Refraction { -0.5, 0, 180 } << QStringList { "Label6", "Shape5", "Command2" }
        << QStringList {}
        << QStringList { "Text1=Ｓ-1.50Ｄ", "Label6=残余度数は　Ｓ-0.50Ｄ Ｃ0.00Ｄ Ａ180゜です" };
    // Eye -2 behind a -1 lens, then the eye's cylinder set to -2 (12): the residual is -1 -2 ×180.
    QTest::newRow("eye cylinder behind a lens")
        << QStringList { "HScroll1=12", "Command2", "HScroll3=16", "HScroll2=12" }
        << Refraction { -1, -2, 180 } << QStringList { "Label6", "Shape5", "Text3" }
        << QStringList {} << QStringList { "Label6=残余度数は　Ｓ-1.00Ｄ Ｃ-2.00Ｄ Ａ180゜です" };
    // The lens cylinder of -0.5 at 180 equals -0.5 +0.5 ×90. After the eye's axis turns to 90 (eye
    // -2 -1 ×90), the residual is -1.5 -1.5 ×90.
    QTest::newRow("eye axis behind a lens")
        << QStringList { "HScroll1=12", "HScroll2=16", "Command2", "HScroll4=18", "Option1" }
        << Refraction { -1.5, -1.5, 90 } << QStringList { "Label6", "Shape5" } << QStringList {}
        << QStringList { "Text3=Ａ90゜", "Label6=残余度数は　Ｓ-1.50Ｄ Ｃ-1.50Ｄ Ａ90゜です" };
    // Choosing both axes with the lens still at zero power leaves the residual equal to the eye,
    // now at axis 90.
    QTest::newRow("axis chosen behind a lens that was never moved")
        << QStringList { "HScroll1=12", "Command2", "Option3", "Option1" }
        << Refraction { -2, 0, 90 } << QStringList { "Label6" } << QStringList { "Shape5" }
        << QStringList { "Label6=残余度数は　Ｓ-2.00Ｄ Ｃ0.00Ｄ Ａ90゜です" };
    // Option4 returns the lens axis to 180 before Command3 removes the lens, so only the lens
    // panel and its readouts disappear, and nothing is redrawn.
    QTest::newRow("no lens at start values only hides")
        << QStringList { "HScroll1=12", "Command2", "Option3", "Option4", "Command3" }
        << Refraction { -2, 0, 180 } << QStringList { "Command2", "Text6" }
        << QStringList { "Frame2", "Label6", "Shape5", "Text4", "Text5" } << QStringList {};
    // After the lens is off the eye handlers replace one component of the drawn refraction.
    QTest::newRow("eye change after the lens is off")
        << QStringList { "HScroll1=12", "Command2", "HScroll3=16", "Command3", "HScroll1=10" }
        << Refraction { -2.5, 0, 180 } << QStringList { "Text1" }
        << QStringList { "Label6", "Shape5", "Frame2" } << QStringList { "Text1=Ｓ-2.50Ｄ" };
}

void TestControls::scenarios()
{
    QFETCH(QStringList, steps);
    QFETCH(Refraction, drawn);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, texts);

    // Steps run in order; a failed QVERIFY inside perform returns only from perform, so the check
    // after each step stops the row there.
    for (const QString& step : steps) {
        perform(step);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(m_window->state().drawn, drawn);
    QCOMPARE(probe::diagramMismatch(*m_window, drawn), QString());
    QCOMPARE(probe::readoutMismatch(*m_window), QString());

    // Controls are judged by their own hidden flag, not by their parents' visibility; names that
    // match no control are looked up as drawn elements.
    auto isShown = [this](const QString& name) {
        if (QWidget* w = probe::controlNamed(*m_window, name))
            return !w->isHidden();
        return probe::drawnNamed(*m_window, name)->isShown();
    };
    for (const QString& name : shown)
        QVERIFY2(isShown(name), qPrintable(name + " is hidden"));
    for (const QString& name : hidden)
        QVERIFY2(!isShown(name), qPrintable(name + " is shown"));
    for (const QString& text : texts) {
        const QString name = text.section('=', 0, 0), expected = text.section('=', 1);
        // Text names resolve to a control, assumed to be a line edit, or else to a drawn element
        // such as Label6.
        const QString actual = probe::controlNamed(*m_window, name)
            ? static_cast<QLineEdit*>(probe::controlNamed(*m_window, name))->text()
            : probe::drawnNamed(*m_window, name)->text();
        QCOMPARE(actual, expected);
    }
}

// Both eye sliders at their lower ends give -5 -5 ×180, whose steeper meridian has a power of -10.
void TestControls::eyeAtItsLimitStaysFinite()
{
    perform("HScroll1=0");
    perform("HScroll2=0");
    QCOMPARE(m_window->state().drawn, (Refraction { -5, -5, 180 }));
    QCOMPARE(probe::nonFiniteCoordinate(*m_window), QString());
    QCOMPARE(probe::diagramMismatch(*m_window, { -5, -5, 180 }), QString());
    // The meridian of power -10 focuses on the refracting plane: its blur is unbounded.
    QVERIFY(m_window->drawn(layout::id("Shape4"))->height() > 100000);
    // Turning that extreme eye to axis 90 must also keep every coordinate finite.
    perform("Option1");
    QCOMPARE(probe::nonFiniteCoordinate(*m_window), QString());
}

// After a full lens setup, Command3 must hide the lens panel, residual sentence and outline,
// redraw the bare eye, and reset the lens powers to zero.
void TestControls::noLensCommandRestoresTheEye()
{
    for (const char* step : { "HScroll1=12", "HScroll2=16", "Command2", "HScroll3=16",
             "HScroll4=18", "Option3", "Command3" })
        perform(step);
    QVERIFY(m_window->control(layout::id("Frame2"))->isHidden());
    QVERIFY(!m_window->drawn(layout::id("Label6"))->isShown());
    QVERIFY(!m_window->drawn(layout::id("Shape5"))->isShown());
    QVERIFY(m_window->control(layout::id("Command2"))->isVisible());
    QCOMPARE(m_window->state().drawn, (Refraction { -2, -1, 180 }));
    QCOMPARE(probe::diagramMismatch(*m_window, { -2, -1, 180 }), QString());
    QCOMPARE(m_window->state().lensSphere, 0.0);
    QCOMPARE(m_window->state().lensCylinder, 0.0);

    // Reopening the panel starts the lens at zero with the 180° choice selected and its handler
    // run, so Text6 shows while Text5 stays hidden.
    perform("Command2");
    QVERIFY(field(layout::field("Text4"))->isVisible());
    QCOMPARE(field(layout::field("Text4"))->text(), QString("Ｓ 0.00Ｄ"));
    QVERIFY(!field(layout::field("Text5"))->isVisible());
    QVERIFY(field(layout::field("Text6"))->isVisible()); // the 180° choice ran its handler
    QCOMPARE(field(layout::field("Text6"))->text(), QString("Ａ180゜"));
    QVERIFY(m_window->widget(layout::option("Option4"))->isChecked());
    QVERIFY(!m_window->widget(layout::option("Option3"))->isChecked());
}

void TestControls::setValueRunsTheHandlerOnlyOnAChange()
{
    // Setting the value it already holds (20) runs no handler, so the sphere readout stays hidden.
    m_window->setValue(layout::scrollBar("HScroll1"), 20);
    QVERIFY(!field(layout::field("Text1"))->isVisible()); // unchanged: nothing ran
    // Position 8 is (8 - 20) / 4 = -3 D. The readout and state are already updated when setValue
    // returns.
    m_window->setValue(layout::scrollBar("HScroll1"), 8);
    QCOMPARE(field(layout::field("Text1"))->text(),
        QString("Ｓ-3.00Ｄ")); // ran to its end before returning
    QCOMPARE(m_window->state().drawn.sphere, -3.0);

    // Unchecking an option runs no handler, so the axis stays at its default of 180.
    m_window->setValue(layout::option("Option2"), false); // clearing runs nothing
    QCOMPARE(m_window->state().drawn.axis, 180);
    // Checking Option1 runs its handler (axis 90) and leaves Option2 unchecked, as an exclusive
    // choice would.
    m_window->setValue(layout::option("Option1"), true);
    QCOMPARE(m_window->state().drawn.axis, 90);
    QCOMPARE(field(layout::field("Text3"))->text(), QString("Ａ90゜"));
    QVERIFY(!m_window->widget(layout::option("Option2"))->isChecked());
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
