// The window in Japanese and in English: every element's words in each language, read back
// from the widgets and from the drawing's accessible view; the switch there and back, byte for
// byte, with the state kept; starting in English; the read-outs and the residual sentence; Qt's
// own buttons; and every text within its box at every zoom.
#include "any_axis_view.h"
#include "commands.h"
#include "drawn_element.h"
#include "figure.h"
#include "fonts.h"
#include "language_probe.h"
#include "main_window.h"
#include "power_vector.h"
#include "print_message.h"
#include "residual.h"
#include "start_options.h"
#include "window_probe.h"
#include "window_snapshot.h"
#include "zoom.h"
#include "zoom_probe.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using optics::Language;

// Both types are used as data columns and must be registered for QFETCH to read them.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(StartOptions)

namespace {

// What an element says in one language: its caption or text (null where it has none), its
// tooltip, and the name a screen reader gives it.
struct Words {
    const char* text;
    const char* tooltip;
    const char* accessibleName;
};

// One element's words in both languages, matched to the layout table by name.
struct ElementWords {
    const char* name;
    Words japanese;
    Words english;
};

// The words of every element that has any, as a newly built window shows them.
const ElementWords kWords[] = {
    { "Command4", { "PRINT", "現在の画面をプリントアウトします", "PRINT" },
        { "PRINT", "Prints the window as it is now", "PRINT" } },
    { "Frame2", { nullptr, "ｽｸﾛｰﾙﾊﾞｰを用いて矯正レンズ度数を入力", "矯正レンズ度数" },
        { nullptr, "Set the corrective lens's power with the scroll bars",
            "Corrective lens power" } },
    { "Command3", { "レンズなし", "矯正レンズをはずす", "レンズなし" },
        { "No lens", "Takes the corrective lens off", "No lens" } },
    { "Text6", { "Ａ180゜", "乱視軸", "乱視軸" }, { "A180°", "Axis", "Axis" } },
    { "Text5", { "Text5", "円柱度数", "円柱度数" }, { "Text5", "Cylinder", "Cylinder" } },
    { "Text4", { "Ｓ0.00Ｄ", "球面度数", "球面度数" }, { "S0.00D", "Sphere", "Sphere" } },
    { "HScroll4", { nullptr, "", "矯正レンズの円柱度数" }, { nullptr, "", "Lens cylinder" } },
    { "HScroll3", { nullptr, "", "矯正レンズの球面度数" }, { nullptr, "", "Lens sphere" } },
    { "Option4", { "180゜", "直乱視", "180゜" }, { "180°", "With-the-rule astigmatism", "180°" } },
    { "Option3", { "90゜", "倒乱視", "90゜" }, { "90°", "Against-the-rule astigmatism", "90°" } },
    { "Label5(4)", { "-5     0", "", "-5     0" }, { "-5     0", "", "-5     0" } },
    { "Label5(3)", { "-5    0    +5", "", "-5    0    +5" },
        { "-5    0    +5", "", "-5    0    +5" } },
    { "Label5(2)", { "Ａ", "", "Ａ" }, { "A", "", "A" } },
    { "Label5(1)", { "Ｃ", "", "Ｃ" }, { "C", "", "C" } },
    { "Label5(0)", { "Ｓ", "", "Ｓ" }, { "S", "", "S" } },
    { "Text3", { "Ａ180゜", "乱視軸", "乱視軸" }, { "A180°", "Axis", "Axis" } },
    { "HScroll2", { nullptr, "", "眼の円柱度数" }, { nullptr, "", "Eye cylinder" } },
    { "Text2", { "Text2", "円柱度数", "円柱度数" }, { "Text2", "Cylinder", "Cylinder" } },
    { "Text1", { "Text1", "球面度数", "球面度数" }, { "Text1", "Sphere", "Sphere" } },
    { "HScroll1", { nullptr, "", "眼の球面度数" }, { nullptr, "", "Eye sphere" } },
    { "Frame1", { nullptr, "", "眼の乱視軸" }, { nullptr, "", "Eye axis" } },
    { "Option2", { "180゜", "直乱視", "180゜" }, { "180°", "With-the-rule astigmatism", "180°" } },
    { "Option1", { "90゜", "倒乱視", "90゜" }, { "90°", "Against-the-rule astigmatism", "90°" } },
    { "Command1", { "END", "プログラムを終了します", "END" },
        { "END", "Ends the program", "END" } },
    { "Command2",
        { "矯正レンズの装用", "矯正レンズを装用したときのシミュレーション", "矯正レンズの装用" },
        { "Wear a lens", "Simulates the eye wearing a corrective lens", "Wear a lens" } },
    { "Label19", { "Tessarine", "", "Tessarine" }, { "Tessarine", "", "Tessarine" } },
    { "Label6", { "Label6", "矯正レンズ装用後の残りの度数", "Label6" },
        { "Label6", "The refraction left with the corrective lens on", "Label6" } },
    { "Label4", { "Orvalin", "", "Orvalin" }, { "Orvalin", "", "Orvalin" } },
    { "Label2(2)", { "Ａ", "", "Ａ" }, { "A", "", "A" } },
    { "Label3(1)", { "-5     0", "", "-5     0" }, { "-5     0", "", "-5     0" } },
    { "Label2(1)", { "Ｃ", "", "Ｃ" }, { "C", "", "C" } },
    { "Label3(0)", { "-5    0    +5", "", "-5    0    +5" },
        { "-5    0    +5", "", "-5    0    +5" } },
    { "Label2(0)", { "Ｓ", "", "Ｓ" }, { "S", "", "S" } },
    { "Label1", { "屈折異常度", "ｽｸﾛｰﾙﾊﾞｰを用いて屈折異常度を入力", "屈折異常度" },
        { "Ametropia", "Set the eye's refractive error with the scroll bars", "Ametropia" } },
    // The any-axis mode's: the axis scroll bars, and the labels of the principal meridians,
    // which have no words until the mode draws them.
    { "HScroll5", { nullptr, "乱視軸を1゜きざみで設定（1～180゜）", "眼の乱視軸" },
        { nullptr, "Axis in steps of 1° (1 to 180°)", "Eye axis" } },
    { "HScroll6", { nullptr, "乱視軸を1゜きざみで設定（1～180゜）", "矯正レンズの乱視軸" },
        { nullptr, "Axis in steps of 1° (1 to 180°)", "Lens axis" } },
    { "Label7", { "", "主経線の角度と屈折力", "" },
        { "", "Principal meridian and its power", "" } },
    { "Label8", { "", "主経線の角度と屈折力", "" },
        { "", "Principal meridian and its power", "" } },
    { "Label9", { "", "光学十字：主経線の角度と屈折力", "" },
        { "", "Power cross: principal meridian and its power", "" } },
    { "Label10", { "", "光学十字：主経線の角度と屈折力", "" },
        { "", "Power cross: principal meridian and its power", "" } },
};

// The lines languageProbe::textsOf reads for an element that says these words.
QStringList linesOf(const char* name, const Words& words, bool drawn)
{
    // Lines come out in the order textsOf gives them: the text if there is one (an empty string
    // still yields a line), the tooltip only for controls, then the accessible name and a
    // description equal to the tooltip. For Label6 in English that is three lines, the last
    // reading "The refraction left with the corrective lens on".
    const QString n = QString::fromUtf8(name);
    QStringList lines;
    if (words.text)
        lines << n + ".text: " + QString::fromUtf8(words.text);
    if (!drawn)
        lines << n + ".tooltip: " + QString::fromUtf8(words.tooltip);
    return lines << n + ".accessibleName: " + QString::fromUtf8(words.accessibleName)
                 << n + ".accessibleDescription: " + QString::fromUtf8(words.tooltip);
}

// A snapshot with the words the program writes left out: what stays the same in either
// language (places, values, choices, shown and hidden, and what the user typed).
QStringList withoutWrittenWords(QStringList lines)
{
    // Cuts each line at " reads ", keeping what precedes it; a line ending in "(typed)" stays
    // whole, so text the user entered must come through the switch unchanged.
    for (QString& line : lines)
        if (const qsizetype at = line.indexOf(" reads "); at >= 0 && !line.endsWith("(typed)"))
            line.truncate(at);
    return lines;
}

// Slider positions and axis in the form the start options take them.
dial::ControlPositions setting(int sphereSlider, int cylinderSlider, int axis)
{
    return dial::ControlPositions { sphereSlider, cylinderSlider, axis };
}

// Every read-out a field can show in language: each value of its slider, or either axis.
QStringList readoutsOf(const char* field, Language language)
{
    // Text3 and Text6 show an axis, so only 90 and 180 are rendered; Text1 and Text4 are spheres
    // with 41 slider values (0 … 40); any other field is treated as a cylinder with 21 values (0 …
    // 20).
    const std::string_view name(field);
    QStringList texts;
    if (name == "Text3" || name == "Text6") {
        for (int axis : { 90, 180 })
            texts << QString::fromStdString(optics::axisText(axis, language));
        return texts;
    }
    const bool sphere = name == "Text1" || name == "Text4";
    for (int value = 0; value <= (sphere ? 40 : 20); ++value) {
        const double dioptres = optics::sliderDioptres(value);
        texts << QString::fromStdString(sphere ? optics::sphereText(dioptres, language)
                                               : optics::cylinderText(dioptres, language));
    }
    return texts;
}

// The residual sentences of eye and lens at the ends and the middle of their sliders, where
// the longest numbers are; in the any-axis mode also at oblique axes, in minus-cylinder form.
QStringList residualSentences(Language language)
{
    // The fixed-axis loops make 3 × 3 × 2 × 3 × 3 × 2 = 324 combinations and the any-axis loops 3
    // × 3 × 4 × 3 × 3 × 4 = 1296; many give the same sentence, hence the removal of duplicates
    // before measuring.
    QStringList sentences;
    const double spheres[] = { -5, 0, 5 };
    const double cylinders[] = { -5, -2.5, 0 };
    for (double es : spheres)
        for (double ec : cylinders)
            for (int ea : { 90, 180 })
                for (double ls : spheres)
                    for (double lc : cylinders)
                        for (int la : { 90, 180 })
                            sentences << QString::fromStdString(optics::residualMessage(
                                optics::residualRefraction(es, ec, ea, ls, lc, la), language));
    for (double es : spheres)
        for (double ec : cylinders)
            for (int ea : { 1, 45, 100, 180 })
                for (double ls : spheres)
                    for (double lc : cylinders)
                        for (int la : { 1, 90, 135, 179 })
                            sentences << QString::fromStdString(optics::residualMessage(
                                optics::anyAxisResidual({ es, ec, ea }, { ls, lc, la }), language));
    sentences.removeDuplicates();
    return sentences;
}

// The widest labels of a principal meridian: a three-digit meridian and the largest powers of
// either sign a residual's meridian can have.
QStringList meridianLabels(Language language)
{
    QStringList labels;
    // Each label comes from a Pencil with only its meridian and power set; the meridian is fixed
    // at 180 so that it has three digits.
    for (double power : { -15.0, 15.0, -12.34 }) {
        optics::Pencil pencil;
        pencil.meridian = 180;
        pencil.power = power;
        labels << QString::fromStdString(optics::pencilLabel(pencil, language));
    }
    return labels;
}

// The width a control gives its text: what the style leaves inside its frame, its margins and
// its indicator (logical pixels).
int roomForText(const QWidget* control)
{
    const QStyle* style = control->style();
    // For a line edit, follow what the style reserves: the frame's width only when the field has a
    // frame, the contents rectangle the style gives that frame, then the field's own text margins.
    if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
        QStyleOptionFrame frame;
        frame.initFrom(field);
        frame.rect = field->rect();
        frame.lineWidth = field->hasFrame()
            ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field)
            : 0;
        const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &frame, field)
                                   .marginsRemoved(field->textMargins());
        return contents.width() - 2 * 2; // a line edit keeps 2 pixels clear on each side
    }
    QStyleOptionButton button;
    button.initFrom(control);
    button.rect = control->rect();
    // Any control that is neither a line edit nor a radio button is measured as a push button's
    // contents.
    const bool option = qobject_cast<const QRadioButton*>(control);
    return style
        ->subElementRect(option ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents,
            &button, control)
        .width();
}

