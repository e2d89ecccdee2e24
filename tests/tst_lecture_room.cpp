// Lecture files in the window: a case applied through the controls with its name in the title
// bar and its note where a class reads it, stepping through a lecture, the state shown added as
// a case and saved, every state the controls reach saved and opened again, the dialogs, and every
// bad file and failed save told in both languages while nothing changes.
#include "case_dialog.h"
#include "classic_cases.h"
#include "commands.h"
#include "dialing.h"
#include "file_places.h"
#include "lecture_file.h"
#include "lecture_room.h"
#include "main_window.h"
#include "modal_step.h"
#include "record_probe.h"
#include "ui_driver.h"
#include "user_record.h"
#include "window_probe.h"
#include "window_snapshot.h"

#include <QAccessible>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using filePlaces::WithoutPrivileges;

namespace {

// Three cases as a teacher writes them: a name with an ampersand and a note with a tag that is
// text, a lens that corrects too little, and a crossed pair at axis 90.
const QByteArray kLecture = R"({"format": "orvalin-lecture", "version": 1, "title": "Refraction",
 "cases": [
  {"name": "Myopia & its correction", "note": "The focus lies in front of the retina.\n<b>far point</b> 50 cm",
   "eye": {"sphere": -2.0, "cylinder": 0.0, "axis": 180}},
  {"name": "単性近視の低矯正", "note": "−1.50 Dでは0.50 Dの近視が残る。",
   "eye": {"sphere": -2.0, "cylinder": 0.0, "axis": 180},
   "lens": {"sphere": -1.5, "cylinder": 0.0, "axis": 180}},
  {"name": "Against the rule",
   "eye": {"sphere": 0.25, "cylinder": -1.5, "axis": 90},
   "lens": {"sphere": 0.0, "cylinder": -1.0, "axis": 90}},
  {"name": "Oblique", "note": "Axis 30, the lens at 45.",
   "eye": {"sphere": -1.0, "cylinder": -1.5, "axis": 30},
   "lens": {"sphere": -1.0, "cylinder": -1.0, "axis": 45}},
  {"name": "With the rule, in the any-axis mode",
   "eye": {"sphere": 0.0, "cylinder": -2.0, "axis": 180}, "anyAxis": true}
 ]}
)";

// The cases of kLecture: eye, lens and whether the case is shown in the any-axis mode.
struct Dialled {
    optics::Refraction eye;
    std::optional<optics::Refraction> lens;
    bool anyAxis;
};
const std::array<Dialled, 5> kCases { {
    { { -2, 0, 180 }, std::nullopt, false },
    { { -2, 0, 180 }, optics::Refraction { -1.5, 0, 180 }, false },
    { { 0.25, -1.5, 90 }, optics::Refraction { 0, -1, 90 }, false },
    { { -1, -1.5, 30 }, optics::Refraction { -1, -1, 45 }, true },
    { { 0, -2, 180 }, std::nullopt, true },
} };

// Line 1 and 2 of a lecture of one case called Myopia, which the row's text completes from
// line 3 on.
QByteArray oneCase(const QByteArray& rest)
{
    return "{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"T\",\n"
           " \"cases\": [{\"name\": \"Myopia\",\n"
        + rest + "}]}\n";
}

// Line 3 of oneCase: the eye, sphere first.
QByteArray eye(const QByteArray& sphere, const QByteArray& cylinder, const QByteArray& axis)
{
    // The value starts are fixed by the prefix lengths. The sphere starts at column 21 of the
    // line. With a four-character sphere and cylinder, as "-2.0" and "-1.0", the axis starts at
    // column 53 and the closing brace stands at column 56.
    return "  \"eye\": {\"sphere\": " + sphere + ", \"cylinder\": " + cylinder
        + ", \"axis\": " + axis + "}";
}

// Every test builds its windows here, so each window carries the lecture room and menus that
// roomOf and probe::commandsOf reach through its Commands.
std::unique_ptr<MainWindow> windowWithCommands()
{
    auto window = std::make_unique<MainWindow>();
    new Commands(*window); // the window owns them, as main() builds them
    return window;
}

// This dereferences lecture() without a check, so it needs a window built by windowWithCommands.
// The room belongs to the window and lives as long as it does.
LectureRoom& roomOf(const MainWindow& window) { return *probe::commandsOf(window).lecture(); }

// The path is returned so a caller can write a file and keep its name in one expression. A failed
// open or a short write ends the whole run through qFatal, not just the current test.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// An empty array comes back alike for a missing, an unreadable or an empty file. Callers compare
// against kLecture or call contains(), and both then fail instead of crashing.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lecture message shown over window, if any.
QMessageBox* messageOf(const MainWindow& window)
{
    // Only a visible box counts, so a box that was closed but is still among the window's children
    // is passed over. The first visible one found is returned.
    for (QMessageBox* box : window.findChildren<QMessageBox*>())
        if (box->isVisible())
            return box;
    // Null lets a test assert that no message came, as after a save that succeeded.
    return nullptr;
}

// What a user sets, as slider positions and an axis, in one panel.
struct Positions {
    // This is a slider position, not dioptres. As the saved file in theStateShownBecomesACase
    // shows, position 12 stands for sphere -2.0, 13 for -1.75 and 14 for -1.5: one step is 0.25.
    int sphere;
    // This uses the same steps as the sphere. In theStateShownBecomesACase, position 16 is saved
    // as cylinder -1.0, and position 20 leaves a lens of no power.
    int cylinder;
    // The axis is in degrees. In the option mode it is 90 or 180. In the any-axis mode it is the
    // bar's value, 1 to 180.
    int axis;
};

// One panel's controls: sphere, cylinder, the two axis options and the any-axis mode's axis bar.
const char* const kEyeControls[] = { "HScroll1", "HScroll2", "Option1", "Option2", "HScroll5" };
// The order is the same as kEyeControls, so an index means the same role in either panel. That
// lets setPanel and panelOf take either array.
const char* const kLensControls[] = { "HScroll3", "HScroll4", "Option3", "Option4", "HScroll6" };

// The result is null where the name is missing or is not a scroll bar. The callers below
// dereference it at once.
QScrollBar* barNamed(const MainWindow& window, const char* name)
{
    return qobject_cast<QScrollBar*>(probe::controlNamed(window, name));
}

QRadioButton* optionNamed(const MainWindow& window, const char* name)
{
    return qobject_cast<QRadioButton*>(probe::controlNamed(window, name));
}

// Sets one panel's controls as the user's hand does: each one's own handler runs. The axis on
// the control that shows it in the window's mode.
void setPanel(MainWindow& window, const char* const (&controls)[5], const Positions& at)
{
    // Sphere first, then cylinder, then the axis. The mode is read from the window at the moment
    // of the call, so a caller must set the mode before setting a panel.
    barNamed(window, controls[0])->setValue(at.sphere);
    barNamed(window, controls[1])->setValue(at.cylinder);
    // In the option mode, any axis other than 90 goes to the second option. An axis of 37 would
    // therefore stand as 180, which is why the option-mode grids use only 90 and 180.
    if (window.isAnyAxisMode())
        barNamed(window, controls[4])->setValue(at.axis);
    else
        optionNamed(window, at.axis == 90 ? controls[2] : controls[3])->setChecked(true);
}

// The positions one panel's controls stand at, read from the widgets.
Positions panelOf(const MainWindow& window, const char* const (&controls)[5])
{
    // This is the inverse of setPanel. In the option mode the axis is 90 when the first option is
    // checked and 180 otherwise, so a panel with neither option checked reads as 180.
    return { barNamed(window, controls[0])->value(), barNamed(window, controls[1])->value(),
        window.isAnyAxisMode()                              ? barNamed(window, controls[4])->value()
            : optionNamed(window, controls[2])->isChecked() ? 90
                                                            : 180 };
}

// Command2 opens this panel (Frame2) and Command3 closes it, in the tests below. isHidden is used,
// not isVisible, so the answer is right even while the window itself has never been shown.
bool lensPanelOpen(const MainWindow& window)
{
    return !window.control(layout::panel("Frame2"))->isHidden();
}

} // namespace

// QtTest calls init before each slot and cleanup after it, so every test gets a fresh window with
// an empty room. The temporary directory and the kLecture file written in initTestCase are shared
// by all tests.
class TestLectureRoom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aCaseIsDialledAsAHandDialsIt_data();
    void aCaseIsDialledAsAHandDialsIt();
    void everyEntryShowsItsShortcut_data();
    void everyEntryShowsItsShortcut();
    void titleAndNoteShowTheCase();
    void stepsThroughTheLecture();
    void shortcutsWorkFromEveryControl_data();
    void shortcutsWorkFromEveryControl();
    void aClassicCaseLeavesTheLectureCase();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void theStateShownBecomesACase();
    void fieldsOfANewerMinorVersionAreKept();
    void everyStateTheControlsReachComesBack_data();
    void everyStateTheControlsReachComesBack();
    void aFailedSaveKeepsTheOldFile_data();
    void aFailedSaveKeepsTheOldFile();
    void aSaveOnAFullDiskKeepsTheFile_data();
    void aSaveOnAFullDiskKeepsTheFile();
    void addingThroughTheDialog();
    void savingThroughTheDialogAddsTheSuffix();
    void openingAskesBeforeUnsavedCasesGo();
    void unsavedCasesAreAskedForBeforeTheProgramEnds_data();
    void unsavedCasesAreAskedForBeforeTheProgramEnds();
    void endWithoutUnsavedCasesAsksNothing();
    void saveAsWritesWhereTheUserChooses();
    void aFailedSaveOffersToSaveElsewhere();
    void aFileChangedOnTheDiskIsNotOverwrittenUnasked_data();
    void aFileChangedOnTheDiskIsNotOverwrittenUnasked();

private:
    // Each test file is placed directly in the one temporary directory, or in a folder under it
    // that the test makes first.
    QString inDir(const QString& name) const { return m_dir.filePath(name); }

    // Every file the tests make is placed under this directory. QTemporaryDir removes it with its
    // contents when the test object is destroyed.
    QTemporaryDir m_dir;
    // This is kLecture's file, written once for the whole run. Tests open it but save only to
    // other files, so each test finds it as kLecture reads.
    QString m_lecturePath;
    // It is held by pointer so cleanup can close the messages first and then destroy the window
    // before the next test builds another.
    std::unique_ptr<MainWindow> m_window;
};

