// The any-axis mode in the real window: turning it on and off through the controls, the axis
// scroll bars, the residual it states against the eigen-decomposition of the dioptric power
// matrix (which shares no formula with power vectors), the side view at 90 and 180 against the
// default mode's, and the turned drawing read back from the figure and the pixels, as the
// examiner sees it.
#include "commands.h"
#include "dialing.h"
#include "drawn_element.h"
#include "figure.h"
#include "main_window.h"
#include "translation.h"
#include "ui_driver.h"
#include "window_probe.h"
#include "window_snapshot.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <memory>
#include <numbers>

using optics::Refraction;

Q_DECLARE_METATYPE(optics::Refraction)
Q_DECLARE_METATYPE(std::optional<optics::Refraction>)

namespace {

constexpr double kDegree = std::numbers::pi / 180;

std::unique_ptr<MainWindow> shownWindow()
{
    auto window = std::make_unique<MainWindow>();
    new Commands(*window); // the window owns them, as main() builds them
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was never exposed");
    return window;
}

QScrollBar* bar(const MainWindow& w, const char* name)
{
    return static_cast<QScrollBar*>(probe::controlNamed(w, name));
}

QString readout(const MainWindow& w, const char* name)
{
    return static_cast<QLineEdit*>(probe::controlNamed(w, name))->text();
}

// A refraction's principal meridians, worked out from its dioptric power matrix
// F = [[S + C sin²A, -C sinA cosA], [-C sinA cosA, S + C cos²A]] (meridians as the examiner sees
// them: 0° at the right, counter-clockwise) by the eigen-decomposition of a symmetric 2 x 2
// matrix: the more plus power and its meridian, and the other power at right angles.
struct Principal {
    double plusPower = 0; // dioptres
    double otherPower = 0;
    double plusMeridian = 0; // degrees, 0 ... 180, not rounded
};

struct Matrix {
    double f11 = 0, f12 = 0, f22 = 0;
};

Matrix powerMatrix(const Refraction& r)
{
    const double s = std::sin(r.axis * kDegree), c = std::cos(r.axis * kDegree);
    return { r.sphere + r.cylinder * s * s, -r.cylinder * s * c, r.sphere + r.cylinder * c * c };
}

Principal principalOf(const Matrix& m)
{
    const double mean = (m.f11 + m.f22) / 2, half = (m.f11 - m.f22) / 2;
    const double radius = std::hypot(half, m.f12);
    // The eigenvector of the larger eigenvalue, (cos t, sin t) with tan 2t = 2 f12 / (f11 - f22).
    double meridian = std::atan2(m.f12, half) / 2 / kDegree;
    if (meridian < 0)
        meridian += 180;
    return { mean + radius, mean - radius, meridian };
}

// What eye less lens leaves, from the matrices.
Principal residualOf(const Refraction& eye, const Refraction& lens)
{
    const Matrix e = powerMatrix(eye), l = powerMatrix(lens);
    return principalOf({ e.f11 - l.f11, e.f12 - l.f12, e.f22 - l.f22 });
}

// "#0.00" with the residual sentence's signs: "+" before what reads above 0.00, nothing before
// 0.00.
QString signedText(double x)
{
    QString digits = QString::number(x, 'f', 2);
    if (digits == "-0.00")
        digits = "0.00";
    return x > 0 && digits != "0.00" ? "+" + digits : digits;
}

// An angle in degrees as a whole-degree axis 1 ... 180, a half taken up: an exact half comes out
// of the decomposition within a few units in the last place either side of it.
int wholeAxis(double degrees)
{
    const int whole = int(std::floor(degrees + 0.5 + 1e-9)) % 180;
    return whole == 0 ? 180 : whole;
}

// The sentence and its hint's other forms, in Japanese, for a residual in minus-cylinder form:
// the more plus power as the sphere at its meridian, the other in the cylinder; the plus-
// cylinder form the other way round.
struct Statement {
    QString sentence;
    QString details;
};

Statement statementOf(double sphere, double cylinder, int axis)
{
    const auto refraction = [](double s, double c, int a) {
        return QString("Ｓ%1Ｄ Ｃ%2Ｄ Ａ%3゜").arg(signedText(s), signedText(c)).arg(a);
    };
    const int across = axis > 90 ? axis - 90 : axis + 90;
    return { "残余度数は　" + refraction(sphere, cylinder, axis) + "です",
        "等価球面度数　" + signedText(sphere + cylinder / 2) + "Ｄ、プラス円柱表記　"
            + (cylinder == 0 ? refraction(sphere, 0, axis)
                             : refraction(sphere + cylinder, -cylinder, across)) };
}

// A line of the diagram as drawn, its ends where the turn puts them, in twips.
QLineF drawnLine(const MainWindow& w, const char* name)
{
    const DrawnElement* e = probe::drawnNamed(w, name);
    return { e->turned({ e->x1(), e->y1() }), e->turned({ e->x2(), e->y2() }) };
}

// The direction of a segment on a y-down screen as the examiner names it: degrees 0 ... 180,
// 0 at the right, counter-clockwise.
double examinersAngle(double dx, double dy)
{
    double degrees = std::atan2(-dy, dx) / kDegree;
    while (degrees < 0)
        degrees += 180;
    while (degrees >= 180)
        degrees -= 180;
    return degrees;
}

// How far apart two directions are, degrees 0 ... 90.
double apart(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 180.0);
    return std::min(d, 180 - d);
}

