// A window started with --eye and --lens is the window a user gets by setting the same eye and
// lens with the controls: the user's record of those actions is the measure.
#include "commands.h"
#include "drawn_element.h"
#include "layout_table.h"
#include "main_window.h"
#include "record_probe.h"
#include "start_options.h"
#include "user_record.h"
#include "window_probe.h"

#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(StartOptions)
Q_DECLARE_METATYPE(optics::Refraction)

namespace {

// Slider positions for dioptres: 20 is 0.00 D, a quarter dioptre a step.
dial::ControlPositions setting(double sphere, double cylinder, int axis)
{
    return { 20 + qRound(sphere * 4), 20 + qRound(cylinder * 4), axis };
}

StartOptions options(std::optional<dial::ControlPositions> eye,
    std::optional<dial::ControlPositions> lens = std::nullopt)
{
    StartOptions result;
    result.eye = eye;
    result.lens = lens;
    return result;
}

StartOptions anyAxis(std::optional<dial::ControlPositions> eye,
    std::optional<dial::ControlPositions> lens = std::nullopt)
{
    StartOptions result = options(eye, lens);
    result.anyAxis = true;
    return result;
}

// What the user does to set an eye or a lens: drops each slider's thumb at its place, clicks
// the axis, or in the any-axis mode drops the axis bar's thumb at it.
void setByHand(
    UserRecord& record, const QStringList& controls, const dial::ControlPositions& setting)
{
    record.dropAt(controls[0], setting.sphere);
    record.dropAt(controls[1], setting.cylinder);
    if (record.anyAxis())
        record.dropAt(controls[4], setting.axis);
    else
        record.choose(setting.axis == 90 ? controls[2] : controls[3]);
}

bool oblique(const std::optional<dial::ControlPositions>& setting)
{
    return setting && setting->axis != 90 && setting->axis != 180;
}

} // namespace

class TestStartOptions : public QObject {
    Q_OBJECT

private slots:
    void asIfSetByHand_data();
    void asIfSetByHand();
    void noOptionsLeaveTheWindowAsBuilt();
};

void TestStartOptions::asIfSetByHand_data()
{
    QTest::addColumn<StartOptions>("start");
    // The refraction the diagram shows, worked out by hand (dioptres, degrees).
    QTest::addColumn<optics::Refraction>("drawn");

    QTest::newRow("eye -2.00 -1.00 x 180")
        << options(setting(-2, -1, 180)) << optics::Refraction { -2, -1, 180 };
    QTest::newRow("eye at axis 90")
        << options(setting(-0.5, -2.25, 90)) << optics::Refraction { -0.5, -2.25, 90 };
    QTest::newRow("eye of sphere alone, axis 90")
        << options(setting(1, 0, 90)) << optics::Refraction { 1, 0, 90 };
    QTest::newRow("eye of cylinder alone")
        << options(setting(0, -5, 180)) << optics::Refraction { 0, -5, 180 };
    QTest::newRow("crossed-axis lens") << options(setting(-2, -1, 180), setting(-1, -0.5, 90))
                                       << optics::Refraction { -0.5, -1.5, 180 };
    QTest::newRow("lens at the eye's axis 90") << options(setting(-2, -1, 90),
        setting(-1.5, -0.5, 90)) << optics::Refraction { -0.5, -0.5, 90 };
    QTest::newRow("full correction")
        << options(setting(-2, -1, 180), setting(-2, -1, 180)) << optics::Refraction { 0, 0, 180 };
    QTest::newRow("lens before an eye of no error")
        << options(std::nullopt, setting(0.5, 0, 180)) << optics::Refraction { -0.5, 0, 180 };
    QTest::newRow("lens of no power: the panel opens, nothing is applied")
        << options(setting(-2, 0, 180), setting(0, 0, 180)) << optics::Refraction { -2, 0, 180 };
    QTest::newRow("lens of no power at 90 applies it")
        << options(setting(-2, 0, 180), setting(0, 0, 90)) << optics::Refraction { -2, 0, 180 };
    // In the any-axis mode, asked for or turned on by an axis the options do not offer; the
    // residuals are the worked examples of obliquely crossed cylinders.
    QTest::newRow("any axis, nothing else") << anyAxis(std::nullopt) << optics::Refraction {};
    QTest::newRow("any axis, eye at 180")
        << anyAxis(setting(-2, -1, 180)) << optics::Refraction { -2, -1, 180 };
    QTest::newRow("eye at 30 turns it on")
        << options(setting(-2, -1, 30)) << optics::Refraction { -2, -1, 30 };
    QTest::newRow("lens at right angles to an eye at 30") << options(
        setting(-2, -1, 30), setting(-1.5, -1, 120)) << optics::Refraction { 0.5, -2, 30 };
    QTest::newRow("equal cylinders 30 degrees apart") << options(
        setting(-0.5, -1, 10), setting(-0.5, -1, 40)) << optics::Refraction { 0.5, -1, 160 };
    // Turned by 45 degrees: 2|C| sin 45° of cylinder, +|C| sin 45° of sphere, at 157.5° taken
    // half up.
    QTest::newRow("lens at 45 before an eye at 180 turns it on") << options(setting(0, -1, 180),
        setting(0, -1, 45)) << optics::Refraction { std::sqrt(0.5), -std::sqrt(2.0), 158 };
    QTest::newRow("any axis, lens at 90 on the axis bar") << anyAxis(
        setting(-2, -1, 180), setting(-1, -0.5, 90)) << optics::Refraction { -0.5, -1.5, 180 };
}