int widthOf(const QFont& font, const QString& text)
{
    // A glyph may reach past its advance, so the wider of the advance and the inked bounding box
    // is taken; a text passes only if both fit.
    const QFontMetrics metrics(font);
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width());
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void everyElementSaysItsWords_data();
    void everyElementSaysItsWords();
    void switchingKeepsTheStateAndComesBackByteForByte_data();
    void switchingKeepsTheStateAndComesBackByteForByte();
    void startingInEnglishIsSwitchingToIt_data();
    void startingInEnglishIsSwitchingToIt();
    void readoutsAndResidualInEachLanguage_data();
    void readoutsAndResidualInEachLanguage();
    void qtsOwnButtonsFollowTheLanguage_data();
    void qtsOwnButtonsFollowTheLanguage();
    void messagesInEachLanguage_data();
    void messagesInEachLanguage();
    void everyTextFitsItsBoxAtEveryZoom_data();
    void everyTextFitsItsBoxAtEveryZoom();

private:
    // Builds a new window after destroying the previous one, so any reference returned by an
    // earlier call no longer refers to a live window.
    MainWindow& newWindow(const StartOptions& options = {});
    std::unique_ptr<MainWindow> m_window;
};

MainWindow& TestLanguage::newWindow(const StartOptions& options)
{
    m_window.reset();
    m_window = std::make_unique<MainWindow>();
    new Commands(*m_window); // the window owns them, as main() builds them
    applyStartOptions(*m_window, options);
    m_window->show();
    // qFatal rather than QVERIFY, which can only return from a void function; a window that never
    // shows ends the whole run.
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qFatal("the window was never shown");
    return *m_window;
}

