// 練習, a practice round in the window: the textbook student passes through the window's own
// controls and the room's answers; a seed gives a class the same patients; while a round runs
// nothing on the screen, in a hint, to a screen reader or in a figure tells the hidden eye;
// what the round locks, its log in the window's language, its options, and END.
#include "answer_text.h"
#include "commands.h"
#include "dialing.h"
#include "figure.h"
#include "lecture_room.h"
#include "main_window.h"
#include "modal_step.h"
#include "options_dialog.h"
#include "patient_generator.h"
#include "patient_picture.h"
#include "patient_view.h"
#include "patient_view_command.h"
#include "power_vector.h"
#include "practice_panel.h"
#include "practice_room.h"
#include "practice_student.h"
#include "random_sequence.h"
#include "refraction.h"
#include "residual.h"
#include "ui_driver.h"
#include "view_texts.h"
#include "window_probe.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <set>

using optics::Refraction;
using practice::AxisChoice;

Q_DECLARE_METATYPE(AxisChoice)
Q_DECLARE_METATYPE(Refraction)
Q_DECLARE_METATYPE(std::optional<Refraction>)
Q_DECLARE_METATYPE(optics::Language)

namespace {

PracticeRoom& roomOf(const MainWindow& window) { return *probe::commandsOf(window).practice(); }

practice::PracticeOptions optionsFor(AxisChoice axes)
{
    practice::PracticeOptions options;
    options.axes = axes;
    return options;
}

// Sets the lens panel's controls to a lens as a hand does, sphere, cylinder, then the axis on
// the control that shows it.
void dialLens(MainWindow& window, const Refraction& lens)
{
    const auto at = std::get<dial::ControlPositions>(dial::positionsOf(lens, dial::Axes::AnyAxis));
    window.setValue(layout::scrollBar("HScroll3"), at.sphere);
    window.setValue(layout::scrollBar("HScroll4"), at.cylinder);
    if (window.isAnyAxisMode())
        window.setValue(layout::scrollBar("HScroll6"), at.axis);
    else
        window.setValue(
            at.axis == 90 ? layout::option("Option3") : layout::option("Option4"), true);
}

// The round in the window answering the student: each lens is first dialled on the lens panel,
// then the question asked through the panel's buttons, the cross-cylinder's answered by the
// student's own judgement first; the answer is read back from the record, whose lens must be the
// one dialled.
class WindowExaminee : public Examinee {
public:
    explicit WindowExaminee(MainWindow& window)
        : m_window(window)
        , m_room(roomOf(window))
    {
    }

    practice::ChartAnswer readChart(const Refraction& lens, double) override
    {
        dialLens(m_window, lens);
        m_room.panel()->chartButton()->click();
        return answer<practice::ChartAnswer>(lens);
    }
    practice::DialAnswer lookAtDial(const Refraction& lens) override
    {
        dialLens(m_window, lens);
        m_room.panel()->dialButton()->click();
        return answer<practice::DialAnswer>(lens);
    }
    practice::FlipAnswer compareFlips(const Refraction& lens, practice::CrossCylinderCheck check,
        practice::CrossCylinder crossCylinder) override
    {
        dialLens(m_window, lens);
        if ((crossCylinder == practice::CrossCylinder::Half)
            != m_room.panel()->halfButton()->isChecked())
            m_room.panel()->halfButton()->setChecked(
                crossCylinder == practice::CrossCylinder::Half);
        (check == practice::CrossCylinderCheck::Power ? m_room.panel()->powerFlipsButton()
                                                      : m_room.panel()->axisFlipsButton())
            ->click();
        m_room.panel()->judgementButton(2)->click();
        return answer<practice::FlipAnswer>(lens);
    }
    practice::Change fogCheck(const Refraction& lens) override
    {
        dialLens(m_window, lens);
        m_room.panel()->fogButton()->click();
        return answer<practice::Change>(lens);
    }

    // Where a question was recorded with another lens than the one dialled, the first such.
    QString lensFault() const { return m_fault; }

private:
    template <typename A> A answer(const Refraction& lens)
    {
        const practice::Exchange& last = m_room.record().back().exchanges.back();
        const std::optional<Refraction> recorded = last.lens;
        const bool same = recorded && recorded->sphere == lens.sphere
            && recorded->cylinder == lens.cylinder
            && (lens.cylinder == 0 || recorded->axis == lens.axis);
        if (m_fault.isEmpty() && !same)
            m_fault = QString::fromStdString("asked through " + practice::lensText(lens)
                + ", recorded with "
                + (recorded ? practice::lensText(*recorded) : std::string("none")));
        return std::get<A>(last.answer);
    }

