// The classic cases applied to the real window: each shows in the drawing what its kind
// teaches, its description says what the read-outs then say, and applying it leaves the window
// in one state whatever it showed before, the state a hand that dials the case leaves.
#include "classic_cases.h"
#include "commands.h"
#include "drawn_element.h"
#include "main_window.h"
#include "random_player.h"
#include "residual.h"
#include "slider_grid.h"
#include "ui_driver.h"
#include "window_probe.h"
#include "window_snapshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <cmath>
#include <memory>
#include <numbers>

Q_DECLARE_METATYPE(optics::Refraction)
Q_DECLARE_METATYPE(std::optional<optics::Refraction>)

namespace {

// The retina's place on the optical axis (twips).
constexpr double kRetina = layout::row(layout::id("Line25")).ends.x1;

// Where each pencil of the drawing comes to its focus, read from the ends of its rays: twips
// from the retina, less than zero in front of it.
struct Foci {
    double vertical;
    double horizontal;
};

Foci fociOf(const MainWindow& w)
{
    return { w.drawn(layout::id("Line20"))->x2() - kRetina,
        w.drawn(layout::id("Line22"))->x2() - kRetina };
}

QString describe(const Foci& f)
{
    return QString("vertical pencil's focus %1 twips from the retina, horizontal %2")
        .arg(f.vertical)
        .arg(f.horizontal);
}

enum class Place { InFront, OnRetina, Behind };

Place placeOf(double focus)
{
    if (std::fabs(focus) < 0.5)
        return Place::OnRetina;
    return focus < 0 ? Place::InFront : Place::Behind;
}

bool both(const Foci& f, Place place)
{
    return placeOf(f.vertical) == place && placeOf(f.horizontal) == place;
}

bool oneEach(const Foci& f, Place a, Place b)
{
    const Place v = placeOf(f.vertical), h = placeOf(f.horizontal);
    return (v == a && h == b) || (v == b && h == a);
}

// A meridian behind the lens against the same meridian of the bare eye.
bool nearerOnTheSameSide(double withLens, double bare)
{
    return withLens * bare > 0 && std::fabs(withLens) < std::fabs(bare);
}

bool acrossTheRetina(double withLens, double bare) { return withLens * bare < 0; }

double interval(const Foci& f) { return std::fabs(f.vertical - f.horizontal); }

// The sine of the angle between two axes (degrees), from the axes themselves.
double sineBetween(int a, int b) { return std::fabs(std::sin((a - b) * std::numbers::pi / 180)); }

// Whether the drawing shows what a case of that kind teaches; bare is the eye without its lens,
// drawnAxis the axis of the refraction the window drew with the lens.
bool bearsOut(const ClassicCase& c, const Foci& f, const Foci& bare, int drawnAxis)
{
    switch (c.kind) {
    case CaseKind::Emmetropia:
        return both(f, Place::OnRetina);
    case CaseKind::SimpleMyopia:
        return both(f, Place::InFront) && f.vertical == f.horizontal;
    case CaseKind::SimpleHyperopia:
        return both(f, Place::Behind) && f.vertical == f.horizontal;
    case CaseKind::SimpleMyopicAstigmatism:
        return oneEach(f, Place::OnRetina, Place::InFront);
    case CaseKind::SimpleHyperopicAstigmatism:
        return oneEach(f, Place::OnRetina, Place::Behind);
    case CaseKind::CompoundMyopicAstigmatism:
        return both(f, Place::InFront) && f.vertical != f.horizontal;
    case CaseKind::CompoundHyperopicAstigmatism:
        return both(f, Place::Behind) && f.vertical != f.horizontal;
    case CaseKind::MixedAstigmatism:
        return oneEach(f, Place::InFront, Place::Behind);
    case CaseKind::WithTheRule:
        return f.vertical < f.horizontal;
    case CaseKind::AgainstTheRule:
        return f.horizontal < f.vertical;
    case CaseKind::FullCorrection:
        return both(f, Place::OnRetina) && !both(bare, Place::OnRetina);
    case CaseKind::UnderCorrection:
        return nearerOnTheSameSide(f.vertical, bare.vertical)
            && nearerOnTheSameSide(f.horizontal, bare.horizontal);
    case CaseKind::OverCorrection:
        return acrossTheRetina(f.vertical, bare.vertical)
            && acrossTheRetina(f.horizontal, bare.horizontal);
    case CaseKind::CrossedAxisLens:
        return interval(f) > interval(bare);
    case CaseKind::ObliqueAstigmatism:
        return drawnAxis != 90 && drawnAxis != 180 && f.vertical != f.horizontal;
    case CaseKind::TurnedCorrection: {
        // The law of obliquely crossed cylinders: a full correction turned by θ leaves a cylinder
        // of 2|C| sin θ and a sphere of +|C| sin θ, so the spherical equivalent stays on the
        // retina and the interval of Sturm is 2|C| sin θ dioptres long.
        const double left = 2 * std::fabs(c.eye.cylinder) * sineBetween(c.eye.axis, c.lens->axis);
        return std::fabs(interval(f) - left * 480) < 0.5
            && std::fabs(f.vertical + f.horizontal) < 0.5 && both(bare, Place::InFront);
    }
    }
    return false;
}

const ClassicCase& caseAt(int index) { return classicCases()[std::size_t(index)]; }

std::unique_ptr<MainWindow> shownWindow()
{
    auto window = std::make_unique<MainWindow>();
    new Commands(*window); // the window owns them, as main() builds them
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was never exposed");
    return window;
}

// The read-outs of one panel that are shown, as the user reads them, left to right.
QString shownReadouts(const MainWindow& w, std::initializer_list<layout::FieldId> fields)
{
    QStringList texts;
    for (const layout::FieldId field : fields)
        if (!w.widget(field)->isHidden())
            texts << w.widget(field)->text();
    return texts.join(' ');
}

// The first case after index, round the table, with or without a lens as asked.
int nextCase(int index, bool withLens)
{
    const int count = int(classicCases().size());
    for (int i = 1; i < count; ++i) {
        const int candidate = (index + i) % count;
        if (caseAt(candidate).lens.has_value() == withLens)
            return candidate;
    }
    return index;
}

dial::ControlPositions positionsOf(const optics::Refraction& r)
{
    return std::get<dial::ControlPositions>(dial::positionsOf(r, dial::Axes::AnyAxis));
}

// Arrow clicks until the slider stands at value.
void clickTo(QScrollBar* bar, int value)
{
    for (int i = 0; i <= bar->maximum() && bar->value() != value; ++i)
        ui::clickArrow(bar, bar->value() > value ? ui::Side::Left : ui::Side::Right);
}

// A user's hand: the lens taken off with its button if the panel is open, the eye's sphere,
// cylinder and axis, and for a case with a lens the lens button, then the lens's sphere,
// cylinder and axis.
void dialByHand(MainWindow& w, const ClassicCase& c)
{
    // An axis the options do not offer: the any-axis mode first, from the menu.
    if (!w.isAnyAxisMode()
        && (!dial::isOfferedAxis(c.eye.axis) || (c.lens && !dial::isOfferedAxis(c.lens->axis))))
        probe::commandsOf(w).anyAxis()->trigger();
    // The axis on the control that shows it.
    const auto dialAxis
        = [&w](int axis, const char* bar, const char* ninety, const char* oneEighty) {
              if (w.isAnyAxisMode())
                  clickTo(static_cast<QScrollBar*>(probe::controlNamed(w, bar)), axis);
              else
                  ui::click(static_cast<QRadioButton*>(
                      probe::controlNamed(w, axis == 90 ? ninety : oneEighty)));
          };
    if (w.control(layout::panel("Frame2"))->isVisible())
        ui::click(w.widget(layout::button("Command3")));
    const dial::ControlPositions eye = positionsOf(c.eye);
    clickTo(w.widget(layout::scrollBar("HScroll1")), eye.sphere);
    clickTo(w.widget(layout::scrollBar("HScroll2")), eye.cylinder);
    dialAxis(eye.axis, "HScroll5", "Option1", "Option2");
    if (!c.lens)
        return;
    const dial::ControlPositions lens = positionsOf(*c.lens);
    // Before an eye of no error the button is not shown yet; the case opens the panel anyway.
    w.widget(layout::button("Command2"))->click();
    clickTo(w.widget(layout::scrollBar("HScroll3")), lens.sphere);
    clickTo(w.widget(layout::scrollBar("HScroll4")), lens.cylinder);
    dialAxis(lens.axis, "HScroll6", "Option3", "Option4");
}

// A window brought to a state: random user events of a seed (0: none), then a case.
std::unique_ptr<MainWindow> windowAfter(quint32 seed, int before, QStringList& events)
{
    auto window = shownWindow();
    if (seed != 0) {
        RandomPlayer player(*window, seed, RandomPlayer::Languages::Kept);
        for (int i = 0; i < 200; ++i)
            events << player.play();
        // A round left running locks the cases; the user ends it first.
        events << player.endRound();
    }
    if (before >= 0)
        applyCase(*window, caseAt(before));
    return window;
}

} // namespace