void TestLectureRoom::initTestCase()
{
    // Everything below writes into this directory, so the run stops here if it could not be made.
    QVERIFY(m_dir.isValid());
    // Reachable by the unprivileged user, who must meet only the file that refuses.
    QFile::setPermissions(m_dir.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
            | QFile::ReadGroup | QFile::ExeGroup);
    // The dialogs open in the user's documents: a fresh home here, and Qt's own dialogs, which a
    // test can drive.
    qputenv("HOME", m_dir.path().toLocal8Bit());
    // With these unset, the documents folder is found from HOME alone, as Documents under it.
    // savingThroughTheDialogAddsTheSuffix expects the file dialog to open there.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    // The folder must exist for the save dialog to offer it, and for saveAs and the rescue tests
    // to write into it.
    QVERIFY(QDir(m_dir.path()).mkpath("Documents"));
    // With native dialogs off, whenModal receives a QFileDialog whose fileNameEdit and buttonBox
    // children the tests can fill in and press.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // This is written after the permissions above are set, so the unprivileged user in the
    // bad-file and failed-save rows can still reach the folder around it.
    m_lecturePath = writeFile(inDir("refraction.orvalin"), kLecture);
}

// Each test gets a new window, so no open lecture, mode, language or unsaved case carries over
// from the test before.
void TestLectureRoom::init() { m_window = windowWithCommands(); }

void TestLectureRoom::cleanup()
{
    // A bad-file test leaves its non-modal message open. Any such messages are closed before the
    // window goes.
    for (QMessageBox* box : m_window->findChildren<QMessageBox*>())
        box->close();
    // The language is the whole program's: the next test starts in Japanese, as the program does.
    m_window->setLanguage(optics::Language::Japanese);
    // The window is destroyed here, together with its Commands, room and any message boxes left
    // among its children.
    m_window.reset();
}

void TestLectureRoom::aCaseIsDialledAsAHandDialsIt_data()
{
    // What the window shows before: "fresh", "lens", or an oblique lens in the "any-axis" mode.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("index"); // of the case in kLecture

    // There are three starting states times five cases, giving fifteen rows. Every case is also
    // applied over a window whose lens or mode differs from the case.
    for (const char* before : { "fresh", "lens", "any-axis" })
        for (int index = 0; index < int(kCases.size()); ++index)
            QTest::addRow("case %d after a %s window", index + 1, before) << before << index;
}

// The same end state is reached two ways on one window. The record holds a hand's
// control-by-control steps, and the room opens the file and applies the case. The probe then
// compares the window against that record.
void TestLectureRoom::aCaseIsDialledAsAHandDialsIt()
{
    QFETCH(QString, before);
    QFETCH(int, index);

    // The hand: the record of a user who dials the case from the same state, control by
    // control. It knows nothing of lecture files.
    UserRecord record;
    // In the "lens" start, eye sphere position 30 stands for +2.5 at 0.25 a step. Command2 opens
    // the lens panel, and lens cylinder position 12 stands for -2.0. Option3 is the lens's first
    // axis option, which panelOf reads as 90.
    if (before == "lens") {
        m_window->setValue(layout::scrollBar("HScroll1"), 30);
        m_window->widget(layout::button("Command2"))->click();
        m_window->setValue(layout::scrollBar("HScroll4"), 12);
        m_window->setValue(layout::option("Option3"), true);
        // The record notes each step the window took just above, in the same order, so both start
        // from one state.
        record.dropAt("HScroll1", 30);
        record.openLensPanel();
        record.dropAt("HScroll4", 12);
        record.choose("Option3");
    }
    // In the "any-axis" start, the lens axis is set to 125 on its bar. That is an oblique lens the
    // two options cannot show, so an option-mode case must move it back.
    if (before == "any-axis") {
        m_window->setAnyAxisMode(true);
        m_window->widget(layout::button("Command2"))->click();
        m_window->setValue(layout::scrollBar("HScroll4"), 16);
        m_window->setValue(layout::scrollBar("HScroll6"), 125);
        record.toggleAnyAxis();
        record.openLensPanel();
        record.dropAt("HScroll4", 16);
        record.dropAt("HScroll6", 125);
    }
    // The hand turns the mode on or off as each case is shown, then dials it: the lecture's
    // first case as the lecture opens, then the case chosen.
    for (const Dialled& c : { kCases[0], kCases[std::size_t(index)] }) {
        // The mode is toggled only when it differs from the case's, just as the room is expected
        // to leave it alone otherwise.
        if (record.anyAxis() != c.anyAxis)
            record.toggleAnyAxis();
        record.applyCase(c.eye, c.lens);
    }

    LectureRoom& room = roomOf(*m_window);
    QVERIFY(room.open(m_lecturePath));
    QVERIFY(room.applyCase(std::size_t(index)));
    // The case's anyAxis value must decide the mode whatever mode the window started in.
    QCOMPARE(m_window->isAnyAxisMode(), kCases[std::size_t(index)].anyAxis);
    // The probe returns an empty string when the window matches the record, and otherwise a
    // description that becomes the failure message.
    const QString fault = probe::recordMismatch(*m_window, record);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Each row gives an entry's Japanese text, its English text and its key sequence in portable form.
void TestLectureRoom::everyEntryShowsItsShortcut_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("shortcut"); // portable text

    // The second argument on each row is the key that everyEntryShowsItsShortcut uses to look up
    // the room's action.
    QTest::newRow("open") << "open"
                          << "講義を開く…"
                          << "Open lecture…"
                          << "Ctrl+O";
    QTest::newRow("add") << "add"
                         << "現在の状態を症例として追加…"
                         << "Add the current state as a case…"
                         << "Ctrl+D";
    QTest::newRow("save") << "save"
                          << "講義を保存"
                          << "Save lecture"
                          << "Ctrl+Shift+S";
    QTest::newRow("save as") << "save as"
                             << "講義を名前を付けて保存…"
                             << "Save lecture as…"
                             << "Ctrl+Alt+Shift+S";
    QTest::newRow("next") << "next"
                          << "次の症例"
                          << "Next case"
                          << "Ctrl+PgDown";
    QTest::newRow("previous") << "previous"
                              << "前の症例"
                              << "Previous case"
                              << "Ctrl+PgUp";
}

// The action must sit in the submenu and on the window, carry the listed shortcut, and change its
// text with the language both ways.
void TestLectureRoom::everyEntryShowsItsShortcut()
{
    QFETCH(QString, entry);
    QFETCH(QString, japanese);
    QFETCH(QString, english);
    QFETCH(QString, shortcut);
    const LectureRoom& room = roomOf(*m_window);
    // value() gives null for a key missing from the table. The contains checks below then reject
    // it, not the shortcut check.
    QAction* action = QHash<QString, QAction*> {
        { "open", room.openLecture() }, { "add", room.addCurrentState() },
        { "save", room.saveLecture() }, { "save as", room.saveLectureAs() },
        { "next", room.next() }, { "previous", room.previous() }
    }.value(entry);
    // Being in the submenu shows the entry to the user. Being among the window's own actions keeps
    // its shortcut working while the menu is closed.
    QVERIFY(room.menu()->actions().contains(action));
    QVERIFY(m_window->actions().contains(action));
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    // A window-wide context lets the key work with the focus on any child control, which
    // shortcutsWorkFromEveryControl checks for five controls.
    QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    // The shortcut must be shown beside the entry even where the menu is opened as a context menu.
    QVERIFY(action->isShortcutVisibleInContextMenu());
    QCOMPARE(action->text(), japanese);
    // The language is switched back as well as forth, so a retranslation that happened only once
    // would be caught.
    m_window->setLanguage(optics::Language::English);
    QCOMPARE(action->text(), english);
    m_window->setLanguage(optics::Language::Japanese);
    QCOMPARE(action->text(), japanese);
    // The submenu stands beside the classic cases.
    const QList<QAction*> top = probe::commandsOf(*m_window).menu()->actions();
    // The lecture submenu must come directly after the classic cases' submenu in the commands
    // menu.
    QCOMPARE(top.indexOf(room.menu()->menuAction()),
        top.indexOf(probe::commandsOf(*m_window).cases()->menuAction()) + 1);
}