    MainWindow& m_window;
    PracticeRoom& m_room;
    QString m_fault;
};

// Every text a user or a screen reader meets in a main window and the windows it holds (the
// practice panel, the patient's view): each widget's text, title, hint, accessible name and
// description, and what the accessible tree below each window says (the drawing's labels
// included), one line each.
void addAccessible(QAccessibleInterface* face, QStringList& texts, int depth = 0)
{
    if (!face || depth > 32)
        return;
    for (const QAccessible::Text t :
        { QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help })
        texts << face->text(t);
    for (int i = 0; i < face->childCount(); ++i)
        addAccessible(face->child(i), texts, depth + 1);
}

QStringList everyText(const MainWindow& window)
{
    const auto ofWindow = [&](const QWidget* w) {
        for (; w; w = w->parentWidget())
            if (w == &window)
                return true;
        return false;
    };
    QStringList texts;
    for (QWidget* w : QApplication::allWidgets()) {
        if (!ofWindow(w))
            continue;
        texts << w->windowTitle() << w->toolTip() << w->accessibleName()
              << w->accessibleDescription() << w->whatsThis();
        if (auto* field = qobject_cast<QLineEdit*>(w))
            texts << field->text();
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        if (auto* log = qobject_cast<QPlainTextEdit*>(w))
            texts << log->toPlainText();
        if (w->isWindow())
            addAccessible(QAccessible::queryAccessibleInterface(w), texts);
    }
    return texts;
}

// The window's figure as SVG text, as an exported figure is written.
QString figureText(MainWindow& window)
{
    return QString::fromUtf8(
        figure::render(window.clientPicture(), window.windowTitle(), figure::Format::Svg, 1.0));
}

// The values of a refraction as the window writes them (#0.00 without its sign, so that either
// cylinder form is found; the axis with its degree signs): its sphere, cylinder and the power
// of its other principal meridian where not zero, and the axis where there is a cylinder.
QStringList valuesOf(const Refraction& r)
{
    QStringList values;
    for (const double power : { r.sphere, r.cylinder, r.sphere + r.cylinder })
        if (power != 0)
            values << QString::fromStdString(optics::formatDioptres(std::abs(power)));
    if (r.cylinder != 0)
        values << QString::fromStdString(optics::axisText(r.axis))
               << QString::fromStdString(optics::axisText(r.axis, optics::Language::English))
               << QStringLiteral("%1°").arg(r.axis) << QStringLiteral("%1゜").arg(r.axis);
    values.removeDuplicates();
    return values;
}

// The first of values that one of texts holds, with where; empty when none does.
QString told(const QStringList& values, const QStringList& texts)
{
    for (const QString& value : values)
        for (const QString& text : texts)
            if (text.contains(value))
                return QStringLiteral("\"%1\" in \"%2\"").arg(value, text.left(200));
    return {};
}

} // namespace

class TestPracticeRoom : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theTextbookStudentPasses_data();
    void theTextbookStudentPasses();
    void aSeedGivesAClassTheSamePatients();
    void nothingTellsTheHiddenEye_data();
    void nothingTellsTheHiddenEye();
    void aRoundLocksWhatWouldChangeOrRecordTheEye();
    void theLogFollowsTheWindowsLanguage();
    void giveUpShowsTheEyeWithoutAVerdict();
    void theOptionsDialogOffersOnlyRangesInOrder();
    void endEndsARound();
    void closingThePanelGivesTheRoundUp();
    void theViewReadsTheRowThePatientReads();
    void eachQuestionIsRecordedWithItsLens();
    void theNextPatientComesUnderTheEarlierOnes();
    void theRecordSaves_data();
    void theRecordSaves();
    void theSeedFieldGivesTheClassItsPatients();
    void theCrossCylinderIsPutToTheStudent();
    void questionsAndJudgementsHaveKeys_data();
    void questionsAndJudgementsHaveKeys();

private:
    std::unique_ptr<MainWindow> m_window;
};

void TestPracticeRoom::init() { m_window = probe::shownWindowWithCommands(); }

void TestPracticeRoom::cleanup()
{
    // The language is the program's, not the window's: the next window starts in Japanese.
    m_window->setLanguage(optics::Language::Japanese);
    m_window.reset();
}

void TestPracticeRoom::theTextbookStudentPasses_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<AxisChoice>("axes");
    for (const quint64 seed : { quint64(1), quint64(0xC0FFEE), quint64(0xDEADBEEF) }) {
        QTest::addRow("90/180, seed %llx", seed) << seed << AxisChoice::NinetyOrOneEighty;
        QTest::addRow("any axis, seed %llx", seed) << seed << AxisChoice::Any;
    }
}

void TestPracticeRoom::theTextbookStudentPasses()
{
    QFETCH(quint64, seed);
    QFETCH(AxisChoice, axes);
    PracticeRoom& room = roomOf(*m_window);
    QVERIFY(room.setOptions(optionsFor(axes)));
    QVERIFY(room.setSeed(seed));
    practice::PatientGenerator expected(seed, optionsFor(axes));
    WindowExaminee examinee(*m_window);
    for (int patient = 1; patient <= 4; ++patient) {
        QVERIFY(room.start());
        QVERIFY(m_window->isEyeHidden());
        QCOMPARE(m_window->isAnyAxisMode(), axes == AxisChoice::Any);
        const StudentResult result
            = refract(examinee, axes, practice::CrossCylinder::Quarter, vision::kUsualPupilMm);
        QVERIFY2(examinee.lensFault().isEmpty(), qPrintable(examinee.lensFault()));
        // The student's last step may follow the last answer: the lens as they leave it.
        dialLens(*m_window, result.lens);
        const std::optional<practice::Verdict> verdict = room.done();
        QVERIFY(verdict);
        const Refraction eye = expected.next();
        QCOMPARE(verdict->eye, eye);
        // The lens judged is the one the student dialled on the lens panel.
        QCOMPARE(verdict->lens, practice::judge(eye, result.lens).lens);
        QVERIFY2(verdict->pass,
            qPrintable(QStringLiteral("patient %1: eye %2, lens %3")
                           .arg(patient)
                           .arg(QString::fromStdString(optics::refractionText(eye)),
                               QString::fromStdString(optics::refractionText(result.lens)))));
        // The mask is lifted on the eye the round dialled through the controls.
        QVERIFY(!m_window->isEyeHidden());
        QCOMPARE(dialledRefractions(*m_window).eye, eye);
        QVERIFY(!room.isRunning());
    }
}