// Destroys the window after each test function, so no state carries into the next.
void TestLanguage::cleanup() { m_window.reset(); }

// Two kinds of rows: layout elements missing from kWords whose only words are scale numbers,
// expected to read alike in both languages, and every kWords entry in each language. Any other
// unlisted element with words stops the run, so a new element cannot pass unchecked.
void TestLanguage::everyElementSaysItsWords_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("expected");
    // Every element of the table with a word to say is in the table above, but for the
    // numbers of the dioptre scale, which read alike in both languages.
    for (const layout::Element& row : layout::elements()) {
        const bool listed = std::any_of(std::begin(kWords), std::end(kWords),
            [&](const ElementWords& w) { return std::string_view(w.name) == row.name; });
        // An element says something when any of its text, tooltip or accessible name is non-empty.
        const bool says = *row.text || *row.tooltip || *row.accessibleName;
        // A number is a text that toInt parses to non-zero, or exactly "0"; a scale caption such
        // as "-5     0" does not parse, yields 0, and so must be listed in kWords, as it is.
        const bool number
            = QString::fromUtf8(row.text).toInt() != 0 || row.text == std::string_view("0");
        if (listed || !says)
            continue;
        if (!number)
            qFatal("%s has words the test does not list", row.name);
        // A scale number has no tooltip and a screen reader reads its text as its name; passing
        // drawn as true leaves out the tooltip line.
        const Words same { row.text, "", row.text };
        QTest::addRow("%s in Japanese", row.name)
            << row.name << Language::Japanese << linesOf(row.name, same, true);
        QTest::addRow("%s in English", row.name)
            << row.name << Language::English << linesOf(row.name, same, true);
    }
    for (const ElementWords& w : kWords) {
        // Label elements are drawn rather than widgets, so their expected lines carry no tooltip.
        const bool drawn = layout::row(probe::elementNamed(w.name)).kind == layout::Kind::Label;
        QTest::addRow("%s in Japanese", w.name)
            << w.name << Language::Japanese << linesOf(w.name, w.japanese, drawn);
        QTest::addRow("%s in English", w.name)
            << w.name << Language::English << linesOf(w.name, w.english, drawn);
    }
}