void TestLectureRoom::titleAndNoteShowTheCase()
{
    LectureRoom& room = roomOf(*m_window);
    // With no case shown, the title has no suffix. Opening a lecture adds " — " and the case's
    // name.
    QCOMPARE(m_window->windowTitle(), QString("Form1"));
    QVERIFY(room.open(m_lecturePath));

    // The first case at once, its name as written, its note as text, not as markup.
    QCOMPARE(room.shownCase(), std::optional<std::size_t>(0));
    // The name appears exactly as the file writes it, ampersand included.
    QCOMPARE(m_window->windowTitle(), QString("Form1 — Myopia & its correction"));
    const QString note = "The focus lies in front of the retina.\n<b>far point</b> 50 cm";
    QCOMPARE(m_window->accessibleDescription(), note);
    QTextDocument shown;
    // The tooltip is HTML. Rendering it through a QTextDocument shows whether the note's "<b>"
    // survived as literal text, since markup would have vanished from the plain text.
    shown.setHtml(m_window->toolTip());
    // The table the note stands in, for its width, adds a line before and after it.
    QCOMPARE(shown.toPlainText(), "\n" + note + "\n");
    // Screen readers get the note through the window's accessible description, unchanged.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_window.get());
    QCOMPARE(face->text(QAccessible::Description), note);

    // The menu shows the names as written: an ampersand is no accelerator.
    const QList<QAction*> entries = room.caseEntries();
    QCOMPARE(entries.size(), 5);
    // A QAction shows a doubled ampersand as one literal ampersand. A single one would underline
    // the next letter as an accelerator.
    QCOMPARE(entries[0]->text(), QString("Myopia && its correction"));
    QCOMPARE(entries[1]->text(), QString("単性近視の低矯正"));
    QVERIFY(entries[0]->isChecked());
    // The menu is shown so its accessible children exist. Assistive tools must read the name with
    // one ampersand.
    room.menu()->popup(m_window->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(room.menu()->isVisible());
    QAccessibleInterface* menuFace = QAccessible::queryAccessibleInterface(room.menu());
    // The accessible child is found by the entry's position among the menu's actions, so
    // separators or other entries before it are counted.
    const int first = int(room.menu()->actions().indexOf(entries[0]));
    QCOMPARE(menuFace->child(first)->text(QAccessible::Name), QString("Myopia & its correction"));
    room.menu()->hide();

    // A case without a note leaves no tooltip, and the window's words follow its language
    // while the case's stay as written.
    QVERIFY(room.applyCase(2));
    QCOMPARE(m_window->windowTitle(), QString("Form1 — Against the rule"));
    QCOMPARE(m_window->toolTip(), QString());
    QCOMPARE(m_window->accessibleDescription(), QString());
    // In English, the window's own words change, and the case's name in the title and in
    // entries[1] stays as written.
    m_window->setLanguage(optics::Language::English);
    QCOMPARE(m_window->windowTitle(), QString("Form1 — Against the rule"));
    QCOMPARE(room.menu()->title(), QString("Lecture"));
    QCOMPARE(room.next()->text(), QString("Next case"));
    QCOMPARE(entries[1]->text(), QString("単性近視の低矯正"));
    m_window->setLanguage(optics::Language::Japanese);
    QCOMPARE(room.menu()->title(), QString("講義"));
}

void TestLectureRoom::stepsThroughTheLecture()
{
    // This checks the enabling of every entry before and after opening, then walks forward and
    // back through all five cases.
    LectureRoom& room = roomOf(*m_window);
    // Nothing to step through before a lecture is open.
    QVERIFY(room.caseEntries().isEmpty());
    QVERIFY(!room.next()->isEnabled());
    QVERIFY(!room.previous()->isEnabled());
    QVERIFY(!room.saveLecture()->isEnabled());
    QVERIFY(!room.saveLectureAs()->isEnabled());
    QVERIFY(room.openLecture()->isEnabled());
    QVERIFY(room.addCurrentState()->isEnabled());

    QVERIFY(room.open(m_lecturePath));
    const QList<QAction*> entries = room.caseEntries();
    const QStringList titles { "Form1 — Myopia & its correction", "Form1 — 単性近視の低矯正",
        "Form1 — Against the rule", "Form1 — Oblique",
        "Form1 — With the rule, in the any-axis mode" };
    QCOMPARE(entries.size(), 5);
    // Save is enabled even though nothing has changed since opening.
    QVERIFY(room.saveLecture()->isEnabled());
    QVERIFY(room.saveLectureAs()->isEnabled());
    QVERIFY(!room.previous()->isEnabled());
    // The loop starts at 1 because opening already shows case 0. Four steps reach the fifth case,
    // index 4, and each step unchecks the entry before.
    for (int i = 1; i < 5; ++i) {
        QVERIFY(room.next()->isEnabled());
        room.next()->trigger();
        QCOMPARE(room.shownCase(), std::optional<std::size_t>(i));
        QCOMPARE(m_window->windowTitle(), titles[i]);
        QVERIFY(entries[i]->isChecked());
        QVERIFY(!entries[i - 1]->isChecked());
    }
    // The last case ends the lecture: no next, the case stays.
    QVERIFY(!room.next()->isEnabled());
    // nextCase returns false at the end rather than wrapping round to the first case.
    QVERIFY(!room.nextCase());
    QCOMPARE(room.shownCase(), std::optional<std::size_t>(4));
    // What the last case shows; which of a panel's hidden axis options is chosen in the
    // any-axis mode depends on the way there, as it does for a hand.
    const auto shown = [&] {
        // The booleans become 0 or 1 in the list, so mode, eye positions and lens panel compare as
        // one value.
        return QList<int> { m_window->isAnyAxisMode(), panelOf(*m_window, kEyeControls).sphere,
            panelOf(*m_window, kEyeControls).cylinder, panelOf(*m_window, kEyeControls).axis,
            lensPanelOpen(*m_window) };
    };
    // This is the last case as reached step by step from case 0. It is compared below with the
    // same case reached in one jump from case 0.
    const QList<int> last = shown();
    const optics::Refraction drawn = m_window->state().drawn;
    // Stepping back from 4 must pass 3, 2, 1 and 0 in order, with each title following.
    for (int i = 3; i >= 0; --i) {
        QVERIFY(room.previous()->isEnabled());
        room.previous()->trigger();
        QCOMPARE(room.shownCase(), std::optional<std::size_t>(i));
        QCOMPARE(m_window->windowTitle(), titles[i]);
    }
    QVERIFY(!room.previous()->isEnabled());
    QVERIFY(!room.previousCase());

    // An entry of the submenu applies its case, as the steps do.
    entries[4]->trigger();
    QCOMPARE(room.shownCase(), std::optional<std::size_t>(4));
    QCOMPARE(shown(), last);
    QCOMPARE(m_window->state().drawn, drawn);
}

void TestLectureRoom::shortcutsWorkFromEveryControl_data()
{
    QTest::addColumn<QString>("control"); // with the focus
    // The focus is put on a scroll bar, a text field, an option and two buttons in turn, as each
    // could take keys for itself.
    for (const char* control : { "HScroll1", "Text1", "Option2", "Command2", "Command4" })
        QTest::newRow(control) << control;
}

void TestLectureRoom::shortcutsWorkFromEveryControl()
{
    QFETCH(QString, control);
    // Key events go to the window's handle, which needs the window shown and active.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    LectureRoom& room = roomOf(*m_window);
    QVERIFY(room.open(m_lecturePath));
    QWidget* target = probe::controlNamed(*m_window, control);
    target->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);

    // Sent to the window handle, the key reaches whichever control holds the focus, as a real key
    // press would. The shortcut must still step the case.
    QTest::keyClick(m_window->windowHandle(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(room.shownCase(), std::optional<std::size_t>(1));
    QTest::keyClick(m_window->windowHandle(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(room.shownCase(), std::optional<std::size_t>(2));
    QTest::keyClick(m_window->windowHandle(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(room.shownCase(), std::optional<std::size_t>(1));
    // The keys changed no control but through the cases: the second case's sliders.
    QCOMPARE(m_window->widget(layout::scrollBar("HScroll1"))->value(), 12);
    QCOMPARE(m_window->widget(layout::scrollBar("HScroll3"))->value(), 14);

    // Ctrl+D asks for the new case's name; Escape leaves everything as it was.
    QString fault;
    // whenModal must be installed before the key is sent, because the dialog's own event loop
    // blocks until it is answered.
    whenModal([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }, &fault);
    QTest::keyClick(m_window->windowHandle(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Escape must leave the five cases as they are and must not mark the lecture as modified.
    QCOMPARE(room.lecture()->cases.size(), std::size_t(5));
    QVERIFY(!room.isModified());
}

void TestLectureRoom::aClassicCaseLeavesTheLectureCase()
{
    LectureRoom& room = roomOf(*m_window);
    QVERIFY(room.open(m_lecturePath));
    QVERIFY(room.nextCase());
    // The last entry of the classic cases' submenu is applied over lecture case 1.
    ui::menuEntries(probe::commandsOf(*m_window).cases()).constLast()->trigger();
    QCOMPARE(m_window->windowTitle(), QString("Form1"));
    QCOMPARE(m_window->toolTip(), QString());
    QCOMPARE(m_window->accessibleDescription(), QString());
    // A classic case clears the lecture's title suffix, tooltip, description and checked entry
    // together.
    QCOMPARE(room.shownCase(), std::nullopt);
    for (QAction* entry : room.caseEntries())
        QVERIFY(!entry->isChecked());
    // The lecture stays open, and the next step goes on from the case left.
    QVERIFY(room.nextCase());
    QCOMPARE(room.shownCase(), std::optional<std::size_t>(2));
    QCOMPARE(m_window->windowTitle(), QString("Form1 — Against the rule"));
}

void TestLectureRoom::badFilesChangeNothing_data()
{
    QTest::addColumn<QString>("kind"); // "bytes", or what stands at the name instead
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("japanese"); // the reason, as the message's second line says it
    QTest::addColumn<QString>("english");

    // These rows put bytes in a file at the path.
    const auto content = [](const char* name, const QByteArray& bytes, const QString& japanese,
                             const QString& english) {
        QTest::newRow(name) << "bytes" << bytes << japanese << english;
    };
    // These rows put something other than a readable file at the path, so their bytes stay empty.
    // The kind tells badFilesChangeNothing what to make.
    const auto place
        = [](const char* name, const char* kind, const QString& japanese, const QString& english) {
              QTest::newRow(name) << kind << QByteArray() << japanese << english;
          };
    // This is a valid eye line. The content rows break one thing around it so that only one error
    // is reported.
    const QByteArray good = eye("-2.0", "-1.0", "180");

    place("no such file", "nothing", "ファイルがありません。", "the file does not exist");
    // Its folder replaced by a file of the folder's name.
    place("a file where its folder was", "file as folder",
        "途中の {folder}/sub はフォルダではありません。",
        "{folder}/sub on its way is not a folder");
    place("a folder", "folder", "フォルダです。講義ファイルを選んでください。",
        "it is a folder, not a lecture file");
    place("a named pipe", "pipe", "名前付きパイプで、普通のファイルではありません。",
        "it is a named pipe, not a regular file");
    place("a link to a device", "device", "デバイスで、普通のファイルではありません。",
        "it is a device, not a regular file");
    place("a file that may not be read", "unreadable", "ファイルを読む権限がありません。",
        "the file may not be read (permission denied)");
    // 1048577 is lecture::kMaxFileBytes + 1, the size badFilesChangeNothing gives the file by
    // resize. The message must quote both numbers.
    place("a file larger than 1 MiB", "huge",
        "ファイルの大きさが 1048577 バイトあります。講義ファイルは 1048576 バイト（1 MiB）"
        "までです。",
        "the file has 1048577 bytes; a lecture file may have at most 1048576 bytes (1 MiB)");
    content("an empty file", "", "ファイルが空です。", "the file is empty");
    // oneCase(good) is all ASCII, so each of its bytes becomes one UTF-16 code unit. Twice its
    // size in bytes is read from the QString's data after the byte-order mark.
    content("UTF-16 with a byte-order mark",
        QByteArray("\xFF\xFE")
            + QByteArray(reinterpret_cast<const char*>(QString::fromUtf8(oneCase(good)).utf16()),
                qsizetype(oneCase(good).size() * 2)),
        "ファイルが UTF-16 で保存されています。UTF-8 で保存し直してください。",
        "the file is UTF-16 text; save it as UTF-8");
    // 近視 in Shift_JIS, in the name on line 2.
    content("Shift_JIS",
        "{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"T\",\n"
        " \"cases\": [{\"name\": \"\x8B\xDF\x8E\x8B\",\n"
            + good + "}]}\n",
        "2行目、22文字目：ファイルが Shift_JIS で保存されているようです。UTF-8 "
        "で保存し直してください。",
        "line 2, column 22: the file seems to be Shift_JIS text; save it as UTF-8");
    content("a Latin-1 byte",
        "{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"Caf\xE9\",\n"
        " \"cases\": [{\"name\": \"Myopia\",\n"
            + good + "}]}\n",
        "1行目、58文字目：バイト 0xE9 は UTF-8 の文字ではありません。ファイルを UTF-8 "
        "で保存し直してください。",
        "line 1, column 58: byte 0xE9 is not UTF-8; save the file as UTF-8");
    content("NaN", oneCase(eye("NaN", "-1.0", "180")),
        "3行目、21文字目：JSON として読めません。値があるべき所に NaN があります。",
        "line 3, column 21: not JSON: found NaN where a value was expected");
    // The eye's closing brace is at column 56. Appending "},]}" puts the brace at 57, the comma at
    // 58 and the "]" at 59, where a value was expected.
    content("a comma before ]", oneCase(good + "},]}"),
        "3行目、59文字目：JSON として読めません。値があるべき所に ] があります。",
        "line 3, column 59: not JSON: found ] where a value was expected");
    // Cutting five bytes removes "}]}\n" and the eye's own closing brace. The text then ends after
    // "180", at column 55, and the error names column 56.
    content("cut short", oneCase(good).left(oneCase(good).size() - 5),
        "3行目、56文字目：JSON として読めません。カンマか } "
        "があるべき所でファイルが終わっています。",
        "line 3, column 56: not JSON: the text ends where a comma or } was expected");
    // Column 12 is where the format's value begins.
    content("a figure's file", "{\"format\": \"orvalin-figure\", \"version\": 1}",
        "1行目、12文字目：Orvalin の講義ファイルではありません。形式が \"orvalin-lecture\" "
        "ではなく \"orvalin-figure\" です。",
        "line 1, column 12: not an Orvalin lecture: its format is \"orvalin-figure\", not "
        "\"orvalin-lecture\"");
    // With no format key at all, the position is the file's first character.
    content("JSON of another kind", "{\"sphere\": -2.0}",
        "1行目、1文字目：Orvalin の講義ファイルではありません。\"format\": \"orvalin-lecture\" "
        "がありません。",
        "line 1, column 1: not an Orvalin lecture: the file has no \"format\": "
        "\"orvalin-lecture\"");
    content("a newer version",
        QByteArray(oneCase(good)).replace("\"version\": 1", "\"version\": 2"),
        "1行目、42文字目：このファイルは新しい Orvalin の講義形式バージョン 2 "
        "です。このプログラムが読めるのはバージョン 1 です。",
        "line 1, column 42: the file is lecture format version 2, from a newer Orvalin; this "
        "program reads version 1");
    // The eye object here has no axis, so the error points at its opening brace, column 10.
    content("an axis missing", oneCase("  \"eye\": {\"sphere\": -2.0, \"cylinder\": -1.0}"),
        "3行目、10文字目：症例1「Myopia」の eye.axis がありません。数値を書いてください。",
        "line 3, column 10: case 1 \"Myopia\": eye.axis is missing; a number is expected");
    content("a sphere as text", oneCase(eye("\"-2.00\"", "-1.0", "180")),
        "3行目、21文字目：症例1「Myopia」の eye.sphere は数値で書いてください。\"-2.00\" "
        "は使えません。",
        "line 3, column 21: case 1 \"Myopia\": eye.sphere must be a number, not \"-2.00\"");
    // Column 53 is the axis value. 181 lies just above the 1 to 180 range.
    content("axis 181", oneCase(eye("-2.0", "-1.0", "181")),
        "3行目、53文字目：症例1「Myopia」の eye.axis の 181 は範囲外です。1～180 "
        "の整数にしてください。",
        "line 3, column 53: case 1 \"Myopia\": eye.axis 181 is out of range; use a whole number "
        "from 1 to 180");
    content("axis 30.7", oneCase(eye("-2.0", "-1.0", "30.7")),
        "3行目、53文字目：症例1「Myopia」の eye.axis の 30.7 は整数ではありません。1～180 "
        "の整数にしてください。",
        "line 3, column 53: case 1 \"Myopia\": eye.axis 30.7 is not a whole number; use a "
        "whole number from 1 to 180");
    // -2.1 lies between -2.0 and -2.25, two steps of 0.25 apart.
    content("sphere between the steps", oneCase(eye("-2.1", "-1.0", "180")),
        "3行目、21文字目：症例1「Myopia」の eye.sphere の -2.1 は目盛りから外れています。"
        "-5.00～+5.00 の 0.25 刻みの値にしてください。",
        "line 3, column 21: case 1 \"Myopia\": eye.sphere -2.1 is off the grid; use -5.00 to "
        "+5.00 in steps of 0.25");
    // An axis of 45 is allowed only with the any-axis mode, and the field here turns that mode off
    // explicitly.
    content("axis 45 with the any-axis mode off",
        oneCase(eye("-2.0", "-1.0", "45") + ", \"anyAxis\": false"),
        "3行目、53文字目：症例1「Myopia」の eye.axis の 45 には任意軸モードが必要ですが、"
        "\"anyAxis\": false で切られています。90 か 180 にするか、\"anyAxis\": true "
        "にしてください。",
        "line 3, column 53: case 1 \"Myopia\": eye.axis 45 needs the any-axis mode, which "
        "\"anyAxis\": false turns off; use 90 or 180, or set \"anyAxis\": true");
    // good holds a single "}", so the replacement adds a second axis after "180,". That second key
    // starts at column 58, where the error points.
    content("an axis given twice", oneCase(QByteArray(good).replace("}", ", \"axis\": 90}")),
        "3行目、58文字目：症例1の eye.axis が2回書かれています。"
        "フィールドは1回ずつ書いてください。",
        "line 3, column 58: case 1: eye.axis is given twice; give each field once");
    // Column 68 on that line is the "[" that opens the empty list of cases.
    content("no cases",
        "{\"format\": \"orvalin-lecture\", \"version\": 1, \"title\": \"T\", \"cases\": []}",
        "1行目、68文字目：症例のリストが空です。講義には症例が1つ以上必要です。",
        "line 1, column 68: the list of cases is empty; a lecture needs at least one case");
    // The 33rd bracket, at column 33, is the first level past the limit of 32.
    content("33 levels deep", QByteArray(33, '[') + QByteArray(33, ']'),
        "1行目、33文字目：リストとオブジェクトの入れ子が 32 段を超えています。",
        "line 1, column 33: lists and objects nest deeper than 32 levels");
    content("a blank name", QByteArray(oneCase(good)).replace("\"Myopia\"", "\"\xE3\x80\x80 \""),
        "2行目、21文字目：症例1の name が空白です。症例には名前が必要です。",
        "line 2, column 21: case 1: name is blank; a case needs a name");
    // In the file, "\\n" is a backslash and an n, which JSON reads as a line break inside the
    // name.
    content("a name of two lines", QByteArray(oneCase(good)).replace("Myopia", "Myopia\\nagain"),
        "2行目、21文字目：症例1の name の \"Myopia\\nagain\" "
        "に改行か制御文字が含まれています。1行にしてください。",
        "line 2, column 21: case 1: name \"Myopia\\nagain\" holds a line break or a control "
        "character; it must be one line");
    content("a misspelt lens", oneCase(good + ",\n  \"lense\": {}"),
        "4行目、3文字目：症例1「Myopia」の lense はこのプログラムの知らないフィールドです。"
        "ここに書けるのは name、note、eye、lens、anyAxis です。",
        "line 4, column 3: case 1 \"Myopia\": lense is not a field this program knows; the "
        "fields here are name, note, eye, lens and anyAxis");
}

void TestLectureRoom::badFilesChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, japanese);
    QFETCH(QString, english);

    // Each row starts from an empty "bad" folder. The permissions copied from m_dir let the
    // unprivileged user reach it.
    const QString folder = inDir("bad");
    QVERIFY(QDir(folder).removeRecursively() || !QDir(folder).exists());
    QVERIFY(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFile::permissions(m_dir.path()));
    QString path = folder + "/bad.orvalin";
    // "sub" is a regular file, so the path runs through a file as if it were a folder. The
    // expected reasons name that folder by its real path.
    if (kind == "file as folder") {
        path = writeFile(folder + "/sub", "a file") + "/bad.orvalin";
        japanese.replace("{folder}", folder);
        english.replace("{folder}", folder);
    }
    if (kind == "bytes" || kind == "unreadable")
        writeFile(path, bytes);
    // Only the owner's write bit is left, so the file exists but cannot be read once privileges
    // are dropped.
    if (kind == "unreadable")
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    if (kind == "folder")
        QVERIFY(QDir(folder).mkdir("bad.orvalin"));
    if (kind == "pipe")
        QVERIFY(filePlaces::makeSpecial("pipe", path));
    // The path is a symbolic link to a device.
    if (kind == "device")
        QVERIFY(QFile::link("/dev/null", path));
    if (kind == "huge") {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // resize extends the empty file to one byte over the limit without writing each byte.
        QVERIFY(huge.resize(lecture::kMaxFileBytes + 1));
    }

    // A lecture open at its second case, and a lens turned by hand since.
    LectureRoom& room = roomOf(*m_window);
    QVERIFY(room.open(m_lecturePath));
    QVERIFY(room.nextCase());
    m_window->setValue(layout::scrollBar("HScroll3"), 10);
    const QStringList state = probe::snapshot(*m_window);
    const std::optional<lecture::Lecture> lecture = room.lecture();
    const QString title = m_window->windowTitle();
    const QString tooltip = m_window->toolTip();
    // Every file under m_dir is listed, so the check can show that a failed open creates and
    // removes nothing.
    const QStringList files = filePlaces::everythingUnder(m_dir.path());

    bool opened = true;
    if (kind == "unreadable") {
        // As a user's own program runs: root may read anything.
        const WithoutPrivileges unprivileged;
        QVERIFY2(!unprivileged.failed(), "still root");
        opened = room.open(path);
    } else {
        opened = room.open(path);
    }
    // The open must fail while the lecture, its path, the shown case, the controls, the title and
    // the tooltip all stay as they were.
    QVERIFY(!opened);
    QCOMPARE(probe::snapshot(*m_window), state);
    QVERIFY(room.lecture() == lecture);
    QCOMPARE(room.path(), m_lecturePath);
    QCOMPARE(room.shownCase(), std::optional<std::size_t>(1));
    QCOMPARE(m_window->windowTitle(), title);
    QCOMPARE(m_window->toolTip(), tooltip);
    QCOMPARE(filePlaces::everythingUnder(m_dir.path()), files);

    QMessageBox* message = messageOf(*m_window);
    QVERIFY(message);
    // The message is non-modal, so the user keeps working in the window while it is shown.
    QCOMPARE(message->windowModality(), Qt::NonModal);
    QCOMPARE(message->windowTitle(), QString("講義を開く"));
    QCOMPARE(message->text(),
        "講義ファイル bad.orvalin を開けませんでした。\n" + japanese
            + "\n画面と開いている講義はそのままです。");
    // A window with no lecture open says so.
    const auto fresh = windowWithCommands();
    QVERIFY(!roomOf(*fresh).open(folder + "/none.orvalin"));
    QCOMPARE(messageOf(*fresh)->text(),
        "講義ファイル none.orvalin "
        "を開けませんでした。\nファイルがありません。\n画面はそのままです。");
    QVERIFY(!roomOf(*fresh).lecture());

    // The message already shown changes its title and text with the window's language.
    m_window->setLanguage(optics::Language::English);
    QCOMPARE(message->windowTitle(), QString("Open lecture"));
    QCOMPARE(message->text(),
        "Could not open the lecture file bad.orvalin.\n" + english
            + "\nThe window and the open lecture are as they were.");
    // A second bad file is told in the same message.
    QVERIFY(!roomOf(*m_window).open(folder + "/none.orvalin"));
    QCOMPARE(m_window->findChildren<QMessageBox*>().size(), 1);
    QVERIFY(messageOf(*m_window)->text().contains("the file does not exist"));
}

void TestLectureRoom::theStateShownBecomesACase()
{
    // A lecture is built from nothing, case by case, through the room's calls, then saved and
    // compared byte for byte.
    LectureRoom& room = roomOf(*m_window);
    // A new lecture: its first case an eye alone at axis 90.
    m_window->setValue(layout::scrollBar("HScroll1"), 13);
    m_window->setValue(layout::scrollBar("HScroll2"), 16);
    m_window->setValue(layout::option("Option1"), true);
    // The third argument is the title. It is given only for the first case of a new lecture and is
    // saved as "Week 3".
    QVERIFY(room.addCase("Myopia & astigmatism", "Two focal lines.\nWith the rule?", "Week 3"));
    QCOMPARE(m_window->windowTitle(), QString("Form1 — Myopia & astigmatism"));
    QVERIFY(room.isModified());
    // An empty path means the lecture has never been saved. saveTo below gives it one.
    QCOMPARE(room.path(), QString());
    // The second with its lens panel open, the lens untouched: a lens of no power.
    m_window->widget(layout::button("Command2"))->click();
    QVERIFY(room.addCase("Panel open", ""));
    // The third with a lens.
    m_window->setValue(layout::scrollBar("HScroll3"), 15);
    m_window->setValue(layout::option("Option4"), true);
    QVERIFY(room.addCase("Under-corrected", "x"));
    // The fourth in the any-axis mode, the eye's axis turned to 30 on its bar.
    m_window->setAnyAxisMode(true);
    m_window->setValue(layout::scrollBar("HScroll5"), 30);
    QVERIFY(room.addCase("Oblique", ""));
    // Names a file cannot hold are not added.
    QVERIFY(!room.addCase(" \t", "blank"));
    QVERIFY(!room.addCase("two\nlines", ""));
    QCOMPARE(room.lecture()->cases.size(), std::size_t(4));
    QCOMPARE(room.caseEntries()[3]->text(), QString("Oblique"));
    QVERIFY(room.caseEntries()[3]->isChecked());

    const QString path = inDir("week3.orvalin");
    // The file is removed first, so the save creates it and no earlier run's file is compared.
    QFile::remove(path);
    QVERIFY(room.saveTo(path));
    QVERIFY(!room.isModified());
    QCOMPARE(room.path(), path);
    // In the written format, "note" appears even when it is empty, "lens" only with the panel
    // open, and "anyAxis" only where it is true.
    QCOMPARE(readFile(path), QByteArray(R"({
  "format": "orvalin-lecture",
  "version": 1,
  "title": "Week 3",
  "cases": [
    {
      "name": "Myopia & astigmatism",
      "note": "Two focal lines.\nWith the rule?",
      "eye": {"sphere": -1.75, "cylinder": -1.0, "axis": 90}
    },
    {
      "name": "Panel open",
      "note": "",
      "eye": {"sphere": -1.75, "cylinder": -1.0, "axis": 90},
      "lens": {"sphere": 0.0, "cylinder": 0.0, "axis": 180}
    },
    {
      "name": "Under-corrected",
      "note": "x",
      "eye": {"sphere": -1.75, "cylinder": -1.0, "axis": 90},
      "lens": {"sphere": -1.25, "cylinder": 0.0, "axis": 180}
    },
    {
      "name": "Oblique",
      "note": "",
      "eye": {"sphere": -1.75, "cylinder": -1.0, "axis": 30},
      "lens": {"sphere": -1.25, "cylinder": 0.0, "axis": 180},
      "anyAxis": true
    }
  ]
}
)"));

    // Opened again elsewhere, it is the same lecture at its first case; a case added to it is
    // saved to its own file without asking.
    const auto other = windowWithCommands();
    LectureRoom& again = roomOf(*other);
    QVERIFY(again.open(path));
    QVERIFY(again.lecture() == room.lecture());
    QCOMPARE(other->windowTitle(), QString("Form1 — Myopia & astigmatism"));
    QVERIFY(again.addCase("Fourth", ""));
    // The lecture now has a path, so Save writes there without a dialog and clears the modified
    // flag.
    again.saveLecture()->trigger();
    QVERIFY(!again.isModified());
    // Alternative index 0 of the variant returned by open holds the Lecture.
    QCOMPARE(lectureFile::open(path).index(), std::size_t(0));
    QCOMPARE(std::get<lecture::Lecture>(lectureFile::open(path)).cases.size(), std::size_t(5));
}

void TestLectureRoom::fieldsOfANewerMinorVersionAreKept()
{
    // The corpus file is copied, so saving never changes the original.
    const QString original = ORVALIN_LECTURE_CORPUS "/valid-newer-minor.orvalin";
    const QString path = inDir("newer.orvalin");
    QFile::remove(path);
    QVERIFY(QFile::copy(original, path));
    LectureRoom& room = roomOf(*m_window);
    QVERIFY(room.open(path));
    // The lecture is copied before a case is added, to compare the fields kept through the save.
    const lecture::Lecture before = *room.lecture();
    QVERIFY(!before.unknown.empty());
    QVERIFY(!before.cases[0].unknown.empty());
    QVERIFY(room.addCase("Added", ""));
    QVERIFY(room.saveTo(path));

    const auto read = lectureFile::open(path);
    QVERIFY(std::holds_alternative<lecture::Lecture>(read));
    const lecture::Lecture& after = std::get<lecture::Lecture>(read);
    // The minor version, the top-level unknown fields and the first case with its unknown fields
    // must all come back unchanged. The added case has no unknown fields.
    QCOMPARE(after.minorVersion, before.minorVersion);
    QVERIFY(after.unknown == before.unknown);
    QVERIFY(after.cases[0] == before.cases[0]);
    QCOMPARE(after.cases.size(), std::size_t(2));
    QVERIFY(after.cases[1].unknown.empty());
}

void TestLectureRoom::everyStateTheControlsReachComesBack_data()
{
    QTest::addColumn<bool>("anyAxis");
    QTest::newRow("axes on the options") << false;
    QTest::newRow("in the any-axis mode") << true;
}

void TestLectureRoom::everyStateTheControlsReachComesBack()
{
    QFETCH(bool, anyAxis);
    // Set control by control on one window, added as cases, saved, opened in another window
    // and applied there one after the other: each state must stand on the controls as it was
    // set, in its mode. With the options: every eye the controls can set, the lens panel closed,
    // and every lens before two eyes. In the any-axis mode: every axis with every cylinder, every
    // sphere with every cylinder at an oblique axis, and every lens axis with five cylinders.
    struct State {
        Positions eye;
        std::optional<Positions> lens;
    };
    std::vector<State> states;
    // The axis varies slowest and the cylinder fastest. When eye is given, the grid makes lens
    // states over that fixed eye.
    const auto grid = [&](std::optional<Positions> eye, const std::vector<int>& spheres,
                          const std::vector<int>& cylinders, const std::vector<int>& axes) {
        for (int axis : axes)
            for (int sphere : spheres)
                for (int cylinder : cylinders)
                    states.push_back(eye ? State { *eye, Positions { sphere, cylinder, axis } }
                                         : State { Positions { sphere, cylinder, axis }, {} });
    };
    // Both ends are included. range(0, 20, 5) gives 0, 5, 10, 15 and 20.
    const auto range = [](int from, int to, int step = 1) {
        std::vector<int> values;
        for (int v = from; v <= to; v += step)
            values.push_back(v);
        return values;
    };
    if (anyAxis) {
        // Sphere position 12 with 21 cylinders and 180 axes makes 3780 states.
        grid(std::nullopt, { 12 }, range(0, 20), range(1, 180));
        // Every sphere with every cylinder at axis 37 adds 41 × 21 = 861 more.
        grid(std::nullopt, range(0, 40), range(0, 20), { 37 });
        // 5 lens cylinders × 180 axes over one fixed eye adds 900, for 5541 states in all.
        grid(Positions { 12, 16, 37 }, { 14 }, range(0, 20, 5), range(1, 180));
    } else {
        // Three grids of 41 × 21 × 2 make 5166 states: the eyes alone, then lenses before each of
        // the two eyes.
        grid(std::nullopt, range(0, 40), range(0, 20), { 90, 180 });
        for (const Positions eye : { Positions { 12, 16, 180 }, Positions { 31, 20, 90 } })
            grid(eye, range(0, 40), range(0, 20), { 90, 180 });
    }

    // The mode must be set before any panel, since setPanel reads it to choose the axis control.
    m_window->setAnyAxisMode(anyAxis);
    LectureRoom& room = roomOf(*m_window);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const State& s = states[i];
        // An eye-only state closes the panel with Command3, so its case is saved without a lens.
        if (!s.lens && lensPanelOpen(*m_window))
            m_window->widget(layout::button("Command3"))->click();
        setPanel(*m_window, kEyeControls, s.eye);
        if (s.lens) {
            if (!lensPanelOpen(*m_window))
                m_window->widget(layout::button("Command2"))->click();
            setPanel(*m_window, kLensControls, *s.lens);
        }
        // Each case is named by its 1-based index, which the failure messages below repeat.
        QVERIFY(room.addCase(QString::number(i + 1), QString()));
    }
    const QString path = inDir("grid.orvalin");
    QFile::remove(path);
    QVERIFY(room.saveTo(path));

    // The other window starts in the other mode, so that every case must set it.
    const auto other = windowWithCommands();
    // The window starts in the opposite mode, so each case must switch the mode itself.
    other->setAnyAxisMode(!anyAxis);
    LectureRoom& again = roomOf(*other);
    QVERIFY(again.open(path));
    QCOMPARE(again.lecture()->cases.size(), states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        const State& s = states[i];
        // Cases are applied in order, so each one is applied over the state left by the case
        // before.
        QVERIFY(again.applyCase(i));
        QVERIFY2(
            other->isAnyAxisMode() == anyAxis, qPrintable(QString("case %1: the mode").arg(i + 1)));
        const Positions eye = panelOf(*other, kEyeControls);
        QVERIFY2(
            eye.sphere == s.eye.sphere && eye.cylinder == s.eye.cylinder && eye.axis == s.eye.axis,
            qPrintable(QString("case %1: the eye").arg(i + 1)));
        QVERIFY2(lensPanelOpen(*other) == s.lens.has_value(),
            qPrintable(QString("case %1: the lens panel").arg(i + 1)));
        if (s.lens) {
            const Positions lens = panelOf(*other, kLensControls);
            QVERIFY2(lens.sphere == s.lens->sphere && lens.cylinder == s.lens->cylinder
                    && lens.axis == s.lens->axis,
                qPrintable(QString("case %1: the lens").arg(i + 1)));
        }
    }
}

void TestLectureRoom::aFailedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason"); // the message's second line; {folder} for the folder
    QTest::addColumn<bool>("oldFile"); // a file of the name is there, and is kept

    // A read-only folder or a full disk still lets an old file stand at the name.
    QTest::newRow("read-only folder")
        << "read-only folder"
        << "フォルダ {folder} には書き込めません。別の場所を選んでください。" << true;
    QTest::newRow("full disk") << "full disk"
                               << "ディスクがいっぱいです。空きを作るか、別の場所を選んでください。"
                               << true;
    // Here and in the rows below, oldFile is false because the file could not be written first, or
    // because a folder or pipe takes its name.
    QTest::newRow("read-only file system")
        << "read-only file system"
        << "フォルダ {folder} は読み取り専用です。別の場所を選んでください。" << false;
    QTest::newRow("missing folder")
        << "missing folder"
        << "保存先のフォルダ {folder} がありません。別の場所を選んでください。" << false;
    QTest::newRow("a folder's name")
        << "folder"
        << "この名前はフォルダのものです。別の名前を付けてください。" << false;
    QTest::newRow("a named pipe")
        << "pipe"
        << "この名前が指すのは普通のファイルではありません。別の名前を付けてください。" << false;
}

void TestLectureRoom::aFailedSaveKeepsTheOldFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QFETCH(bool, oldFile);

    QString folder = inDir("saves");
    QVERIFY(QDir(folder).removeRecursively() || !QDir(folder).exists());
    QVERIFY(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFile::permissions(m_dir.path()));
    std::unique_ptr<filePlaces::TinyFileSystem> mounted;
    // Both faults need a small file system mounted on the folder. The row is skipped where
    // mounting is not possible.
    if (fault == "full disk" || fault == "read-only file system") {
        mounted = std::make_unique<filePlaces::TinyFileSystem>(folder,
            fault == "full disk" ? filePlaces::TinyFileSystem::Access::Writable
                                 : filePlaces::TinyFileSystem::Access::ReadOnly);
        if (!mounted->isMounted())
            QSKIP("only root can mount a small file system");
    }
    // The path now points into a folder that does not exist, which the message must name.
    if (fault == "missing folder")
        folder += "/missing";
    const QString path = folder + "/lecture.orvalin";
    if (oldFile)
        writeFile(path, kLecture);
    if (fault == "folder")
        QVERIFY(QDir(folder).mkdir("lecture.orvalin"));
    if (fault == "pipe")
        QVERIFY(filePlaces::makeSpecial("pipe", path));
    // The write bits are taken from the folder, but read and search are kept.
    if (fault == "read-only folder")
        QVERIFY(QFile::setPermissions(folder,
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                | QFile::ReadGroup | QFile::ExeGroup));

    // A lecture of some size: over the 16 KiB of the small file system, a sixteenth of the
    // largest a file may be.
    LectureRoom& room = roomOf(*m_window);
    QVERIFY(room.open(m_lecturePath));
    // The 64 KiB note makes the file too large for the small file system.
    QVERIFY(room.addCase("Long", QString(64 * 1024, u'x')));
    const std::optional<lecture::Lecture> lecture = room.lecture();
    const QStringList files = filePlaces::everythingUnder(m_dir.path());
    const QStringList state = probe::snapshot(*m_window);

    bool saved = true;
    if (fault == "read-only folder") {
        // As a user's own program runs: root may write anywhere.
        const WithoutPrivileges unprivileged;
        QVERIFY2(!unprivileged.failed(), "still root");
        saved = room.saveTo(path);
    } else {
        saved = room.saveTo(path);
    }
    // Write permission is restored before the checks. A failing check would otherwise leave a
    // folder that the next row's removeRecursively and the temporary directory could not clear.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    // The same files exist after the failed save, so no partly written or temporary file is left
    // behind.
    QCOMPARE(filePlaces::everythingUnder(m_dir.path()), files);
    if (oldFile)
        QCOMPARE(readFile(path), kLecture);
    QVERIFY(room.lecture() == lecture);
    // A failed save keeps the case unsaved and the room on its old path.
    QVERIFY(room.isModified());
    QCOMPARE(room.path(), m_lecturePath);
    QCOMPARE(probe::snapshot(*m_window), state);

    QMessageBox* message = messageOf(*m_window);
    QVERIFY(message);
    QCOMPARE(message->windowTitle(), QString("講義を保存"));
    // The last line about the old file appears only where one stood at the name.
    QCOMPARE(message->text(),
        "講義ファイル lecture.orvalin を保存できませんでした。\n"
            + QString(reason).replace("{folder}", folder)
            + (oldFile ? "\n元のファイルはそのままです。" : ""));
}

// A lecture of one case whose note pads the file to about bytes (at least its frame's size).
QByteArray lectureOfSize(qsizetype bytes)
{
    // The frame is the same lecture with an empty note. It is about 162 bytes long, measured from
    // oneCase's layout.
    const QByteArray frame = oneCase("  \"note\": \"\",\n" + eye("-2.0", "0.0", "180"));
    // The note is padded with bytes − frame.size() letters, so the file is exactly bytes long. For
    // the 100-byte row the pad is empty and the file is the 162-byte frame.
    return oneCase("  \"note\": \"" + QByteArray(std::max<qsizetype>(0, bytes - frame.size()), 'n')
        + "\",\n" + eye("-2.0", "0.0", "180"));
}

void TestLectureRoom::aSaveOnAFullDiskKeepsTheFile_data()
{
    QTest::addColumn<qsizetype>("bytes"); // the lecture's file before the save
    QTest::addColumn<qint64>("room"); // what is left on the disk beside it
    QTest::addColumn<bool>("saved");

    // Smaller than the writer's buffer, such a lecture reaches the disk only as it is committed.
    QTest::newRow("one case, full disk") << qsizetype(100) << qint64(0) << false;
    QTest::newRow("2 KiB, full disk") << qsizetype(2 * 1024) << qint64(0) << false;
    QTest::newRow("12 KiB, full disk") << qsizetype(12 * 1024) << qint64(0) << false;
    QTest::newRow("40 KiB, full disk") << qsizetype(40 * 1024) << qint64(0) << false;
    QTest::newRow("12 KiB, a page left") << qsizetype(12 * 1024) << qint64(4096) << false;
    QTest::newRow("12 KiB, two pages left") << qsizetype(12 * 1024) << qint64(8192) << false;
    QTest::newRow("2 KiB, room for it") << qsizetype(2 * 1024) << qint64(8192) << true;
}

void TestLectureRoom::aSaveOnAFullDiskKeepsTheFile()
{
    QFETCH(qsizetype, bytes);
    QFETCH(qint64, room);
    QFETCH(bool, saved);

    const QString folder = inDir("full");
    QVERIFY(QDir(folder).removeRecursively() || !QDir(folder).exists());
    QVERIFY(QDir().mkpath(folder));
    // The folder gets its own small mounted file system. The row is skipped without one.
    const filePlaces::TinyFileSystem disk(folder, filePlaces::TinyFileSystem::Access::Writable, 64);
    if (!disk.isMounted())
        QSKIP("only root can mount a small file system");
    const QString path = folder + "/sample.orvalin";
    const QByteArray old = lectureOfSize(bytes);
    writeFile(path, old);
    // fillUp leaves only "room" bytes free beside the old file, before the lecture is opened.
    QVERIFY(filePlaces::fillUp(folder + "/filler", room));

    LectureRoom& lectureRoom = roomOf(*m_window);
    QVERIFY(lectureRoom.open(path));
    QVERIFY(lectureRoom.addCase("Added", "A case the disk has no room for."));
    const QStringList files = filePlaces::everythingUnder(folder);

    // The save must succeed only in the row with room for it. The modified flag is its opposite.
    QCOMPARE(lectureRoom.saveTo(path), saved);
    QCOMPARE(lectureRoom.isModified(), !saved);
    QMessageBox* message = messageOf(*m_window);
    if (saved) {
        QVERIFY(!message);
        QVERIFY(readFile(path).contains("A case the disk has no room for."));
        return;
    }
    // A failed save leaves the old file byte for byte and no extra file beside it.
    QCOMPARE(readFile(path), old);
    QCOMPARE(filePlaces::everythingUnder(folder), files);
    QVERIFY(message);
    QCOMPARE(message->text(),
        "講義ファイル sample.orvalin を保存できませんでした。\n"
        "ディスクがいっぱいです。空きを作るか、別の場所を選んでください。\n"
        "元のファイルはそのままです。");
}

void TestLectureRoom::addingThroughTheDialog()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    LectureRoom& room = roomOf(*m_window);
    // Position 14 is the eye sphere -1.5 that the added case must hold.
    m_window->setValue(layout::scrollBar("HScroll1"), 14);

    QString fault;
    // The handler is installed before the trigger, because the dialog's event loop runs inside
    // trigger().
    whenModal(
        [&](QDialog* shown) {
            auto* dialog = qobject_cast<CaseDialog*>(shown);
            if (!dialog) {
                fault = "not the case's dialog";
                return;
            }
            // The dialog is a CaseDialog for a new lecture. Its title field is present and "症例 1"
            // is preselected.
            QPushButton* ok = dialog->buttons()->button(QDialogButtonBox::Ok);
            // A new lecture: its title is asked for too; the name is offered, selected.
            if (!dialog->titleField() || dialog->nameField()->text() != "症例 1"
                || dialog->nameField()->selectedText() != "症例 1" || !ok->isEnabled())
                fault = "the dialog does not offer a new lecture's first case";
            // Typing replaces the selected name with a space, leaving a blank name that must
            // disable OK.
            QTest::keyClicks(dialog->nameField(), " ");
            if (ok->isEnabled())
                fault = "a blank name is offered to be saved";
            // U+2028 is a line separator, so the title becomes two lines and must also disable OK.
            dialog->titleField()->setText("Week\u2028three");
            dialog->nameField()->setText("Hyperopia");
            if (ok->isEnabled())
                fault = "a title of two lines is offered to be saved";
            dialog->titleField()->setText("Week 3");
            QTest::keyClicks(dialog->noteField(), "Behind the retina.");
            if (!ok->isEnabled())
                fault = "a right name cannot be saved";
            // OK is clicked even after a fault, so the dialog closes and the test reports the
            // fault instead of hanging.
            ui::click(ok);
        },
        &fault);
    room.addCurrentState()->trigger();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(room.lecture());
    QCOMPARE(room.lecture()->title, std::string("Week 3"));
    QCOMPARE(room.lecture()->cases.size(), std::size_t(1));
    QCOMPARE(room.lecture()->cases[0].name, std::string("Hyperopia"));
    QCOMPARE(room.lecture()->cases[0].note, std::string("Behind the retina."));
    QCOMPARE(room.lecture()->cases[0].eye, (optics::Refraction { -1.5, 0, 180 }));
    QCOMPARE(m_window->windowTitle(), QString("Form1 — Hyperopia"));

    // The second case of the lecture: no title asked, cancelled, nothing added.
    whenModal(
        [&](QDialog* shown) {
            auto* dialog = qobject_cast<CaseDialog*>(shown);
            // With a lecture present, the dialog asks for no title and offers the next number.
            if (!dialog || dialog->titleField() || dialog->nameField()->text() != "症例 2")
                fault = "the dialog does not offer the lecture's second case";
            shown->reject();
        },
        &fault);
    room.addCurrentState()->trigger();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(room.lecture()->cases.size(), std::size_t(1));
}

void TestLectureRoom::savingThroughTheDialogAddsTheSuffix()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    LectureRoom& room = roomOf(*m_window);
    // The title "Week/4" holds a slash, and the dialog must offer "Week_4.orvalin" instead.
    QVERIFY(room.addCase("One", "", "Week/4"));
    const QString documents = inDir("Documents");
    // The file is removed first, so the dialog is not asked to replace an earlier run's file.
    QFile::remove(documents + "/week 4.orvalin");

    QString fault;
    whenModal(
        [&](QDialog* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>("buttonBox") : nullptr;
            if (!name || !buttons) {
                fault = "not the file dialog";
                return;
            }
            // Offered in the documents, named by the title, a slash left out.
            if (QFileInfo(dialog->directory().path()) != QFileInfo(documents)
                || name->text() != "Week_4.orvalin")
                fault = "the dialog offers " + dialog->directory().path() + " " + name->text();
            // The name is typed without its suffix. The room adds ".orvalin", as the path check
            // below shows.
            name->setText("week 4");
            ui::click(buttons->button(QDialogButtonBox::Save));
        },
        &fault);
    room.saveLecture()->trigger();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(room.path(), documents + "/week 4.orvalin");
    QVERIFY(readFile(documents + "/week 4.orvalin").contains("\"name\": \"One\""));
    QVERIFY(!room.isModified());
}

void TestLectureRoom::openingAskesBeforeUnsavedCasesGo()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    LectureRoom& room = roomOf(*m_window);
    QVERIFY(room.addCase("Unsaved", ""));

    // Cancel: nothing is opened, the case stays.
    QString fault;
    // Cancel must leave the unsaved case in place and open no file dialog.
    whenModal(
        [&](QDialog* shown) {
            auto* question = qobject_cast<QMessageBox*>(shown);
            if (!question || !question->text().contains("保存していない症例"))
                fault = "no question about the unsaved case";
            else
                ui::click(question->button(QMessageBox::Cancel));
        },
        &fault);
    room.openLecture()->trigger();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(room.lecture()->cases[0].name, std::string("Unsaved"));

    // Discard: the open dialog follows, and the file chosen there opens.
    whenModal(
        [&](QDialog* shown) {
            auto* question = qobject_cast<QMessageBox*>(shown);
            if (!question) {
                fault = "no question about the unsaved case";
                return;
            }
            // This handler is installed inside the question's handler, before Discard is clicked,
            // so it is ready for the file dialog that follows.
            whenModal(
                [&](QDialog* next) {
                    auto* dialog = qobject_cast<QFileDialog*>(next);
                    auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
                    if (!name) {
                        fault = "no file dialog after the question";
                        return;
                    }
                    name->setText(m_lecturePath);
                    QTest::keyClick(name, Qt::Key_Return);
                },
                &fault);
            ui::click(question->button(QMessageBox::Discard));
        },
        &fault);
    room.openLecture()->trigger();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(room.path(), m_lecturePath);
    QCOMPARE(room.lecture()->cases.size(), std::size_t(5));
    QVERIFY(!room.isModified());
}