void TestPracticeRoom::aSeedGivesAClassTheSamePatients()
{
    // Two students' windows with the seed the class was given, a third with another.
    const auto eyesOf = [](MainWindow& window, quint64 seed) {
        PracticeRoom& room = roomOf(window);
        room.setSeed(seed);
        std::vector<Refraction> eyes;
        for (int i = 0; i < 6; ++i) {
            room.start();
            eyes.push_back(room.giveUp().value().eye);
        }
        return eyes;
    };
    const std::vector<Refraction> first = eyesOf(*m_window, 0x5EED);
    const auto other = probe::shownWindowWithCommands();
    QCOMPARE(eyesOf(*other, 0x5EED), first);
    QVERIFY(eyesOf(*other, 0x5EEE) != first);
    QCOMPARE(roomOf(*other).seed(), std::optional<std::uint64_t>(0x5EEE));

    // The seed starts its sequence anew: the class's first patient again.
    QCOMPARE(eyesOf(*m_window, 0x5EED), first);
    // Without a seed, a fresh one, shown in the panel so that it can be shared.
    PracticeRoom& room = roomOf(*m_window);
    room.setOptions(optionsFor(AxisChoice::Any));
    QVERIFY(room.start());
    const std::uint64_t fresh = room.seed().value();
    QVERIFY(room.panel()->isVisible());
    QVERIFY(room.panel()->findChild<QLabel*>()->text().contains(
        QString::fromStdString(practice::seedText(fresh))));
    const Refraction eye = room.giveUp().value().eye;
    QCOMPARE(eye, practice::PatientGenerator(fresh, optionsFor(AxisChoice::Any)).next());
}

void TestPracticeRoom::nothingTellsTheHiddenEye_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<AxisChoice>("axes");
    QTest::addColumn<std::optional<Refraction>>("lens");
    QTest::addColumn<optics::Language>("language");
    QTest::newRow("90/180, no lens") << quint64(0xA11CE) << AxisChoice::NinetyOrOneEighty
                                     << std::optional<Refraction>() << optics::Language::Japanese;
    QTest::newRow("any axis, no lens") << quint64(0xB0B) << AxisChoice::Any
                                       << std::optional<Refraction>() << optics::Language::Japanese;
    QTest::newRow("any axis, a lens, English")
        << quint64(0xB0B) << AxisChoice::Any
        << std::optional<Refraction>(Refraction { 1.25, -0.75, 20 }) << optics::Language::English;
    QTest::newRow("90/180, a lens")
        << quint64(0xA11CE) << AxisChoice::NinetyOrOneEighty
        << std::optional<Refraction>(Refraction { -0.75, -0.25, 90 }) << optics::Language::Japanese;
}