void TestLanguage::everyElementSaysItsWords()
{
    QFETCH(QString, element);
    QFETCH(Language, language);
    QFETCH(QStringList, expected);
    MainWindow& window = newWindow();
    // The way there and back: English, then Japanese again, must say the same as a new window.
    window.setLanguage(Language::English);
    // For Japanese rows this is the way there and back; for English rows the second call sets the
    // language already set.
    window.setLanguage(language);
    QCOMPARE(languageProbe::textsOf(window, probe::elementNamed(element)), expected);
}

void TestLanguage::switchingKeepsTheStateAndComesBackByteForByte_data()
{
    QTest::addColumn<StartOptions>("options");
    QTest::addColumn<QString>("typed"); // typed into Text1 before the switch
    QTest::addColumn<bool>("fullScreen");

    StartOptions corrected;
    corrected.eye = setting(12, 16, 180); // -2.00 / -1.00 x 180
    corrected.lens = setting(16, 18, 90); // -1.00 / -0.50 x 90
    StartOptions zoomed = corrected;
    zoomed.zoomPercent = 150;
    StartOptions eyeOnly;
    eyeOnly.eye = setting(30, 8, 90);

    QTest::newRow("start") << StartOptions {} << QString() << false;
    QTest::newRow("eye only") << eyeOnly << QString() << false;
    QTest::newRow("a lens worn, its residual stated") << corrected << QString() << false;
    // Full-width letters, a sign, digits and Latin letters, none of which the program writes into
    // the field itself.
    QTest::newRow("a read-out typed over") << corrected << "ＳＣ-1.5abc" << false;
    QTest::newRow("zoomed to 150 %") << zoomed << QString() << false;
    QTest::newRow("full screen") << corrected << QString() << true;
}