// Answers the next modal dialog, a file dialog, with path; says in fault if it is none.
void whenAskedForAFile(const QString& path, QString* fault)
{
    // The capture is by value because the handler runs after this function returns. fault must
    // outlive the dialog.
    whenModal(
        [=](QDialog* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!name) {
                *fault = "no file dialog";
                return;
            }
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        },
        fault);
}

// Answers the next modal dialog, a question, with the button of text (a standard button's
// "Save", "Discard" or "Cancel", or a button's own text); says in fault if it is none, or its
// text lacks words.
void whenAsked(const QString& words, const QString& answer, QString* fault,
    const std::function<void()>& then = {})
{
    whenModal(
        [=](QDialog* shown) {
            auto* question = qobject_cast<QMessageBox*>(shown);
            if (!question || !question->text().contains(words)) {
                *fault = "no question with \"" + words + "\"";
                return;
            }
            // An answer missing from this table gives NoButton, for which button() has no match.
            // The loop then looks for a button with that text.
            const QHash<QString, QMessageBox::StandardButton> standard { { "Save",
                                                                             QMessageBox::Save },
                { "Discard", QMessageBox::Discard }, { "Cancel", QMessageBox::Cancel } };
            QAbstractButton* button = question->button(standard.value(answer));
            for (QAbstractButton* own : question->buttons())
                if (!button && own->text() == answer)
                    button = own;
            if (!button) {
                *fault = "the question has no button " + answer;
                return;
            }
            // then() runs before the click, so a handler for the dialog that the click opens is
            // already installed.
            if (then)
                then();
            ui::click(button);
        },
        fault);
}