void TestPracticeRoom::nothingTellsTheHiddenEye()
{
    QFETCH(quint64, seed);
    QFETCH(AxisChoice, axes);
    QFETCH(std::optional<Refraction>, lens);
    QFETCH(optics::Language, language);
    QAccessible::setActive(true);
    m_window->setLanguage(language);
    // The patient's view open, at a pupil of its own.
    PatientViewCommand& view = *probe::commandsOf(*m_window).patientView();
    view.open();
    view.view()->setPupil(5.0);
    PracticeRoom& room = roomOf(*m_window);
    room.setOptions(optionsFor(axes));
    room.setSeed(seed);
    QVERIFY(room.start());
    if (lens)
        dialLens(*m_window, *lens);
    room.askChart();
    room.askDial();
    room.askFlips(practice::CrossCylinderCheck::Axis, practice::CrossCylinder::Half);
    room.askFog();
    QTest::qWait(20);

    const Refraction eye = practice::PatientGenerator(seed, optionsFor(axes)).next();
    const Refraction residual = m_window->state().drawn;
    QStringList texts = everyText(*m_window);
    // What a window shows for the lens alone, before an eye of no error, tells nothing of the
    // eye: the lens's own values, the options' 90° and 180°.
    QStringList values = valuesOf(eye) + valuesOf(residual);
    values.removeDuplicates();
    {
        const auto plain = probe::shownWindowWithCommands();
        plain->setAnyAxisMode(axes == AxisChoice::Any);
        applyRefractions(*plain, Refraction { 0, 0, 180 }, lens.value_or(Refraction { 0, 0, 180 }));
        const QStringList shownForTheLens = everyText(*plain);
        values.removeIf([&](const QString& v) { return !told({ v }, shownForTheLens).isEmpty(); });
    }
    QVERIFY(!values.isEmpty());

    QVERIFY2(told(values, texts).isEmpty(), qPrintable(told(values, texts)));
    // Nor does the record, shown or saved as text or as PDF.
    QVERIFY2(
        told(values, room.recordLines()).isEmpty(), qPrintable(told(values, room.recordLines())));
    QTemporaryDir saves;
    for (const char* name : { "record.txt", "record.pdf" }) {
        QVERIFY(room.saveRecord(saves.filePath(name)));
        QFile file(saves.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString saved = QString::fromUtf8(file.readAll());
        if (QString(name).endsWith(".pdf")) {
            QProcess tool;
            tool.start("pdftotext", { "-raw", saves.filePath(name), "-" });
            QVERIFY(tool.waitForFinished(30000));
            saved = QString::fromUtf8(tool.readAllStandardOutput());
        }
        QVERIFY(!saved.isEmpty());
        QVERIFY2(told(values, { saved }).isEmpty(), qPrintable(told(values, { saved })));
    }
    const QString figure = figureText(*m_window);
    QVERIFY2(told(values, { figure }).isEmpty(), qPrintable(told(values, { figure })));
    // Nor does the drawing: another hidden eye behind the same lens makes the same figure.
    {
        const auto other = probe::shownWindowWithCommands();
        PracticeRoom& otherRoom = roomOf(*other);
        otherRoom.setOptions(optionsFor(axes));
        otherRoom.setSeed(seed + 1);
        QVERIFY(otherRoom.start());
        if (lens)
            dialLens(*other, *lens);
        QVERIFY(other->state().drawn != residual);
        QCOMPARE(figureText(*other), figure);
    }
    // The patient's view: the chart and the pupil, no estimate.
    QVERIFY(view.view()->estimateLabel()->text().isEmpty());
    QCOMPARE(view.view()->accessibleDescription(),
        viewTexts::descriptionWithoutRefraction(vision::Target::LandoltChart, 5.0));

    // The same sweep once the round is given up finds the eye: it would find it had the mask let
    // anything through.
    QVERIFY(room.giveUp());
    texts = everyText(*m_window);
    QVERIFY(!told(valuesOf(eye), texts).isEmpty());
    QVERIFY(!told(valuesOf(eye), { figureText(*m_window) }).isEmpty());
    QVERIFY(!view.view()->estimateLabel()->text().isEmpty());
    QAccessible::setActive(false);
}

void TestPracticeRoom::aRoundLocksWhatWouldChangeOrRecordTheEye()
{
    Commands& commands = probe::commandsOf(*m_window);
    PracticeRoom& room = roomOf(*m_window);
    LectureRoom& lecture = *commands.lecture();
    QVERIFY(lecture.addCase("before", "", "lecture"));
    QVERIFY(lecture.shownCase());
    room.setOptions(optionsFor(AxisChoice::NinetyOrOneEighty));

    // Ctrl+Shift+R starts a round, wherever the focus is in the window.
    m_window->widget(layout::scrollBar("HScroll3"))->setFocus();
    QTest::keyClick(m_window->windowHandle(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(room.isRunning());
    QVERIFY(!lecture.shownCase());
    const QList<QAction*> locked { commands.anyAxis(), commands.cases()->menuAction(),
        lecture.openLecture(), lecture.addCurrentState(), lecture.saveLecture(), lecture.next(),
        lecture.previous(), room.startRound(), room.chooseOptions() };
    for (QAction* action : locked)
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    for (QAction* action : lecture.caseEntries())
        QVERIFY(!action->isEnabled());
    QTest::keyClick(m_window->windowHandle(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!m_window->isAnyAxisMode());
    QTest::keyClick(m_window->windowHandle(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(lecture.lecture()->cases.size(), std::size_t(1));
    QVERIFY(!room.start());
    QVERIFY(!room.setSeed(1));
    QVERIFY(!room.setOptions(optionsFor(AxisChoice::Any)));

    // The lens panel works as ever, its read-outs shown.
    QVERIFY(m_window->control(layout::panel("Frame2"))->isVisible());
    m_window->setValue(layout::scrollBar("HScroll3"), 16);
    QVERIFY(m_window->widget(layout::field("Text4"))->isVisible());
    QCOMPARE(m_window->widget(layout::field("Text4"))->text(), "Ｓ-1.00Ｄ");
    // Taken off and put on again with its button.
    m_window->widget(layout::button("Command3"))->click();
    QVERIFY(m_window->widget(layout::button("Command2"))->isVisible());

    room.doneAction()->trigger();
    QVERIFY(!room.isRunning());
    for (QAction* action : { commands.anyAxis(), commands.cases()->menuAction(),
             lecture.openLecture(), lecture.addCurrentState(), lecture.saveLecture(),
             room.startRound(), room.chooseOptions() })
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
    QVERIFY(!room.doneAction()->isEnabled());
    QVERIFY(!room.panel()->chartButton()->isEnabled());
}

void TestPracticeRoom::theLogFollowsTheWindowsLanguage()
{
    PracticeRoom& room = roomOf(*m_window);
    room.setSeed(7);
    QVERIFY(room.start());
    PracticePanel& panel = *room.panel();
    panel.chartButton()->click();
    panel.dialButton()->click();
    panel.halfButton()->click();
    // The cross-cylinder waits for the student's judgement; the fog is asked meanwhile.
    panel.powerFlipsButton()->click();
    QVERIFY(room.isJudging());
    panel.fogButton()->click();
    QStringList log = panel.log();
    QCOMPARE(log.size(), 4);
    QCOMPARE(log[0], QString("患者 1（シード 0000000000000007）"));
    // Asked through the lens panel as the round opens it, with no power.
    QVERIFY2(log[1].startsWith("S0.00 で　問：視力表"), qPrintable(log[1]));
    panel.judgementButton(0)->click();
    QVERIFY(!room.isJudging());
    log = panel.log();
    QCOMPARE(log.size(), 5);
    QVERIFY2(log[4].contains("±0.50 D（度数）") && log[4].endsWith("（あなたの見立て：1）"),
        qPrintable(log[4]));
    const practice::FlipAnswer flip
        = room.askFlips(practice::CrossCylinderCheck::Power, practice::CrossCylinder::Half).value();
    QVERIFY(panel.log().constLast().endsWith(
        QString::fromStdString(practice::flipAnswerText(flip, optics::Language::Japanese))));

    m_window->setLanguage(optics::Language::English);
    log = panel.log();
    QCOMPARE(log.size(), 6);
    QCOMPARE(log[0], QString("Patient 1 (seed 0000000000000007)"));
    QVERIFY2(log[1].startsWith("With S0.00 — Q: Which line of the chart"), qPrintable(log[1]));
    QVERIFY(log[4].endsWith(" (you judged: 1)"));
    QVERIFY(log[5].endsWith(
        QString::fromStdString(practice::flipAnswerText(flip, optics::Language::English))));
    QCOMPARE(panel.windowTitle(), "Practice");
    QCOMPARE(panel.logView()->accessibleName(), "Questions and answers");
    QVERIFY(panel.findChild<QLabel*>()->text().startsWith("Seed 0000000000000007, patient 1"));

    // Done: the verdict as a heading, then the eye, the lens, the residual and its blur, after
    // the questions.
    const practice::Verdict verdict = room.done().value();
    log = panel.log();
    QCOMPARE(log[6],
        "■ "
            + QString::fromStdString(
                practice::verdictHeadline(verdict, optics::Language::English)));
    QVERIFY(log.contains("Eye: "
        + QString::fromStdString(optics::refractionText(verdict.eye, optics::Language::English))));
    QVERIFY(log.contains("Blur strength: " + QString::number(verdict.blurStrength, 'f', 2) + " D"));
}

void TestPracticeRoom::giveUpShowsTheEyeWithoutAVerdict()
{
    PracticeRoom& room = roomOf(*m_window);
    room.setSeed(11);
    QVERIFY(!room.giveUp());
    QVERIFY(!room.askChart());
    QVERIFY(room.start());
    room.panel()->giveUpButton()->click();
    QVERIFY(!room.isRunning());
    const QStringList log = room.panel()->log();
    const Refraction eye = practice::PatientGenerator(11, {}).next();
    QVERIFY(log.contains("眼：" + QString::fromStdString(optics::refractionText(eye))));
    QVERIFY(log.constLast().startsWith("ボケの強さ："));
    QVERIFY(log.contains("■ あきらめました"));
    QVERIFY(!log.contains("■ 合格") && !log.contains("■ 不合格"));
    // The eye's read-outs say it again.
    QVERIFY(probe::readoutMismatch(*m_window).isEmpty());
    QVERIFY(m_window->control(layout::id("HScroll1"))->isVisible());
}

void TestPracticeRoom::theOptionsDialogOffersOnlyRangesInOrder()
{
    PracticeRoom& room = roomOf(*m_window);
    QString fault;
    whenModal(
        [&](QDialog* shown) {
            auto* dialog = qobject_cast<OptionsDialog*>(shown);
            if (!dialog) {
                fault = "not the options' dialog";
                return;
            }
            QPushButton* ok = dialog->buttons()->button(QDialogButtonBox::Ok);
            dialog->anyAxisButton()->click();
            dialog->rangeBox(0)->setValue(1.0);
            dialog->rangeBox(1)->setValue(-1.0);
            if (ok->isEnabled())
                fault = "OK offered for a sphere range out of order";
            dialog->rangeBox(1)->setValue(3.0);
            dialog->rangeBox(2)->setValue(-2.0);
            dialog->rangeBox(3)->setValue(-0.5);
            if (!ok->isEnabled())
                fault = "OK refused for ranges in order";
            ok->click();
        },
        &fault);
    room.chooseOptions()->trigger();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(room.options().axes, AxisChoice::Any);
    QCOMPARE(room.options().sphere, (practice::DioptreRange { 1.0, 3.0 }));
    QCOMPARE(room.options().cylinder, (practice::DioptreRange { -2.0, -0.5 }));
    QVERIFY(room.start());
    QVERIFY(m_window->isAnyAxisMode());
    const practice::Verdict verdict = room.giveUp().value();
    QVERIFY(verdict.eye.sphere >= 1.0 && verdict.eye.sphere <= 3.0);
    QVERIFY(verdict.eye.cylinder >= -2.0 && verdict.eye.cylinder <= -0.5);
}

void TestPracticeRoom::endEndsARound()
{
    PracticeRoom& room = roomOf(*m_window);
    QVERIFY(room.start());
    QVERIFY(room.panel()->isVisible());
    // In the program's event loop, which END ends; outside one, the end would still be pending
    // for the next loop to meet (a later test's dialog).
    QTimer::singleShot(
        0, m_window.get(), [this] { m_window->widget(layout::button("Command1"))->click(); });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stuck.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!m_window->isVisible());
    QVERIFY(!room.panel()->isVisible());
}

void TestPracticeRoom::closingThePanelGivesTheRoundUp()
{
    PracticeRoom& room = roomOf(*m_window);
    room.setSeed(11);
    QVERIFY(room.start());
    QVERIFY(QTest::qWaitForWindowExposed(room.panel()));
    QVERIFY(!room.startRound()->isEnabled());
    // As the window's frame closes it (Alt+F4): through the window system.
    QVERIFY(room.panel()->windowHandle()->close());
    QVERIFY(!room.panel()->isVisible());
    QVERIFY(!room.isRunning());
    QVERIFY(!m_window->isEyeHidden());
    QVERIFY(room.startRound()->isEnabled());
    const QStringList log = room.panel()->log();
    const Refraction eye = practice::PatientGenerator(11, {}).next();
    QVERIFY(log.contains("眼：" + QString::fromStdString(optics::refractionText(eye))));
    QVERIFY(!log.contains("合格") && !log.contains("不合格"));
    // The next round opens it again.
    QVERIFY(room.start());
    QVERIFY(room.panel()->isVisible());
    QVERIFY(room.isRunning());
}

void TestPracticeRoom::theViewReadsTheRowThePatientReads()
{
    // Over eyes and lenses of the grid's corners and middles and three pupils, the patient's
    // view names the row the practice patient reads.
    for (const double sphere : { -5.0, -2.25, -1.0, -0.25, 0.0, 0.5, 3.0 })
        for (const double cylinder : { 0.0, -0.75, -2.5 })
            for (const double pupil : { 2.0, 4.0, 8.0 }) {
                const Refraction eye { sphere, cylinder, 30 };
                const Refraction lens { 0, 0, 180 };
                const practice::ChartAnswer read = practice::Patient(eye).readChart(lens, pupil);
                const QString said = viewTexts::estimate(
                    vision::estimateAcuity(optics::anyAxisResidual(eye, lens), pupil));
                const QString row = read.readsALine
                    ? QString("推定視力 %1（").arg(read.decimal, 0, 'f', 1)
                    : QString("推定視力 0.1 未満（");
                QVERIFY2(said.startsWith(row), qPrintable(said + " against " + row));
            }
}

void TestPracticeRoom::eachQuestionIsRecordedWithItsLens()
{
    PracticeRoom& room = roomOf(*m_window);
    room.setOptions(optionsFor(AxisChoice::Any));
    room.setSeed(3);
    QVERIFY(room.start());
    // No lens: the lens panel closed.
    m_window->widget(layout::button("Command3"))->click();
    QVERIFY(room.askChart());
    ui::click(m_window->widget(layout::button("Command2")));
    dialLens(*m_window, { -1.75, -0.5, 180 });
    QVERIFY(room.askChart());
    dialLens(*m_window, { 0.25, -1.25, 35 });
    QVERIFY(room.askDial());
    const std::vector<practice::Exchange>& asked = room.record().back().exchanges;
    QCOMPARE(asked.size(), std::size_t(3));
    QCOMPARE(asked[0].lens, std::nullopt);
    QCOMPARE(asked[1].lens, std::optional(Refraction { -1.75, -0.5, 180 }));
    QCOMPARE(asked[2].lens, std::optional(Refraction { 0.25, -1.25, 35 }));
    const QStringList log = room.panel()->log();
    QVERIFY2(log[1].startsWith("レンズなしで　問：視力表"), qPrintable(log[1]));
    QVERIFY2(log[2].startsWith("S-1.75 C-0.50 ×180 で　問：視力表"), qPrintable(log[2]));
    QVERIFY2(log[3].startsWith("S+0.25 C-1.25 ×35 で　問：放射線乱視表"), qPrintable(log[3]));
    // The same question through the same lens twice is two lines, told apart from the others.
    QVERIFY(room.askDial());
    QCOMPARE(room.panel()->log()[4], log[3]);
    QVERIFY(log[2] != log[1]);
}

void TestPracticeRoom::theNextPatientComesUnderTheEarlierOnes()
{
    PracticeRoom& room = roomOf(*m_window);
    room.setSeed(0x5EED);
    QVERIFY(!room.nextPatient()->isEnabled());
    QVERIFY(room.start());
    QVERIFY(!room.nextPatient()->isEnabled());
    room.askChart();
    const practice::Verdict first = room.done().value();
    const QStringList before = room.panel()->log();
    QVERIFY(room.nextPatient()->isEnabled());
    QVERIFY(room.panel()->nextButton()->isEnabled());
    room.panel()->nextButton()->click();
    QVERIFY(room.isRunning());
    room.askFog();
    // Ctrl+Shift+R after the second: the third, under both.
    QVERIFY(room.giveUp());
    QTest::keyClick(m_window->windowHandle(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(room.isRunning());

    const QStringList log = room.panel()->log();
    QCOMPARE(log.mid(0, before.size()), before);
    QVERIFY(log.contains("患者 2（シード 0000000000005EED）"));
    QVERIFY(log.contains("患者 3（シード 0000000000005EED）"));
    QCOMPARE(room.record().size(), std::size_t(3));
    practice::PatientGenerator sequence(0x5EED, {});
    QCOMPARE(first.eye, sequence.next());
    QCOMPARE(room.record()[1].verdict->eye, sequence.next());
    QCOMPARE(room.record()[1].ending, practice::Ending::GaveUp);
    // The running patient's part holds its question and nothing of its eye.
    QCOMPARE(room.record()[2].verdict, std::nullopt);
    QCOMPARE(log.constLast(), QString("患者 3（シード 0000000000005EED）"));
}

void TestPracticeRoom::theRecordSaves_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<optics::Language>("language");
    QTest::newRow("text, Japanese") << "record.txt" << optics::Language::Japanese;
    QTest::newRow("text, English") << "record.txt" << optics::Language::English;
    QTest::newRow("PDF, Japanese") << "record.pdf" << optics::Language::Japanese;
    QTest::newRow("PDF, English") << "record.PDF" << optics::Language::English;
}

void TestPracticeRoom::theRecordSaves()
{
    QFETCH(QString, name);
    QFETCH(optics::Language, language);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    const bool pdf = name.endsWith(".pdf", Qt::CaseInsensitive);
    // What the file says, as text: its own for text, pdftotext's for a PDF, spaces left out
    // where pdftotext guesses them.
    const auto textOf = [&] {
        if (!pdf) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        }
        QProcess tool;
        tool.start("pdftotext", { "-raw", path, "-" });
        tool.waitForFinished(30000);
        return QString::fromUtf8(tool.readAllStandardOutput());
    };
    const auto compact = [](QString text) {
        return text.remove(
            QRegularExpression("\\s", QRegularExpression::UseUnicodePropertiesOption));
    };

    m_window->setLanguage(language);
    PracticeRoom& room = roomOf(*m_window);
    room.setSeed(0xA11CE);
    QVERIFY(room.start());
    room.askChart();
    room.askFlips(practice::CrossCylinderCheck::Axis, practice::CrossCylinder::Quarter);
    const practice::Verdict first = room.done().value();
    QVERIFY(room.start());
    room.askDial();
    practice::PatientGenerator sequence(0xA11CE, {});
    QCOMPARE(first.eye, sequence.next());
    const Refraction hidden = sequence.next();

    // While the second round runs: every line of the record, nothing of its eye.
    QVERIFY(room.saveRecord(path));
    QString saved = textOf();
    for (const QString& line : room.recordLines())
        QVERIFY2(compact(saved).contains(compact(line)), qPrintable(line));
    // The first patient's eye is told, once; the second's not at all.
    const QString eyeWord = language == optics::Language::English ? "Eye:" : "眼：";
    QCOMPARE(saved.count(eyeWord), 1);
    QVERIFY(!saved.contains(QString::fromStdString(optics::refractionText(hidden, language))));

    // Once ended, the record and its file tell it.
    room.giveUp();
    QVERIFY(room.saveRecord(path));
    saved = textOf();
    QVERIFY2(compact(saved).contains(
                 compact(QString::fromStdString(optics::refractionText(hidden, language)))),
        qPrintable(saved));
    QVERIFY(compact(saved).contains(
        compact(language == optics::Language::English ? "Patient 2 (seed 00000000000A11CE)"
                                                      : "患者 2（シード 00000000000A11CE）")));
    if (!pdf)
        QCOMPARE(saved, room.recordLines().join('\n') + '\n');
    if (pdf) {
        // Readable on paper: its words some ten points tall, not a screen's pixels shrunk to a
        // printer's dots.
        QProcess tool;
        tool.start("pdftotext", { "-bbox", path, "-" });
        QVERIFY(tool.waitForFinished(30000));
        const QRegularExpressionMatch word
            = QRegularExpression("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                                 "yMax=\"([0-9.]+)\"")
                  .match(QString::fromUtf8(tool.readAllStandardOutput()));
        QVERIFY(word.hasMatch());
        const double points = word.captured(2).toDouble() - word.captured(1).toDouble();
        QVERIFY2(points > 7 && points < 16, qPrintable(QString::number(points)));
    }
    // A name of another kind is refused, told and not written.
    QVERIFY(!room.saveRecord(folder.filePath("record.doc")));
    QVERIFY(!QFile::exists(folder.filePath("record.doc")));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
            QVERIFY(box->windowTitle() == "記録を保存" || box->windowTitle() == "Save record");
            box->close();
        }
}

void TestPracticeRoom::theSeedFieldGivesTheClassItsPatients()
{
    PracticeRoom& room = roomOf(*m_window);
    QString fault;
    whenModal(
        [&](QDialog* shown) {
            auto* dialog = qobject_cast<OptionsDialog*>(shown);
            if (!dialog) {
                fault = "not the options' dialog";
                return;
            }
            QPushButton* ok = dialog->buttons()->button(QDialogButtonBox::Ok);
            // A fresh seed offered, which reads.
            if (!practice::parseSeed(dialog->seedBox()->text().toStdString()))
                fault = "no seed offered: " + dialog->seedBox()->text();
            dialog->seedBox()->setText("5EEDXYZ");
            if (ok->isEnabled())
                fault = "OK offered for a seed that does not read";
            dialog->seedBox()->setText("5eed0018");
            if (!ok->isEnabled())
                fault = "OK refused for a seed";
            ok->click();
        },
        &fault);
    room.chooseOptions()->trigger();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The same patients as --practice 5EED0018 gives: the sequence of that seed.
    practice::PatientGenerator sequence(0x5EED0018, room.options());
    for (int patient = 0; patient < 3; ++patient) {
        QVERIFY(room.start());
        QCOMPARE(room.seed(), std::optional<std::uint64_t>(0x5EED0018));
        QCOMPARE(room.giveUp().value().eye, sequence.next());
    }
}

void TestPracticeRoom::theCrossCylinderIsPutToTheStudent()
{
    PracticeRoom& room = roomOf(*m_window);
    room.setOptions(optionsFor(AxisChoice::Any));
    room.setSeed(0xC0FFEE);
    QVERIFY(room.start());
    dialLens(*m_window, { -1, -0.75, 20 });
    PatientViewCommand& command = *probe::commandsOf(*m_window).patientView();
    QVERIFY(!command.isOpen());

    QVERIFY(room.presentFlips(practice::CrossCylinderCheck::Axis, practice::CrossCylinder::Half));
    // The view opened for it, the flips side by side; the panel says where their minus axes lie.
    QVERIFY(command.isOpen());
    PatientView& view = *command.view();
    QVERIFY(view.isShowingFlips());
    // The flips and the answers stand in the questions' place.
    PracticePanel& panel = *room.panel();
    QVERIFY(panel.judgementButton(0)->isEnabled());
    QVERIFY(panel.judgementButton(0)->isVisibleTo(&panel));
    QVERIFY(!panel.chartButton()->isVisibleTo(&panel));
    QVERIFY2(room.panel()->flipsLabel()->text().contains("1：マイナス軸 65゜　2：マイナス軸 155゜"),
        qPrintable(room.panel()->flipsLabel()->text()));
    // Each picture is the target through the lens and that flip: the residual less the flip.
    const QImage& pair = view.picture();
    const int half = pair.width() / 2;
    PatientPicture reference(vision::Target::LandoltChart, half);
    const Refraction residual = m_window->state().drawn;
    for (int flip = 0; flip < 2; ++flip) {
        const int axis = flip == 0 ? 65 : 155;
        const Refraction jackson { 0.5, -1.0, axis };
        QCOMPARE(view.flipPictures()[std::size_t(flip)],
            reference.seenThrough(
                optics::anyAxisResidual(residual, jackson), view.settings().pupilMm));
    }
    QVERIFY(view.flipPictures()[0] != view.flipPictures()[1]);
    // No number of the hidden eye in what the view says meanwhile.
    QVERIFY(view.estimateLabel()->text().isEmpty());

    // The student judges, then the patient answers; the view shows the chart again.
    const std::optional<practice::FlipAnswer> answer = room.judgeFlips(practice::FlipAnswer::Two);
    QVERIFY(answer);
    QVERIFY(!view.isShowingFlips());
    QVERIFY(panel.flipsLabel()->text().isEmpty());
    QVERIFY(!panel.judgementButton(0)->isVisibleTo(&panel));
    QVERIFY(panel.chartButton()->isVisibleTo(&panel));
    const practice::Exchange& last = room.record().back().exchanges.back();
    QCOMPARE(last.question, practice::Question::AxisFlips);
    QCOMPARE(last.judged, std::optional(practice::FlipAnswer::Two));
    QCOMPARE(std::get<practice::FlipAnswer>(last.answer), *answer);
    QVERIFY(!room.judgeFlips(practice::FlipAnswer::One)); // nothing put to the student
}

void TestPracticeRoom::questionsAndJudgementsHaveKeys_data()
{
    QTest::addColumn<QString>("from"); // the window with the focus
    QTest::newRow("the main window") << "main";
    QTest::newRow("the panel") << "panel";
}

void TestPracticeRoom::questionsAndJudgementsHaveKeys()
{
    QFETCH(QString, from);
    PracticeRoom& room = roomOf(*m_window);
    room.setSeed(0xBEEF);
    QVERIFY(room.start());
    QWidget* window = from == "main" ? static_cast<QWidget*>(m_window.get()) : room.panel();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    };
    // Alt+1 ... Alt+5: the chart, the dial, the power, the axis and the fog, shown on the buttons.
    const std::array questions { practice::Question::Chart, practice::Question::Dial,
        practice::Question::PowerFlips, practice::Question::AxisFlips, practice::Question::Fog };
    const std::array keys { Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5 };
    const std::array judgements { Qt::Key_1, Qt::Key_2, Qt::Key_Equal };
    const std::array judged { practice::FlipAnswer::One, practice::FlipAnswer::Two,
        practice::FlipAnswer::Same };
    std::size_t judgement = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::size_t before = room.record().back().exchanges.size();
        press(keys[i], Qt::AltModifier);
        if (room.isJudging()) {
            // The flips wait for the student's 1, 2 or =.
            QCOMPARE(room.record().back().exchanges.size(), before);
            press(judgements[judgement]);
            QVERIFY(!room.isJudging());
            QCOMPARE(
                room.record().back().exchanges.back().judged, std::optional(judged[judgement]));
            ++judgement;
        }
        QCOMPARE(room.record().back().exchanges.size(), before + 1);
        QCOMPARE(room.record().back().exchanges.back().question, questions[i]);
    }
    QCOMPARE(judgement, std::size_t(2));
    // The keys show on the buttons.
    QVERIFY2(room.panel()->chartButton()->text().contains("Alt+1"),
        qPrintable(room.panel()->chartButton()->text()));
    QVERIFY(room.panel()->fogButton()->text().contains("Alt+5"));
    QVERIFY(room.panel()->judgementButton(2)->text().contains("="));
    // Without flips put to the student, 1 is a key like any other.
    const std::size_t asked = room.record().back().exchanges.size();
    press(Qt::Key_1);
    QCOMPARE(room.record().back().exchanges.size(), asked);
}

QTEST_MAIN(TestPracticeRoom)
#include "tst_practice_room.moc"