class TestClassicCases : public QObject {
    Q_OBJECT

private slots:
    void everyKindHasACase();
    void caseShowsItsKind_data();
    void caseShowsItsKind();
    void descriptionSaysWhatTheReadoutsSay_data();
    void descriptionSaysWhatTheReadoutsSay();
    void sameStateAsByHand_data();
    void sameStateAsByHand();
    void offTheGridChangesNothing_data();
    void offTheGridChangesNothing();

private:
    void addEveryCase();
};

void TestClassicCases::addEveryCase()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(classicCases().size()); ++i)
        QTest::newRow(caseAt(i).name) << i;
}

void TestClassicCases::everyKindHasACase()
{
    for (int kind = 0; kind <= int(CaseKind::CrossedAxisLens); ++kind)
        QVERIFY2(std::ranges::any_of(classicCases(),
                     [kind](const ClassicCase& c) { return c.kind == CaseKind(kind); }),
            qPrintable(QString("no case of kind %1").arg(kind)));
}

void TestClassicCases::caseShowsItsKind_data() { addEveryCase(); }

void TestClassicCases::caseShowsItsKind()
{
    QFETCH(int, index);
    const ClassicCase& c = caseAt(index);
    const auto window = shownWindow();
    MainWindow& w = *window;
    QVERIFY(applyCase(w, c));

    // The controls stand at the case's values, and the window agrees with itself.
    using optics::sliderDioptres;
    QCOMPARE(sliderDioptres(w.widget(layout::scrollBar("HScroll1"))->value()), c.eye.sphere);
    QCOMPARE(sliderDioptres(w.widget(layout::scrollBar("HScroll2"))->value()), c.eye.cylinder);
    // An axis the options do not offer is shown in the any-axis mode, on its scroll bar.
    const bool anyAxis
        = !dial::isOfferedAxis(c.eye.axis) || (c.lens && !dial::isOfferedAxis(c.lens->axis));
    QCOMPARE(w.isAnyAxisMode(), anyAxis);
    QCOMPARE(w.eyeAxis(), c.eye.axis);
    if (!anyAxis)
        QCOMPARE(w.widget(layout::option("Option1"))->isChecked(), c.eye.axis == 90);
    else
        QCOMPARE(w.widget(layout::scrollBar("HScroll5"))->value(), c.eye.axis);
    // The residual of the any-axis mode has an axis of its own.
    if (!anyAxis || !c.lens)
        QCOMPARE(w.state().drawn.axis, c.eye.axis);
    // Before the first change nothing is computed: the rays still meet at the retina.
    if (w.drawn(layout::id("Line26"))->isShown())
        QCOMPARE(probe::diagramMismatch(w), QString());
    QCOMPARE(probe::readoutMismatch(w), QString());
    QCOMPARE(w.drawn(layout::id("Line21"))->x2(), w.drawn(layout::id("Line20"))->x2());
    QCOMPARE(w.drawn(layout::id("Line23"))->x2(), w.drawn(layout::id("Line22"))->x2());

    // A lens stands before the eye exactly in the cases that have one.
    const bool lens = c.lens.has_value();
    QCOMPARE(!w.control(layout::panel("Frame2"))->isHidden(), lens);
    QCOMPARE(w.drawn(layout::id("Shape5"))->isShown(), lens);
    DrawnElement* sentence = w.drawn(layout::id("Label6"));
    QCOMPARE(sentence->isShown(), lens);
    if (lens) {
        QCOMPARE(sliderDioptres(w.widget(layout::scrollBar("HScroll3"))->value()), c.lens->sphere);
        QCOMPARE(
            sliderDioptres(w.widget(layout::scrollBar("HScroll4"))->value()), c.lens->cylinder);
        QCOMPARE(w.lensAxis(), c.lens->axis);
        QCOMPARE(
            sentence->text(), QString::fromStdString(optics::residualMessage(w.state().drawn)));
    }
    if (c.kind == CaseKind::FullCorrection)
        QCOMPARE(
            sentence->text(), QString("残余度数は　Ｓ0.00Ｄ Ｃ0.00Ｄ Ａ%1゜です").arg(c.eye.axis));

    const Foci shown = fociOf(w);
    const int drawnAxis = w.state().drawn.axis;
    // The bare eye, as the user sees it with the lens taken off.
    if (lens)
        w.widget(layout::button("Command3"))->click();
    const Foci bare = fociOf(w);
    QVERIFY2(bearsOut(c, shown, bare, drawnAxis),
        qPrintable(describe(shown) + (lens ? "; without the lens " + describe(bare) : "")));
}