// The blur figure of the inset as a vector figure draws it: its centre, and each semi-axis as a
// direction (degrees, as the examiner sees it) and a length, in the figure's pixels.
struct DrawnEllipse {
    QPointF centre;
    double firstAngle = 0, firstLength = 0;
    double secondAngle = 0, secondLength = 0;
};

// The ellipses of an SVG figure drawn with a pen of 2 pixels, each with the transform of the
// group it stands in: the blur figure is the only such.
QList<DrawnEllipse> wideEllipses(const QByteArray& svg)
{
    QList<DrawnEllipse> found;
    QXmlStreamReader xml(svg);
    QList<QStringList> groups; // transform and stroke width of each open group
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"g")
            groups.removeLast();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"g") {
            groups << QStringList { a.value("transform").toString(),
                a.value("stroke-width").toString() };
            continue;
        }
        if (xml.name() != u"ellipse" || groups.isEmpty() || groups.last()[1] != "2")
            continue;
        // matrix(a, b, c, d, e, f): x' = a x + c y + e, y' = b x + d y + f.
        QString matrix = groups.last()[0];
        matrix.remove("matrix(").remove(")");
        const QStringList n = matrix.split(',');
        if (n.size() != 6)
            continue;
        const double m11 = n[0].toDouble(), m12 = n[1].toDouble(), m21 = n[2].toDouble(),
                     m22 = n[3].toDouble(), dx = n[4].toDouble(), dy = n[5].toDouble();
        const double cx = a.value("cx").toDouble(), cy = a.value("cy").toDouble();
        const double rx = a.value("rx").toDouble(), ry = a.value("ry").toDouble();
        DrawnEllipse e;
        e.centre = { m11 * cx + m21 * cy + dx, m12 * cx + m22 * cy + dy };
        e.firstAngle = examinersAngle(m11, m12);
        e.firstLength = rx * std::hypot(m11, m12);
        e.secondAngle = examinersAngle(m21, m22);
        e.secondLength = ry * std::hypot(m21, m22);
        found << e;
    }
    return found;
}

// The half extent of the blur on the retina along a meridian of this power, twips: the pencil
// of the diagram's schematic eye (its refracting plane 10 dioptres, 4800 twips, before the
// retina, the pencil 960 twips high there) by similar triangles.
double blurHalfExtent(double power) { return std::fabs(960 * power / (power + 10)); }

} // namespace

class TestAnyAxisMode : public QObject {
    Q_OBJECT

private slots:
    void init();
    void turningOnKeepsTheAxes();
    void turningOffTakesEachAxisToTheNearerOf90And180_data();
    void turningOffTakesEachAxisToTheNearerOf90And180();
    void axisBarsWorkAsTheOtherScrollBars();
    void shortcutWorksFromEveryControl();
    void dialingAnyAxis_data();
    void dialingAnyAxis();
    void residualStatedAtItsOwnAxis_data();
    void residualStatedAtItsOwnAxis();
    void residualAgainstThePowerMatrix();
    void classicAxesDrawAsTheDefaultMode();
    void insetEllipseTurnedToTheResidualAxis_data();
    void insetEllipseTurnedToTheResidualAxis();
    void focalLinesAndPowerCrossAsTheExaminerSeesThem_data();
    void focalLinesAndPowerCrossAsTheExaminerSeesThem();
    void theDiagramIsWholeWhenItSaysSo();
};

// Every test starts in the window's own language, whatever the one before switched to.
void TestAnyAxisMode::init() { translation::setLanguage(optics::Language::Japanese); }

void TestAnyAxisMode::turningOnKeepsTheAxes()
{
    const auto window = shownWindow();
    MainWindow& w = *window;
    // The eye at 90 behind a lens at 90 whose cylinder is the stronger: the default mode keeps
    // the eye's axis and writes a plus cylinder.
    QVERIFY(applyRefractions(w, { -2, -1, 90 }, Refraction { -2, -2, 90 }));
    DrawnElement* sentence = w.drawn(layout::id("Label6"));
    QCOMPARE(sentence->text(), QString("残余度数は　Ｓ0.00Ｄ Ｃ+1.00Ｄ Ａ90゜です"));
    const QStringList before = probe::snapshot(w);
    QSignalSpy changes(&w, &MainWindow::anyAxisModeChanged);

    probe::commandsOf(w).anyAxis()->trigger();
    QVERIFY(w.isAnyAxisMode());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.takeFirst().at(0).toBool(), true);
    QVERIFY(probe::commandsOf(w).anyAxis()->isChecked());
    // Each axis bar in place of its options, at the panel's axis; the read-outs as they were.
    for (const auto& [barName, options] :
        { std::pair { "HScroll5", QStringList { "Option1", "Option2" } },
            std::pair { "HScroll6", QStringList { "Option3", "Option4" } } }) {
        QVERIFY(!bar(w, barName)->isHidden());
        QCOMPARE(bar(w, barName)->value(), 90);
        for (const QString& option : options)
            QVERIFY(probe::controlNamed(w, option)->isHidden());
    }
    QCOMPARE(w.eyeAxis(), 90);
    QCOMPARE(w.lensAxis(), 90);
    QCOMPARE(readout(w, "Text3"), QString("Ａ90゜"));
    QCOMPARE(readout(w, "Text6"), QString("Ａ90゜"));
    // The same residual, now in minus-cylinder form at its own axis, drawn with the same foci.
    QCOMPARE(sentence->text(), QString("残余度数は　Ｓ+1.00Ｄ Ｃ-1.00Ｄ Ａ180゜です"));
    QCOMPARE(sentence->toolTip(),
        QString("矯正レンズ装用後の残りの度数\n等価球面度数　+0.50Ｄ、プラス円柱表記　Ｓ0.00Ｄ "
                "Ｃ+1.00Ｄ Ａ90゜"));
    const QStringList after = probe::snapshot(w);
    for (const char* name : { "Line20", "Line21", "Line22", "Line23", "Line26", "Line27", "Line28",
             "Line29", "Line30", "Line31", "Line32", "Line33", "Shape4" }) {
        const qsizetype row = qsizetype(layout::find(name)->index);
        QCOMPARE(after[row], before[row]);
    }

    // Once on, turning it on again changes nothing and says nothing.
    w.setAnyAxisMode(true);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(probe::snapshot(w), after);
}