void TestLanguage::switchingKeepsTheStateAndComesBackByteForByte()
{
    QFETCH(StartOptions, options);
    QFETCH(QString, typed);
    QFETCH(bool, fullScreen);
    MainWindow& window = newWindow(options);
    if (!typed.isEmpty()) {
        auto* field = window.widget(layout::field("Text1"));
        field->setFocus();
        // As a keyboard or an input method delivers them, Japanese characters included.
        for (const QChar c : typed) {
            // Qt::Key_unknown carries only the character, so the field inserts the event's text as
            // an input method would deliver it.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field, &press);
        }
        // isModified is set by user edits and not by setText, so this confirms the events arrived
        // as typing.
        QVERIFY(field->isModified());
    }
    if (fullScreen) {
        window.setFullScreenMode(true);
        // Full screen goes through the window system, so the state is polled until it arrives.
        QTRY_VERIFY(window.windowState().testFlag(Qt::WindowFullScreen));
    }
    // Captured in Japanese, the language a new window starts in, as the reference for the way
    // back.
    const QStringList japanese = languageProbe::everyText(window);
    const QStringList state = probe::snapshot(window);
    const int zoom = window.zoomPercent();
    const double scale = window.scale();
    QCOMPARE(languageProbe::textNotIn(window, Language::Japanese), QString());

    window.setLanguage(Language::English);
    QCOMPARE(window.language(), Language::English);
    QCOMPARE(languageProbe::textNotIn(window, Language::English), QString());
    QCOMPARE(probe::readoutMismatch(window, Language::English), QString());
    // The state may differ only in the program's own words; places, values, choices and typed text
    // must match.
    QCOMPARE(withoutWrittenWords(probe::snapshot(window)), withoutWrittenWords(state));
    QCOMPARE(window.zoomPercent(), zoom);
    QCOMPARE(window.scale(), scale);
    QCOMPARE(window.isFullScreenMode(), fullScreen);
    const QStringList english = languageProbe::everyText(window);
    // English must differ somewhere, or the switch changed nothing.
    QVERIFY(english != japanese);

    window.setLanguage(Language::Japanese);
    // Back in Japanese, every text and the whole snapshot must equal the first capture exactly,
    // and English a second time must equal the first English.
    QCOMPARE(languageProbe::everyText(window), japanese);
    QCOMPARE(probe::snapshot(window), state);
    window.setLanguage(Language::English);
    QCOMPARE(languageProbe::everyText(window), english);
}