void TestStartOptions::asIfSetByHand()
{
    QFETCH(StartOptions, start);
    QFETCH(optics::Refraction, drawn);

    MainWindow window;
    const Commands commands(window);
    applyStartOptions(window, start);

    UserRecord record;
    // The mode first, from the menu, when asked for or when an axis needs it.
    const bool mode = start.anyAxis || oblique(start.eye) || oblique(start.lens);
    if (mode)
        record.toggleAnyAxis();
    if (start.eye)
        setByHand(record, { "HScroll1", "HScroll2", "Option1", "Option2", "HScroll5" }, *start.eye);
    if (start.lens) {
        record.openLensPanel();
        setByHand(
            record, { "HScroll3", "HScroll4", "Option3", "Option4", "HScroll6" }, *start.lens);
    }
    QCOMPARE(window.isAnyAxisMode(), mode);
    const QString fault = probe::recordMismatch(window, record);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Worked out by hand: exact on the quarter-dioptre grid, to the last bits only where power
    // vectors at oblique axes come in.
    const optics::Refraction shown = window.state().drawn;
    if (!mode) {
        QCOMPARE(record.drawn(), drawn);
        QCOMPARE(shown, drawn);
    } else {
        QCOMPARE(shown.axis, drawn.axis);
        QVERIFY2(std::fabs(shown.sphere - drawn.sphere) < 1e-12
                && std::fabs(shown.cylinder - drawn.cylinder) < 1e-12,
            qPrintable(
                QString("%1/%2").arg(shown.sphere, 0, 'g', 17).arg(shown.cylinder, 0, 'g', 17)));
    }
}

void TestStartOptions::noOptionsLeaveTheWindowAsBuilt()
{
    MainWindow built;
    MainWindow started;
    applyStartOptions(started, StartOptions {});

    for (std::size_t i = 0; i < layout::kElementCount; ++i) {
        const layout::ElementId element = layout::idAt(i);
        const QString name = QString::fromUtf8(layout::row(element).name);
        if (QWidget* control = built.control(element)) {
            QWidget* other = started.control(element);
            QVERIFY2(control->isHidden() == other->isHidden(), qPrintable(name));
            if (auto* bar = qobject_cast<QScrollBar*>(control))
                QVERIFY2(
                    bar->value() == static_cast<QScrollBar*>(other)->value(), qPrintable(name));
            if (auto* option = qobject_cast<QRadioButton*>(control))
                QVERIFY2(option->isChecked() == static_cast<QRadioButton*>(other)->isChecked(),
                    qPrintable(name));
        } else {
            QVERIFY2(built.drawn(element)->isShown() == started.drawn(element)->isShown(),
                qPrintable(name));
        }
    }
    QCOMPARE(started.state().drawn, built.state().drawn);
}

QTEST_MAIN(TestStartOptions)
#include "tst_start_options.moc"