// Runs trigger in the program's event loop, which it may end: 0 where it ended, 98 where it
// came back with the window still shown, 99 where neither within ten seconds.
int loopAfter(const MainWindow& window, const std::function<void()>& trigger)
{
    // Any wait begins only after exec below has started the program's event loop.
    QTimer::singleShot(0, &window, [&] {
        trigger();
        // A trigger that ended the program hid the window, so 98 marks only a trigger that came
        // back with the window still up.
        if (window.isVisible())
            QCoreApplication::exit(98);
    });
    // This is a watchdog that ends exec after ten seconds if neither exit came.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stuck.start(10000);
    return QCoreApplication::exec();
}

void TestLectureRoom::unsavedCasesAreAskedForBeforeTheProgramEnds_data()
{
    QTest::addColumn<QString>("how"); // END, or the window closed by its frame
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("fullDisk"); // the lecture's file cannot be written
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("saved"); // the file holds the added case

    // Each way of ending gets four answers, giving eight rows.
    for (const char* how : { "END", "frame" }) {
        const QByteArray prefix = QByteArray(how) + ", ";
        QTest::newRow(prefix + "cancel") << how << "Cancel" << false << false << false;
        QTest::newRow(prefix + "discard") << how << "Discard" << false << true << false;
        QTest::newRow(prefix + "save") << how << "Save" << false << true << true;
        // Save is chosen, but the write fails, so the program must stay open.
        QTest::newRow(prefix + "save on a full disk") << how << "Save" << true << false << false;
    }
}