void TestLanguage::startingInEnglishIsSwitchingToIt_data()
{
    QTest::addColumn<StartOptions>("options");
    StartOptions corrected;
    corrected.eye = setting(4, 0, 90); // -4.00 / -5.00 x 90
    corrected.lens = setting(36, 10, 180); // +4.00 / -2.50 x 180
    StartOptions zoomed = corrected;
    zoomed.zoomPercent = 200;
    QTest::newRow("start") << StartOptions {};
    QTest::newRow("a lens worn") << corrected;
    QTest::newRow("zoomed to 200 %") << zoomed;
}

// A window started in English must match a Japanese one switched to English, texts and state
// alike.
void TestLanguage::startingInEnglishIsSwitchingToIt()
{
    QFETCH(StartOptions, options);
    StartOptions english = options;
    english.language = Language::English;
    MainWindow& started = newWindow(english);
    QCOMPARE(started.language(), Language::English);
    const QStringList startedTexts = languageProbe::everyText(started);
    const QStringList startedState = probe::snapshot(started);

    // This call destroys the first window, so started is not used past this point.
    MainWindow& switched = newWindow(options);
    QCOMPARE(switched.language(), Language::Japanese);
    switched.setLanguage(Language::English);
    QCOMPARE(languageProbe::everyText(switched), startedTexts);
    QCOMPARE(probe::snapshot(switched), startedState);
}

void TestLanguage::readoutsAndResidualInEachLanguage_data()
{
    QTest::addColumn<StartOptions>("options");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("readouts"); // Text1 .. Text6
    QTest::addColumn<QString>("residual"); // empty while none is stated

    StartOptions corrected;
    corrected.eye = setting(12, 16, 180); // -2.00 / -1.00 x 180
    corrected.lens = setting(16, 18, 90); // -1.00 / -0.50 x 90
    StartOptions extremes;
    extremes.eye = setting(40, 0, 180); // +5.00 / -5.00 x 180
    extremes.lens = setting(0, 0, 90); // -5.00 / -5.00 x 90
    // The lens's axis crosses the eye's, so the eye's −2 and −3 meridians meet the lens's −1.5 and
    // −1, leaving −0.5 and −2: S−0.50 C−1.50 at the eye's axis 180.
    QTest::newRow("a lens at the crossed axis, Japanese")
        << corrected << Language::Japanese
        << QStringList { "Ｓ-2.00Ｄ", "Ｃ-1.00Ｄ", "Ａ180゜", "Ｓ-1.00Ｄ", "Ｃ-0.50Ｄ", "Ａ90゜" }
        << "残余度数は　Ｓ-0.50Ｄ Ｃ-1.50Ｄ Ａ180゜です";
    QTest::newRow("a lens at the crossed axis, English")
        << corrected << Language::English
        << QStringList { "S-2.00D", "C-1.00D", "A180°", "S-1.00D", "C-0.50D", "A90°" }
        << "Residual refraction: S-0.50D C-1.50D A180°";
    // The widest read-outs and the longest sentence the sliders can make: the eye's meridians
    // +5 and 0 behind the lens's -10 and -5 leave +15 and +5.
    QTest::newRow("the ends of the sliders, English")
        << extremes << Language::English
        << QStringList { "S+5.00D", "C-5.00D", "A180°", "S-5.00D", "C-5.00D", "A90°" }
        << "Residual refraction: S+15.00D C-10.00D A180°";
    QTest::newRow("the ends of the sliders, Japanese")
        << extremes << Language::Japanese
        << QStringList { "Ｓ+5.00Ｄ", "Ｃ-5.00Ｄ", "Ａ180゜", "Ｓ-5.00Ｄ", "Ｃ-5.00Ｄ", "Ａ90゜" }
        << "残余度数は　Ｓ+15.00Ｄ Ｃ-10.00Ｄ Ａ180゜です";
    // Read-outs the program has not written yet show the table's words in the language.
    StartOptions plus;
    plus.eye = setting(31, 20, 180); // +2.75
    // The cylinder read-outs, which the program has not written, still show the layout's words
    // Text2 and Text5, and no residual sentence is shown, so an empty string is expected.
    QTest::newRow("a plus sphere alone, English")
        << plus << Language::English
        << QStringList { "S+2.75D", "Text2", "A180°", "S0.00D", "Text5", "A180°" } << QString();
}