void TestClassicCases::descriptionSaysWhatTheReadoutsSay_data() { addEveryCase(); }

void TestClassicCases::descriptionSaysWhatTheReadoutsSay()
{
    QFETCH(int, index);
    const ClassicCase& c = caseAt(index);
    const auto window = shownWindow();
    // Every slider away from the case's value, each axis at the case's: dialling the case
    // then runs every slider's handler, and the read-outs show all the case's values.
    const auto elsewhere = [](int value) { return value == 20 ? 19 : 20; };
    const dial::ControlPositions eye = positionsOf(c.eye);
    window->setValue(layout::scrollBar("HScroll1"), elsewhere(eye.sphere));
    window->setValue(layout::scrollBar("HScroll2"), elsewhere(eye.cylinder));
    window->setValue(eye.axis == 90 ? layout::option("Option1") : layout::option("Option2"), true);
    QVERIFY(applyCase(*window, c));
    QString readouts = "眼："
        + shownReadouts(
            *window, { layout::field("Text1"), layout::field("Text2"), layout::field("Text3") });
    if (c.lens)
        readouts += " ／ レンズ："
            + shownReadouts(*window,
                { layout::field("Text4"), layout::field("Text5"), layout::field("Text6") });
    QCOMPARE(QString::fromStdString(caseDescription(c)), readouts);
}