void TestLectureRoom::unsavedCasesAreAskedForBeforeTheProgramEnds()
{
    QFETCH(QString, how);
    QFETCH(QString, answer);
    QFETCH(bool, fullDisk);
    QFETCH(bool, ends);
    QFETCH(bool, saved);

    const QString folder = inDir("ending");
    QVERIFY(QDir(folder).removeRecursively() || !QDir(folder).exists());
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<filePlaces::TinyFileSystem> disk;
    if (fullDisk) {
        disk = std::make_unique<filePlaces::TinyFileSystem>(
            folder, filePlaces::TinyFileSystem::Access::Writable, 64);
        if (!disk->isMounted())
            QSKIP("only root can mount a small file system");
    }
    // The file is written before the disk is filled, so the lecture exists and only its save
    // fails.
    const QString path = writeFile(folder + "/week.orvalin", kLecture);
    if (fullDisk)
        QVERIFY(filePlaces::fillUp(folder + "/filler"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    LectureRoom& room = roomOf(*m_window);
    QVERIFY(room.open(path));
    QVERIFY(room.addCase("Unsaved", "Added in the lecture."));

    QString fault;
    // The handler is installed before the loop, since the question appears inside it.
    whenAsked("終了する前に保存しますか", answer, &fault);
    QCOMPARE(loopAfter(*m_window,
                 [&] {
                     if (how == "END")
                         ui::click(m_window->widget(layout::button("Command1")));
                     else
                         m_window->close();
                 }),
        ends ? 0 : 98);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(readFile(path).contains("Added in the lecture."), saved);
    QCOMPARE(room.isModified(), !saved);
    // The failed save shows its message and leaves kLecture in the file.
    if (fullDisk) {
        QVERIFY(messageOf(*m_window));
        QCOMPARE(readFile(path), kLecture);
    }
    // Asked again after a failed save or a cancel: END still needs an answer.
    if (!ends) {
        whenAsked("終了する前に保存しますか", "Discard", &fault);
        QCOMPARE(
            loopAfter(*m_window, [&] { ui::click(m_window->widget(layout::button("Command1"))); }),
            0);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

void TestLectureRoom::endWithoutUnsavedCasesAsksNothing()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    LectureRoom& room = roomOf(*m_window);
    QVERIFY(room.open(m_lecturePath));
    QVERIFY(room.applyCase(2));
    // A question would hold the event loop in its own; END ends the program's at once.
    QTimer::singleShot(
        0, m_window.get(), [this] { ui::click(m_window->widget(layout::button("Command1"))); });
    // This is a watchdog: any question that appears is closed, so the loop cannot hang, and 99
    // marks a program that did not end.
    QTimer::singleShot(5000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        QCoreApplication::exit(99); // it did not end
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!m_window->isVisible());
}

void TestLectureRoom::saveAsWritesWhereTheUserChooses()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QString path = writeFile(inDir("as-before.orvalin"), kLecture);
    const QString elsewhere = inDir("Documents/elsewhere.orvalin");
    QFile::remove(elsewhere);
    LectureRoom& room = roomOf(*m_window);
    QVERIFY(room.open(path));
    QVERIFY(room.saveLectureAs()->isEnabled());
    QVERIFY(room.addCase("Added", ""));

    QString fault;
    // Typed without the suffix, which the file takes.
    whenAskedForAFile(inDir("Documents/elsewhere"), &fault);
    // Ctrl+Alt+Shift+S is Save As. whenAskedForAFile answers its dialog.
    QTest::keyClick(
        m_window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(room.path(), elsewhere);
    QVERIFY(!room.isModified());
    // The file first opened is untouched. Only the new path holds the added case.
    QCOMPARE(readFile(path), kLecture);
    QVERIFY(readFile(elsewhere).contains("\"name\": \"Added\""));
    // The title shows the added case, which addCase made the shown one.
    QCOMPARE(m_window->windowTitle(), QString("Form1 — Added"));
}

void TestLectureRoom::aFailedSaveOffersToSaveElsewhere()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const QString folder = inDir("gone");
    QVERIFY(QDir().mkpath(folder));
    const QString path = writeFile(folder + "/week.orvalin", kLecture);
    LectureRoom& room = roomOf(*m_window);
    QVERIFY(room.open(path));
    QVERIFY(room.addCase("Added", ""));
    // The folder is removed after opening, so the save finds no place to write.
    QVERIFY(QDir(folder).removeRecursively());

    room.saveLecture()->trigger();
    QMessageBox* message = messageOf(*m_window);
    QVERIFY(message);
    QVERIFY(message->text().contains("別の場所を選んでください"));
    QAbstractButton* offer = nullptr;
    for (QAbstractButton* button : message->buttons())
        if (button->text() == "名前を付けて保存…")
            offer = button;
    // The offer is a visible button among the message's buttons, matched by its text.
    QVERIFY(offer && offer->isVisible());

    const QString elsewhere = inDir("Documents/rescued.orvalin");
    QFile::remove(elsewhere);
    QString fault;
    whenAskedForAFile(elsewhere, &fault);
    ui::click(offer);
    // QTRY waits while the file dialog runs from the click, until the path changes or a fault is
    // reported.
    QTRY_VERIFY2(!fault.isEmpty() || room.path() == elsewhere, qPrintable(fault));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(readFile(elsewhere).contains("\"name\": \"Added\""));
    // A successful save from the offer closes the failure message.
    QVERIFY(!messageOf(*m_window));

    // A message about a file that could not be opened offers nothing of the kind.
    QVERIFY(!room.open(inDir("missing.orvalin")));
    message = messageOf(*m_window);
    QVERIFY(message);
    for (QAbstractButton* button : message->buttons())
        QVERIFY(button->text() != "名前を付けて保存…" || !button->isVisible());
}

void TestLectureRoom::aFileChangedOnTheDiskIsNotOverwrittenUnasked_data()
{
    QTest::addColumn<QString>("change"); // what happened to the file since it was opened
    QTest::addColumn<QString>("answer"); // to the question; none where none is asked
    QTest::addColumn<QString>("kept"); // whose the file is after the save: "mine" or "theirs"

    // An untouched file and a deleted one ask nothing and save directly.
    QTest::newRow("untouched") << "none"
                               << ""
                               << "mine";
    QTest::newRow("another window saved, overwrite") << "window"
                                                     << "上書き保存"
                                                     << "mine";
    QTest::newRow("another window saved, cancel") << "window"
                                                  << "Cancel"
                                                  << "theirs";
    // Saving elsewhere leaves the shared file as the other window wrote it.
    QTest::newRow("another window saved, elsewhere") << "window"
                                                     << "名前を付けて保存…"
                                                     << "theirs";
    QTest::newRow("replaced by another program, cancel") << "replaced"
                                                         << "Cancel"
                                                         << "theirs";
    QTest::newRow("replaced by another program, overwrite") << "replaced"
                                                            << "上書き保存"
                                                            << "mine";
    QTest::newRow("deleted") << "deleted"
                             << ""
                             << "mine";
}

void TestLectureRoom::aFileChangedOnTheDiskIsNotOverwrittenUnasked()
{
    QFETCH(QString, change);
    QFETCH(QString, answer);
    QFETCH(QString, kept);

    const QString path = writeFile(inDir("shared.orvalin"), kLecture);
    const QString elsewhere = inDir("Documents/mine.orvalin");
    QFile::remove(elsewhere);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    LectureRoom& room = roomOf(*m_window);
    QVERIFY(room.open(path));
    QVERIFY(room.addCase("Mine", ""));

    // Only in the "window" change does the second window open and save the shared file.
    const std::unique_ptr<MainWindow> other = windowWithCommands();
    if (change == "window") {
        LectureRoom& theirs = roomOf(*other);
        QVERIFY(theirs.open(path));
        QVERIFY(theirs.addCase("Theirs", ""));
        theirs.saveLecture()->trigger();
        QVERIFY(readFile(path).contains("\"Theirs\""));
    } else if (change == "replaced") {
        // A new file is renamed over the old one, so the path stays the same but names another
        // file.
        writeFile(path + ".new", oneCase(eye("-1.0", "0.0", "180")).replace("Myopia", "Theirs"));
        QVERIFY(std::rename(qPrintable(path + ".new"), qPrintable(path)) == 0);
    } else if (change == "deleted") {
        QVERIFY(QFile::remove(path));
    }
    // This is the file as changed, or empty where it was deleted. A "theirs" row must leave it
    // this way.
    const QByteArray before = readFile(path);

    QString fault;
    if (!answer.isEmpty())
        whenAsked("ほかのウィンドウかプログラムが書き換えています", answer, &fault, [&] {
            if (answer == "名前を付けて保存…")
                whenAskedForAFile(elsewhere, &fault);
        });
    room.saveLecture()->trigger();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // No question or dialog may remain once the save returns.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    const QByteArray after = readFile(path);
    if (kept == "mine") {
        QVERIFY(after.contains("\"Mine\""));
        QVERIFY(!after.contains("\"Theirs\""));
        QVERIFY(!room.isModified());
    } else {
        QCOMPARE(after, before);
    }
    if (answer == "名前を付けて保存…") {
        QVERIFY(readFile(elsewhere).contains("\"Mine\""));
        QCOMPARE(room.path(), elsewhere);
        QVERIFY(!room.isModified());
    } else if (answer == "Cancel") {
        QVERIFY(room.isModified());
        QCOMPARE(room.path(), path);
    }
    // Once saved, the file is the room's own again: saving anew asks nothing.
    if (!room.isModified()) {
        QVERIFY(room.addCase("Again", ""));
        room.saveLecture()->trigger();
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(readFile(room.path()).contains("\"Again\""));
    }
}

QTEST_MAIN(TestLectureRoom)
#include "tst_lecture_room.moc"