void TestLanguage::readoutsAndResidualInEachLanguage()
{
    QFETCH(StartOptions, options);
    QFETCH(Language, language);
    QFETCH(QStringList, readouts);
    QFETCH(QString, residual);
    options.language = language;
    MainWindow& window = newWindow(options);
    const char* fields[] = { "Text1", "Text2", "Text3", "Text4", "Text5", "Text6" };
    QStringList shown;
    for (const char* name : fields) {
        const QLineEdit* field = window.widget(layout::FieldId { probe::elementNamed(name) });
        shown << field->text();
    }
    QCOMPARE(shown, readouts);
    const DrawnElement* sentence = window.drawn(layout::id("Label6"));
    // A hidden sentence counts as empty, whatever text it may still hold.
    QCOMPARE(sentence->isShown() ? sentence->text() : QString(), residual);
}

void TestLanguage::qtsOwnButtonsFollowTheLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("save");
    // Words from Qt's own translations rather than the program's.
    QTest::newRow("Japanese") << Language::Japanese << "キャンセル"
                              << "保存(S)";
    QTest::newRow("English") << Language::English << "Cancel"
                             << "Save";
}

void TestLanguage::qtsOwnButtonsFollowTheLanguage()
{
    QFETCH(Language, language);
    QFETCH(QString, cancel);
    QFETCH(QString, save);
    MainWindow& window = newWindow();
    window.setLanguage(language);
    // Strips mnemonic markers so the comparison reads each label as shown.
    const auto plain = [](QString text) { return text.remove('&'); };

    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Ok | QMessageBox::Cancel, &window);
    QCOMPARE(plain(box.button(QMessageBox::Cancel)->text()), cancel);
    QCOMPARE(plain(box.button(QMessageBox::Ok)->text()), QString("OK"));

    QFileDialog dialog(&window);
    // The non-native dialog is built from Qt widgets, so its button box can be found as a child.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(plain(buttons->button(QDialogButtonBox::Cancel)->text()), cancel);
    QStringList accepting;
    for (QAbstractButton* b : buttons->buttons())
        if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
            accepting << plain(b->text());
    // Exactly one accepting button is expected, labelled with the save word.
    QCOMPARE(accepting, QStringList { save });
}

void TestLanguage::messagesInEachLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("printTitle");
    QTest::addColumn<QString>("printText"); // two pages that found no print server
    QTest::addColumn<QString>("printAdvice");
    QTest::addColumn<QString>("saveFailure"); // a figure for a folder that does not exist
    QTest::newRow("Japanese")
        << Language::Japanese << "印刷"
        << "印刷できませんでした（2 件）。"
        << "印刷サーバー（CUPS）に接続できません。印刷サービスが動いているか確認してください。"
        << "図を保存できませんでした（figure.svg）。"
           "保存先のフォルダがありません。別の場所を選んでください。";
    QTest::newRow("English") << Language::English << "Print"
                             << "Not printed (2 pages)."
                             << "The print server (CUPS) cannot be reached. Check that the "
                                "printing service is running."
                             << "The figure could not be saved (figure.svg). The folder to save "
                                "in does not exist. Choose another place.";
}

void TestLanguage::messagesInEachLanguage()
{
    QFETCH(Language, language);
    QFETCH(QString, printTitle);
    QFETCH(QString, printText);
    QFETCH(QString, printAdvice);
    QFETCH(QString, saveFailure);
    MainWindow& window = newWindow();
    window.setLanguage(language);

    PrintMessage message(&window);
    // Both reports of the same failure go into one box, whose text counts them as two pages.
    const printing::Result noServer { printing::Outcome::NoServer, {}, "connect: Host is down" };
    message.report(noServer);
    message.report(noServer);
    QVERIFY(message.box());
    QCOMPARE(message.box()->windowTitle(), printTitle);
    QCOMPARE(message.box()->text(), printText);
    QCOMPARE(message.box()->informativeText(), printAdvice);
    // The print system's own words stay as it said them, in the details.
    QVERIFY(message.box()->detailedText().contains("connect: Host is down"));
    message.close();

    // The temporary folder exists but "missing" inside it does not, so saving must fail with the
    // missing-folder problem.
    const QTemporaryDir folder;
    const std::optional<figure::Problem> problem = figure::save(
        window.clientPicture(), window.windowTitle(), folder.filePath("missing/figure.svg"), 1.0);
    QVERIFY(problem);
    QCOMPARE(figure::message(*problem), saveFailure);
}