void TestAnyAxisMode::turningOffTakesEachAxisToTheNearerOf90And180_data()
{
    QTest::addColumn<int>("eyeAxis");
    QTest::addColumn<int>("lensAxis");
    QTest::addColumn<int>("eyeAfter");
    QTest::addColumn<int>("lensAfter");
    QTest::newRow("30 and 120") << 30 << 120 << 180 << 90;
    QTest::newRow("45 and 135, equally near: 180") << 45 << 135 << 180 << 180;
    QTest::newRow("46 and 134") << 46 << 134 << 90 << 90;
    QTest::newRow("44 and 136") << 44 << 136 << 180 << 180;
    QTest::newRow("1 and 179") << 1 << 179 << 180 << 180;
    QTest::newRow("89 and 91") << 89 << 91 << 90 << 90;
    QTest::newRow("90 and 180 stay") << 90 << 180 << 90 << 180;
}

// Off, each axis goes to the nearer of 90 and 180 through its bar, and the window is then the
// window a user gets by dialling the same eye and lens at those axes in the default mode.
void TestAnyAxisMode::turningOffTakesEachAxisToTheNearerOf90And180()
{
    QFETCH(int, eyeAxis);
    QFETCH(int, lensAxis);
    QFETCH(int, eyeAfter);
    QFETCH(int, lensAfter);
    const auto window = shownWindow();
    MainWindow& w = *window;
    w.setAnyAxisMode(true);
    QVERIFY(applyRefractions(w, { -2, -1, eyeAxis }, Refraction { -1, -0.5, lensAxis }));
    QCOMPARE(w.eyeAxis(), eyeAxis);
    QCOMPARE(w.lensAxis(), lensAxis);
    QSignalSpy changes(&w, &MainWindow::anyAxisModeChanged);
    QTest::keyClick(w.windowHandle(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!w.isAnyAxisMode());
    QCOMPARE(changes.count(), 1);
    QVERIFY(!probe::commandsOf(w).anyAxis()->isChecked());
    QCOMPARE(w.eyeAxis(), eyeAfter);
    QCOMPARE(w.lensAxis(), lensAfter);

    const auto byHand = shownWindow();
    QVERIFY(applyRefractions(*byHand, { -2, -1, eyeAfter }, Refraction { -1, -0.5, lensAfter }));
    // But for the axis bars, which the default mode never moves.
    const auto withoutAxisBars = [](QStringList lines) {
        lines.removeIf([](const QString& line) {
            return line.startsWith("HScroll5 ") || line.startsWith("HScroll6 ");
        });
        return lines;
    };
    const QStringList off = withoutAxisBars(probe::snapshot(w));
    const QStringList dialled = withoutAxisBars(probe::snapshot(*byHand));
    QVERIFY(bar(w, "HScroll5")->isHidden() && bar(w, "HScroll6")->isHidden());
    QCOMPARE(off, dialled);
}

void TestAnyAxisMode::axisBarsWorkAsTheOtherScrollBars()
{
    const auto window = shownWindow();
    MainWindow& w = *window;
    w.setAnyAxisMode(true);
    QScrollBar* axis = bar(w, "HScroll5");
    // Where the options stood, inside the eye's option panel, at 100 % and zoomed.
    for (int percent : { 100, 200 }) {
        w.setZoom(percent);
        QCOMPARE(axis->parentWidget(), probe::controlNamed(w, "Frame1"));
        QCOMPARE(axis->geometry(),
            probe::controlNamed(w, "Option1")
                ->geometry()
                .united(probe::controlNamed(w, "Option2")->geometry()));
    }
    w.setZoom(100);
    QCOMPARE(axis->accessibleName(), QString("眼の乱視軸"));
    QCOMPARE(axis->toolTip(), QString("乱視軸を1゜きざみで設定（1～180゜）"));
    QCOMPARE(axis->accessibleDescription(), axis->toolTip());

    // A degree an arrow, 15 the trough, the keys, each change handled as a user makes it.
    ui::clickArrow(axis, ui::Side::Left);
    QCOMPARE(axis->value(), 179);
    QCOMPARE(readout(w, "Text3"), QString("Ａ179゜"));
    QCOMPARE(w.state().drawn.axis, 179);
    QVERIFY(ui::clickTrough(axis, ui::Side::Left));
    QCOMPARE(axis->value(), 164);
    axis->setFocus();
    QTest::keyClick(axis, Qt::Key_Home);
    QCOMPARE(axis->value(), 1);
    QCOMPARE(readout(w, "Text3"), QString("Ａ1゜"));
    QTest::keyClick(axis, Qt::Key_PageDown);
    QCOMPARE(axis->value(), 16);
    QTest::keyClick(axis, Qt::Key_End);
    QCOMPARE(axis->value(), 180);
    // No change is handled while the thumb is held.
    const QPoint at = ui::pressAndDragThumb(axis, -40);
    QCOMPARE(w.state().drawn.axis, 180);
    ui::releaseThumb(axis, at);
    QCOMPARE(w.state().drawn.axis, axis->value());
    QVERIFY(axis->value() < 180);

    // The lens's bar applies the lens, as its options do: the residual is stated, the lens
    // outline waits for a lens slider.
    w.widget(layout::button("Command2"))->click();
    ui::clickArrow(bar(w, "HScroll6"), ui::Side::Left);
    QCOMPARE(readout(w, "Text6"), QString("Ａ179゜"));
    QVERIFY(w.drawn(layout::id("Label6"))->isShown());
    QVERIFY(!w.drawn(layout::id("Shape5"))->isShown());
    // No lens: the lens's axis back to 180 on its bar.
    w.widget(layout::button("Command3"))->click();
    QCOMPARE(bar(w, "HScroll6")->value(), 180);
    QVERIFY(!w.drawn(layout::id("Label6"))->isShown());
}

void TestAnyAxisMode::shortcutWorksFromEveryControl()
{
    const auto window = shownWindow();
    MainWindow& w = *window;
    QApplication::setActiveWindow(&w);
    for (const char* control : { "HScroll1", "Text1", "Option2", "Command4", "HScroll5" }) {
        QWidget* focused = probe::controlNamed(w, control);
        if (focused->isHidden())
            continue;
        focused->setFocus();
        const bool before = w.isAnyAxisMode();
        QTest::keyClick(w.windowHandle(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(w.isAnyAxisMode() != before, control);
    }
    // In the mode the tab walks through the axis bar where it walked through the options.
    QVERIFY(applyRefractions(w, { -2, -1, 30 }, std::nullopt));
    probe::controlNamed(w, "HScroll2")->setFocus();
    QStringList walked;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, QStringList({ "Text2", "Text3", "HScroll5", "Command2", "Command4" }));
    // The keyboard stays on the eye's axis, on the control that now shows it.
    w.setAnyAxisMode(false);
    probe::controlNamed(w, "Option2")->setFocus();
    QTest::keyClick(w.windowHandle(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), probe::controlNamed(w, "HScroll5"));
    QTest::keyClick(w.windowHandle(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), probe::controlNamed(w, "Option2"));
}

void TestAnyAxisMode::dialingAnyAxis_data()
{
    QTest::addColumn<bool>("modeBefore");
    QTest::addColumn<Refraction>("eye");
    QTest::addColumn<std::optional<Refraction>>("lens");
    QTest::addColumn<bool>("dialled");
    QTest::addColumn<bool>("modeAfter");

    const std::optional<Refraction> none;
    QTest::newRow("eye at 45 turns it on")
        << false << Refraction { -1, -1, 45 } << none << true << true;
    QTest::newRow("lens at 1 turns it on")
        << false << Refraction { -1, -1, 180 } << std::optional(Refraction { 0, -1, 1 }) << true
        << true;
    QTest::newRow("90 and 180 leave it off")
        << false << Refraction { -1, -1, 90 } << std::optional(Refraction { 0, -1, 180 }) << true
        << false;
    QTest::newRow("90 and 180 keep it on, on the bars")
        << true << Refraction { -1, -1, 90 } << std::optional(Refraction { 0, -1, 180 }) << true
        << true;
    QTest::newRow("axis 0") << false << Refraction { -1, -1, 0 } << none << false << false;
    QTest::newRow("lens axis 181") << true << Refraction { -1, -1, 30 }
                                   << std::optional(Refraction { 0, -1, 181 }) << false << true;
    QTest::newRow("a sphere off the grid at an oblique axis")
        << false << Refraction { -1.1, -1, 30 } << none << false << false;
}

void TestAnyAxisMode::dialingAnyAxis()
{
    QFETCH(bool, modeBefore);
    QFETCH(Refraction, eye);
    QFETCH(std::optional<Refraction>, lens);
    QFETCH(bool, dialled);
    QFETCH(bool, modeAfter);
    const auto window = shownWindow();
    MainWindow& w = *window;
    QVERIFY(applyRefractions(w, { -3, 0, 180 }, Refraction { -1, 0, 180 }));
    w.setAnyAxisMode(modeBefore);
    const QStringList before = probe::snapshot(w);

    QCOMPARE(applyRefractions(w, eye, lens), dialled);
    QCOMPARE(w.isAnyAxisMode(), modeAfter);
    if (!dialled) {
        QCOMPARE(probe::snapshot(w), before);
        return;
    }
    QCOMPARE(w.eyeAxis(), eye.axis);
    QCOMPARE(readout(w, "Text3"), QString::fromStdString(optics::axisText(eye.axis)));
    if (modeAfter)
        QCOMPARE(bar(w, "HScroll5")->value(), eye.axis);
    if (lens) {
        QCOMPARE(w.lensAxis(), lens->axis);
        if (modeAfter)
            QCOMPARE(bar(w, "HScroll6")->value(), lens->axis);
    }
    QCOMPARE(probe::diagramMismatch(w), QString());
    QCOMPARE(probe::readoutMismatch(w), QString());
}

void TestAnyAxisMode::residualStatedAtItsOwnAxis_data()
{
    QTest::addColumn<Refraction>("eye");
    QTest::addColumn<Refraction>("lens");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("english");

    QTest::newRow("a lens at right angles to the eye's cylinder doubles it")
        << Refraction { -2, -1, 30 } << Refraction { -1.5, -1, 120 }
        << "残余度数は　Ｓ+0.50Ｄ Ｃ-2.00Ｄ Ａ30゜です"
        << "Residual refraction: S+0.50D C-2.00D A30°";
    QTest::newRow("the same lens at 10") << Refraction { -2, -1, 30 } << Refraction { -1.5, -1, 10 }
                                         << "残余度数は　Ｓ-0.16Ｄ Ｃ-0.68Ｄ Ａ65゜です"
                                         << "Residual refraction: S-0.16D C-0.68D A65°";
    QTest::newRow("equal cylinders 30 degrees apart leave the whole cylinder")
        << Refraction { -0.5, -1, 10 } << Refraction { -0.5, -1, 40 }
        << "残余度数は　Ｓ+0.50Ｄ Ｃ-1.00Ｄ Ａ160゜です"
        << "Residual refraction: S+0.50D C-1.00D A160°";
    // Two equal cylinders 15 degrees apart leave 2 sin 15° = 0.52 D at 45° from the middle of
    // their axes: at 172.5 and 37.5 degrees exactly, each taken up.
    QTest::newRow("the lens turned by 15 degrees: 172.5 to 173")
        << Refraction { 0, -1, 135 } << Refraction { 0, -1, 120 }
        << "残余度数は　Ｓ+0.26Ｄ Ｃ-0.52Ｄ Ａ173゜です"
        << "Residual refraction: S+0.26D C-0.52D A173°";
    QTest::newRow("the lens turned by 15 degrees: 37.5 to 38")
        << Refraction { 0, -1, 180 } << Refraction { 0, -1, 165 }
        << "残余度数は　Ｓ+0.26Ｄ Ｃ-0.52Ｄ Ａ38゜です"
        << "Residual refraction: S+0.26D C-0.52D A38°";
    QTest::newRow("no cylinder left: a sphere at the eye's axis")
        << Refraction { -2, -1, 30 } << Refraction { -1, -1, 30 }
        << "残余度数は　Ｓ-1.00Ｄ Ｃ0.00Ｄ Ａ30゜です"
        << "Residual refraction: S-1.00D C0.00D A30°";
    QTest::newRow("a full correction") << Refraction { -2, -1.5, 77 } << Refraction { -2, -1.5, 77 }
                                       << "残余度数は　Ｓ0.00Ｄ Ｃ0.00Ｄ Ａ77゜です"
                                       << "Residual refraction: S0.00D C0.00D A77°";
}

void TestAnyAxisMode::residualStatedAtItsOwnAxis()
{
    QFETCH(Refraction, eye);
    QFETCH(Refraction, lens);
    QFETCH(QString, sentence);
    QFETCH(QString, english);
    const auto window = shownWindow();
    MainWindow& w = *window;
    QVERIFY(applyRefractions(w, eye, lens));
    const DrawnElement* label = w.drawn(layout::id("Label6"));
    QCOMPARE(label->text(), sentence);
    // The hint and the screen reader's description add the other forms, from the matrices.
    const Principal p = residualOf(eye, lens);
    const double cylinder = p.otherPower - p.plusPower;
    const Statement expected = cylinder > -0.005
        ? statementOf((p.plusPower + p.otherPower) / 2, 0, eye.axis)
        : statementOf(p.plusPower, cylinder, wholeAxis(p.plusMeridian));
    QCOMPARE(label->text(), expected.sentence);
    QCOMPARE(label->note(), expected.details);
    QAccessibleInterface* face
        = QAccessible::queryAccessibleInterface(const_cast<DrawnElement*>(label));
    QCOMPARE(
        face->text(QAccessible::Description), "矯正レンズ装用後の残りの度数\n" + expected.details);

    w.setLanguage(optics::Language::English);
    QCOMPARE(label->text(), english);
    QVERIFY(label->note().startsWith("Spherical equivalent "));
    QVERIFY(label->toolTip().startsWith("The refraction left with the corrective lens on\n"));
}

// Random eyes and lenses at random axes, dialled through the controls: the sentence and its
// hint say what the eigen-decomposition of the residual's power matrix gives.
void TestAnyAxisMode::residualAgainstThePowerMatrix()
{
    const auto window = shownWindow();
    MainWindow& w = *window;
    QRandomGenerator random(20261214);
    const auto quarter
        = [&random](int low, int high) { return random.bounded(low * 4, high * 4 + 1) / 4.0; };
    for (int i = 0; i < 400; ++i) {
        const Refraction eye { quarter(-5, 5), quarter(-5, 0), random.bounded(1, 181) };
        const Refraction lens { quarter(-5, 5), quarter(-5, 0), random.bounded(1, 181) };
        const Principal p = residualOf(eye, lens);
        const double cylinder = p.otherPower - p.plusPower;
        // The rules at their edges (a half degree, a cylinder of 0.005 D, a half hundredth)
        // have cases of their own; a draw too near one is left to them.
        const double fraction = p.plusMeridian - std::floor(p.plusMeridian);
        const auto nearHalfHundredth = [](double x) {
            const double hundredths = std::fabs(x) * 100;
            return std::fabs(hundredths - std::floor(hundredths) - 0.5) < 1e-6;
        };
        if (std::fabs(fraction - 0.5) < 1e-6 || std::fabs(cylinder + 0.005) < 1e-6
            || nearHalfHundredth(p.plusPower) || nearHalfHundredth(cylinder)
            || nearHalfHundredth(p.otherPower) || nearHalfHundredth(p.plusPower + cylinder / 2))
            continue;
        QVERIFY(applyRefractions(w, eye, lens));
        const Statement expected = cylinder > -0.005
            ? statementOf((p.plusPower + p.otherPower) / 2, 0, eye.axis)
            : statementOf(p.plusPower, cylinder, wholeAxis(p.plusMeridian));
        const DrawnElement* label = w.drawn(layout::id("Label6"));
        const QString where = QString("eye %1/%2x%3, lens %4/%5x%6")
                                  .arg(eye.sphere)
                                  .arg(eye.cylinder)
                                  .arg(eye.axis)
                                  .arg(lens.sphere)
                                  .arg(lens.cylinder)
                                  .arg(lens.axis);
        QVERIFY2(label->text() == expected.sentence,
            qPrintable(where + ": " + label->text() + " against " + expected.sentence));
        QVERIFY2(label->note() == expected.details,
            qPrintable(where + ": " + label->note() + " against " + expected.details));
    }
}

// At 90 and 180 the mode draws what the default mode draws for the same controls, element for
// element, and turns nothing: every eye, and every lens before an eye, on a grid of whole
// dioptres.
void TestAnyAxisMode::classicAxesDrawAsTheDefaultMode()
{
    const auto inMode = shownWindow();
    const auto byDefault = shownWindow();
    inMode->setAnyAxisMode(true);
    QStringList diagram;
    for (const layout::Element& row : layout::elements())
        if (std::string_view(row.name).starts_with("Line") || row.kind == layout::Kind::Oval)
            diagram << QString::fromUtf8(row.name);
    const auto compare = [&](const QString& where) {
        const QStringList a = probe::snapshot(*inMode), b = probe::snapshot(*byDefault);
        for (const QString& name : diagram) {
            const qsizetype row = layout::find(name.toStdString())->index;
            const DrawnElement* shown = probe::drawnNamed(*inMode, name);
            // The mode's own lines are its focal lines seen face on and its power cross.
            if (shown->row().shown == false && !probe::drawnNamed(*byDefault, name)->isShown()
                && (name == "Line35" || name == "Line36" || name == "Line37" || name == "Line38"))
                continue;
            if (a[row] != b[row] || shown->turn() != 0)
                QFAIL(qPrintable(where + ": " + a[row] + " against " + b[row]
                    + QString(", turned by %1").arg(shown->turn())));
        }
    };
    for (int eyeAxis : { 90, 180 })
        for (int es = -5; es <= 5; ++es)
            for (int ec = -5; ec <= 0; ++ec) {
                const Refraction eye { double(es), double(ec), eyeAxis };
                QVERIFY(applyRefractions(*inMode, eye, std::nullopt));
                QVERIFY(applyRefractions(*byDefault, eye, std::nullopt));
                compare(QString("eye %1/%2x%3").arg(es).arg(ec).arg(eyeAxis));
                for (int lensAxis : { 90, 180 })
                    for (int ls = -5; ls <= 5; ls += 2)
                        for (int lc = -5; lc <= 0; lc += 1) {
                            const Refraction lens { double(ls), double(lc), lensAxis };
                            QVERIFY(applyRefractions(*inMode, eye, lens));
                            QVERIFY(applyRefractions(*byDefault, eye, lens));
                            compare(QString("eye %1/%2x%3, lens %4/%5x%6")
                                        .arg(es)
                                        .arg(ec)
                                        .arg(eyeAxis)
                                        .arg(ls)
                                        .arg(lc)
                                        .arg(lensAxis));
                        }
            }
}

void TestAnyAxisMode::insetEllipseTurnedToTheResidualAxis_data()
{
    QTest::addColumn<Refraction>("eye");
    QTest::addColumn<std::optional<Refraction>>("lens");
    const std::optional<Refraction> none;
    // The eye alone at oblique axes either side of 45 and 135, and at them.
    for (int axis : { 1, 15, 30, 44, 45, 46, 60, 89, 91, 120, 134, 135, 136, 150, 179 })
        QTest::addRow("eye -1/-3 x %d", axis) << Refraction { -1, -3, axis } << none;
    // A myope whose axis meridian blurs the more.
    QTest::newRow("eye -4/-1 x 70") << Refraction { -4, -1, 70 } << none;
    // Behind lenses: the residual's own axis, neither the eye's nor the lens's.
    QTest::newRow("eye -2/-1 x 30, lens -1.5/-1 x 10")
        << Refraction { -2, -1, 30 } << std::optional(Refraction { -1.5, -1, 10 });
    QTest::newRow("eye 0/-2 x 180, lens 0/-1 x 45")
        << Refraction { 0, -2, 180 } << std::optional(Refraction { 0, -1, 45 });
    QTest::newRow("eye +1/-3 x 100, lens -1/-0.5 x 160")
        << Refraction { 1, -3, 100 } << std::optional(Refraction { -1, -0.5, 160 });
}

// The blur figure read back from the vector figure: each semi-axis lies along a principal
// meridian of the residual as the examiner sees it, and has that meridian's blur. Drawn on a
// y-down screen with the angle's sign not turned, the semi-axis of 30° would lie at 150°.
void TestAnyAxisMode::insetEllipseTurnedToTheResidualAxis()
{
    QFETCH(Refraction, eye);
    QFETCH(std::optional<Refraction>, lens);
    const auto window = shownWindow();
    MainWindow& w = *window;
    QVERIFY(applyRefractions(w, eye, lens));
    QVERIFY(w.isAnyAxisMode());
    const QList<DrawnEllipse> ellipses = wideEllipses(
        figure::render(w.clientPicture(), w.windowTitle(), figure::Format::Svg, 1.0));
    QCOMPARE(ellipses.size(), 1);
    const DrawnEllipse& e = ellipses.first();

    const Principal p = lens ? residualOf(eye, *lens) : residualOf(eye, { 0, 0, 180 });
    // The centre stays where the default mode's box has it, half the margin from the retina's
    // point above the eye (pixels).
    QVERIFY(std::fabs(e.centre.x() - (8520 + 7.5) / 15) < 0.01);
    QVERIFY(std::fabs(e.centre.y() - (1200 + 7.5) / 15) < 0.01);
    // Each semi-axis: half the margin, less half the pen, beyond its meridian's blur.
    const auto length
        = [](double power) { return std::fabs((blurHalfExtent(power) + 7.5) / 15 - 1); };
    const double plusAngle = p.plusMeridian, otherAngle = std::fmod(p.plusMeridian + 90, 180);
    for (const auto& [angle, drawnLength] : { std::pair { e.firstAngle, e.firstLength },
             std::pair { e.secondAngle, e.secondLength } }) {
        const bool alongPlus = apart(angle, plusAngle) < apart(angle, otherAngle);
        const double meridian = alongPlus ? plusAngle : otherAngle;
        const double power = alongPlus ? p.plusPower : p.otherPower;
        QVERIFY2(apart(angle, meridian) < 0.6,
            qPrintable(
                QString("a semi-axis at %1° for the meridian of %2°").arg(angle).arg(meridian)));
        QVERIFY2(std::fabs(drawnLength - length(power)) < 0.02,
            qPrintable(QString("the semi-axis at %1° is %2 px for a meridian of %3 D, not %4")
                           .arg(angle)
                           .arg(drawnLength)
                           .arg(power)
                           .arg(length(power))));
    }
}

void TestAnyAxisMode::focalLinesAndPowerCrossAsTheExaminerSeesThem_data()
{
    QTest::addColumn<Refraction>("eye");
    for (int axis : { 10, 30, 45, 60, 100, 135, 150, 170 })
        QTest::addRow("eye -1/-2 x %d", axis) << Refraction { -1, -2, axis };
}

// Each pencil's focal line, seen face on under its focus, lies across the pencil's meridian; the
// power cross's arms lie along the meridians; read back from the drawn lines and from the
// pixels, where the line's own colour lies along it and not along its mirror image.
void TestAnyAxisMode::focalLinesAndPowerCrossAsTheExaminerSeesThem()
{
    QFETCH(Refraction, eye);
    const auto window = shownWindow();
    MainWindow& w = *window;
    QVERIFY(applyRefractions(w, eye, std::nullopt));
    const Principal p = residualOf(eye, { 0, 0, 180 });
    // The blue pencil is the meridian of 45 ... 134 degrees, 45 itself when both are 45 away.
    const double other = std::fmod(p.plusMeridian + 90, 180);
    const bool plusIsBlue = std::lround(p.plusMeridian) >= 45 && std::lround(p.plusMeridian) <= 134;
    const double blue = plusIsBlue ? p.plusMeridian : other;
    const double magenta = plusIsBlue ? other : p.plusMeridian;
    const double bluePower = plusIsBlue ? p.plusPower : p.otherPower;
    const double magentaPower = plusIsBlue ? p.otherPower : p.plusPower;

    const printing::Picture client = w.clientPicture();
    QImage picture(client.sizeAt(1.0), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    client.draw(painter, 1.0);
    painter.end();

    struct Expected {
        const char* line;
        double angle;
        QColor colour;
    };
    const Expected lines[] = {
        { "Line35", std::fmod(blue + 90, 180), QColor(0xFF, 0, 0) }, // the blue pencil's
        { "Line36", std::fmod(magenta + 90, 180), QColor(0xFF, 0, 0) }, // the magenta one's
        { "Line37", blue, QColor(0, 0, 0xFF) }, // the cross's arms
        { "Line38", magenta, QColor(0xFF, 0, 0xFF) },
    };
    for (const Expected& x : lines) {
        QVERIFY2(probe::drawnNamed(w, x.line)->isShown(), x.line);
        const QLineF l = drawnLine(w, x.line);
        const double angle = examinersAngle(l.dx(), l.dy());
        QVERIFY2(apart(angle, x.angle) < 0.6,
            qPrintable(QString("%1 lies at %2°, not %3°").arg(x.line).arg(angle).arg(x.angle)));
        // Pixels a third of the way from the middle to an end: along the line as the examiner
        // names it, and where a y-up reading would put it.
        const QPointF middle = (l.p1() + l.p2()) / 2 / 15;
        const double reach = l.length() / 15 / 3;
        const auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                + std::abs(a.blue() - b.blue())
                < 120;
        };
        // Whether the line's colour stands within a pixel of that point, antialiasing aside.
        const auto drawnAt = [&](double degrees) {
            const QPoint at = (middle
                + reach * QPointF(std::cos(degrees * kDegree), -std::sin(degrees * kDegree)))
                                  .toPoint();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (near(picture.pixelColor(at + QPoint(dx, dy)), x.colour))
                        return true;
            return false;
        };
        QVERIFY2(
            drawnAt(x.angle), qPrintable(QString("%1 not drawn at %2°").arg(x.line).arg(x.angle)));
        if (apart(x.angle, 180 - x.angle) > 20)
            QVERIFY2(!drawnAt(180 - x.angle),
                qPrintable(QString("%1 drawn at %2°").arg(x.line).arg(180 - x.angle)));
    }
    // Each disc and its focal line stand under the pencil's focus, 480 twips a dioptre from
    // the retina.
    for (const auto& [disc, line, power] : { std::tuple { "Shape6", "Line35", bluePower },
             std::tuple { "Shape7", "Line36", magentaPower } }) {
        const DrawnElement* d = probe::drawnNamed(w, disc);
        QVERIFY(std::fabs(d->left() + d->width() / 2 - (8520 + 480 * power)) < 0.01);
        QVERIFY(std::fabs(drawnLine(w, line).center().x() - (8520 + 480 * power)) < 0.01);
    }
    // The labels: each meridian with its power, at the pencils and at the cross.
    const auto label = [](double meridian, double power) {
        return QString("%1゜ %2Ｄ").arg(wholeAxis(meridian)).arg(signedText(power));
    };
    QCOMPARE(probe::drawnNamed(w, "Label7")->text(), label(blue, bluePower));
    QCOMPARE(probe::drawnNamed(w, "Label9")->text(), label(blue, bluePower));
    QCOMPARE(probe::drawnNamed(w, "Label8")->text(), label(magenta, magentaPower));
    QCOMPARE(probe::drawnNamed(w, "Label10")->text(), label(magenta, magentaPower));

    // A sphere comes to a point: nothing to see face on; the labels and the cross stay.
    QVERIFY(applyRefractions(w, { -1, 0, eye.axis }, std::nullopt));
    for (const char* name : { "Shape6", "Line35", "Shape7", "Line36" })
        QVERIFY2(!probe::drawnNamed(w, name)->isShown(), name);
    for (const char* name : { "Label7", "Label8", "Line37", "Line38" })
        QVERIFY2(probe::drawnNamed(w, name)->isShown(), name);
    // Off, none of it, and nothing turned.
    w.setAnyAxisMode(false);
    for (const char* name : { "Label7", "Label8", "Label9", "Label10", "Line37", "Line38" })
        QVERIFY2(!probe::drawnNamed(w, name)->isShown(), name);
    for (const char* name :
        { "Shape4", "Line32", "Line33", "Line35", "Line36", "Line37", "Line38" })
        QCOMPARE(probe::drawnNamed(w, name)->turn(), 0.0);
}

// Whoever follows the diagram's redrawn signal (the patient's view, a figure) finds the drawing
// whole: the meridians, their labels and the turn already set for the new refraction.
void TestAnyAxisMode::theDiagramIsWholeWhenItSaysSo()
{
    const auto window = shownWindow();
    MainWindow& w = *window;
    QVERIFY(applyRefractions(w, { -1, -1.5, 30 }, std::nullopt));
    struct Seen {
        double turn;
        QString label;
        bool shown;
    };
    std::vector<Seen> seen;
    const auto read = [&w] {
        const DrawnElement* arm = probe::drawnNamed(w, "Line35");
        return Seen { arm->turn(), probe::drawnNamed(w, "Label7")->text(), arm->isShown() };
    };
    connect(&w, &MainWindow::diagramRedrawn, this, [&] { seen.push_back(read()); });
    QVERIFY(applyRefractions(w, { -1, -1.5, 75 }, std::nullopt));
    QVERIFY(!seen.empty());
    const Seen now = read();
    QCOMPARE(seen.back().turn, now.turn);
    QCOMPARE(seen.back().label, now.label);
    QCOMPARE(seen.back().shown, now.shown);
    QVERIFY(now.turn != 0);
}

QTEST_MAIN(TestAnyAxisMode)
#include "tst_any_axis_mode.moc"