void TestClassicCases::sameStateAsByHand_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("seed"); // random user events first; 0 for none
    QTest::addColumn<int>("before"); // a case applied first, or -1
    for (int i = 0; i < int(classicCases().size()); ++i) {
        const int lensCase = nextCase(i, true);
        const int bareCase = nextCase(i, false);
        const quint32 seed = 1000 + quint32(i);
        QTest::addRow("%s on a fresh window", caseAt(i).name) << i << 0u << -1;
        QTest::addRow("%s twice", caseAt(i).name) << i << 0u << i;
        QTest::addRow("%s after %s", caseAt(i).name, caseAt(lensCase).name) << i << 0u << lensCase;
        QTest::addRow("%s after %s", caseAt(i).name, caseAt(bareCase).name) << i << 0u << bareCase;
        QTest::addRow("%s after random events", caseAt(i).name) << i << seed << -1;
        QTest::addRow("%s after random events and %s", caseAt(i).name, caseAt(lensCase).name)
            << i << seed + 500 << lensCase;
    }
}

// Whatever the window showed before, the case leaves it as a hand dialling the same values
// would: the same random events (the same seed on a fresh window) and the same case before,
// then the case applied on one window and dialled by hand on the other.
void TestClassicCases::sameStateAsByHand()
{
    QFETCH(int, index);
    QFETCH(quint32, seed);
    QFETCH(int, before);
    QStringList events;
    const auto applied = windowAfter(seed, before, events);
    const auto byHand = windowAfter(seed, before, events);
    QCOMPARE(probe::snapshot(*byHand), probe::snapshot(*applied));

    QVERIFY(applyCase(*applied, caseAt(index)));
    dialByHand(*byHand, caseAt(index));
    if (probe::snapshot(*applied) != probe::snapshot(*byHand))
        qWarning("after the random events of seed %u: %s", seed, qPrintable(events.join("; ")));
    QCOMPARE(probe::snapshot(*applied), probe::snapshot(*byHand));
}

void TestClassicCases::offTheGridChangesNothing_data()
{
    using optics::Refraction;
    QTest::addColumn<Refraction>("eye");
    QTest::addColumn<std::optional<Refraction>>("lens");
    QTest::newRow("eye sphere between steps")
        << Refraction { -2.1, 0, 180 } << std::optional<Refraction>();
    QTest::newRow("eye axis 0") << Refraction { -2, -1, 0 } << std::optional<Refraction>();
    QTest::newRow("lens axis 181")
        << Refraction { -2, -1, 45 } << std::optional(Refraction { -2, -1, 181 });
    QTest::newRow("lens cylinder plus")
        << Refraction { -2, -1, 180 } << std::optional(Refraction { -2, 1, 180 });
    QTest::newRow("lens sphere past the end")
        << Refraction { -2, -1, 180 } << std::optional(Refraction { -5.5, 0, 180 });
}

void TestClassicCases::offTheGridChangesNothing()
{
    using optics::Refraction;
    QFETCH(Refraction, eye);
    QFETCH(std::optional<Refraction>, lens);
    const auto window = shownWindow();
    // A window that shows a lens, so that taking it off would show.
    QVERIFY(applyCase(*window, caseAt(nextCase(0, true))));
    const QStringList before = probe::snapshot(*window);
    QVERIFY(!applyCase(*window, ClassicCase { "", CaseKind::FullCorrection, eye, lens }));
    QCOMPARE(probe::snapshot(*window), before);
}

QTEST_MAIN(TestClassicCases)
#include "tst_classic_cases.moc"