void TestLanguage::everyTextFitsItsBoxAtEveryZoom_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("zoom");
    // Each zoom step in each language is its own row.
    for (int step : zoom::kSteps) {
        QTest::addRow("Japanese at %d %%", step) << Language::Japanese << step;
        QTest::addRow("English at %d %%", step) << Language::English << step;
    }
}

void TestLanguage::everyTextFitsItsBoxAtEveryZoom()
{
    QFETCH(Language, language);
    QFETCH(int, zoom);
    // Controls take their fonts and boxes at each zoom, so each step is measured on its own; the
    // drawing is the 100 % picture magnified, measured here at each step's font all the same.
    QScreen* large = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == "uhd")
            large = screen;
    QVERIFY2(large, "the offscreen platform was not given offscreen_screens.json");
    // Built here rather than with newWindow because the screen must be set before the window is
    // shown.
    m_window = std::make_unique<MainWindow>();
    new Commands(*m_window); // the window owns them, as main() builds them
    m_window->setScreen(large);
    m_window->move(large->geometry().topLeft() + QPoint(20, 20));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    MainWindow& window = *m_window;
    window.setLanguage(language);
    window.setZoom(zoom);
    QCOMPARE(window.zoomPercent(), zoom);
    const double scale = zoom / 100.0;

    QStringList tooWide;
    // Records every text wider than its room instead of failing at the first, so one run lists
    // every overflow.
    const auto check = [&](const char* name, const QFont& font, int room, const QString& text) {
        if (const int width = widthOf(font, text); width > room)
            tooWide
                << QString("%1 \"%2\" is %3 px wide in %4 px").arg(name, text).arg(width).arg(room);
    };
    for (const layout::Element& row : layout::elements()) {
        const layout::ElementId element = probe::elementNamed(row.name);
        // Drawn elements: only labels are measured, in the layout font scaled to the step and
        // against the width the layout gives them at that scale; Label6 is checked against every
        // residual sentence and the meridian labels against their widest forms, since their
        // current text may be short or empty.
        if (const DrawnElement* label = window.drawn(element)) {
            if (row.kind != layout::Kind::Label)
                continue;
            const QFont font = fonts::fontFor(row.font, scale);
            const int room = zoomProbe::expectedGeometry(row, scale, QPoint()).width();
            const std::string_view name(row.name);
            const QStringList texts = name == "Label6" ? residualSentences(language)
                : name == "Label7" || name == "Label8" || name == "Label9" || name == "Label10"
                ? meridianLabels(language)
                : QStringList { label->text() };
            for (const QString& text : texts)
                check(row.name, font, room, text);
            continue;
        }
        QWidget* control = window.control(element);
        // A read-out must fit every value its slider or axis can show, plus whatever it shows now.
        if (row.kind == layout::Kind::TextField) {
            const QStringList texts = readoutsOf(row.name, language)
                << control->property("text").toString();
            for (const QString& text : texts)
                check(row.name, control->font(), roomForText(control), text);
        } else if (row.kind == layout::Kind::PushButton || row.kind == layout::Kind::OptionButton) {
            check(row.name, control->font(), roomForText(control),
                control->property("text").toString());
        } else if (row.kind == layout::Kind::Panel && *row.text) {
            // The caption sits in the top edge, indented, with 2 pixels clear on either side.
            const QFont font = fonts::fontFor(row.font, scale);
            // At 150 % the indent takes lround(2 · 8 · 1.5) = 24 pixels off the panel's width; the
            // caption measured is the panel's accessible name.
            check(row.name, font, control->width() - int(std::lround(2 * 8 * scale)),
                control->accessibleName());
        }
    }
    // Fails once, with every overflow listed one per line.
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join('\n')));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
