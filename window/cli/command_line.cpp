#include "command_line.h"

#include "figure_target.h"
#include "languages.h"
#include "lecture_file.h"
#include "option_values.h"
#include "random_sequence.h"
#include "view_settings.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using optionValues::axisValues;
using optionValues::dioptresSpan;
using optionValues::dioptresStep;
using optionValues::figureSuffixes;
using optionValues::languageValues;
using optionValues::pupilValues;
using optionValues::readExport;
using optionValues::readLanguage;
using optionValues::readPupil;
using optionValues::readScale;
using optionValues::readSetting;
using optionValues::readTarget;
using optionValues::readViewExport;
using optionValues::readViewSize;
using optionValues::readZoom;
using optionValues::targetValues;
using optionValues::viewSizeValues;
using optionValues::zoomValues;

// "in English (en) or in Japanese (ja, as without this option)": the languages of the table.
QString languageChoices()
{
    QStringList choices;
    for (const optics::LanguageRow& row : optics::kLanguages)
        choices << QStringLiteral("in %1 (%2%3)")
                       .arg(QString::fromUtf8(row.name.data(), qsizetype(row.name.size())),
                           QString::fromUtf8(row.code.data(), qsizetype(row.code.size())),
                           optics::isTextsOwn(row) ? QStringLiteral(", as without this option")
                                                   : QString());
    return optionValues::alternatives(choices);
}

// Puts a value read from an option into the options; gives the reason a value is not allowed.
template <typename T, typename Store>
QString store(const std::variant<T, QString>& read, StartOptions& options, Store put)
{
    if (const QString* reason = std::get_if<QString>(&read))
        return *reason;
    put(options, std::get<T>(read));
    return {};
}

// The options that ask for a figure instead of the window.
const char kExport[] = "export";
const char kExportView[] = "export-view";

// Why a figure's file is not its own, given the file of the other figure; empty when it is.
QString sharedFile(const QString& path, const QString& other, const char* otherOption)
{
    switch (figure::overlapOf(path, other)) {
    case figure::Overlap::None:
        return {};
    case figure::Overlap::OneFile:
        return QStringLiteral("%1 is the file of --%2 too; give each its own file")
            .arg(path, QLatin1String(otherOption));
    case figure::Overlap::CaseOnly:
        return QStringLiteral("%1 differs from %2, the file of --%3, only in letter case, which "
                              "some file systems do not tell apart; give each its own file")
            .arg(path, other, QLatin1String(otherOption));
    }
    return {};
}

// The options of a lecture: its file, and its case applied first.
const char kLecture[] = "lecture";
const char kCase[] = "case";

// A lecture file, read at once: a bad one is told as any other mistake of the command line is,
// before anything is shown.
QString openLecture(const QString& path, StartOptions& options)
{
    if (options.lecture)
        return QStringLiteral("%1: only one lecture can be opened, and %2 is given already")
            .arg(path, options.lecture->path);
    std::variant<lecture::Lecture, lectureFile::OpenProblem> opened = lectureFile::open(path);
    if (const auto* problem = std::get_if<lectureFile::OpenProblem>(&opened))
        return QStringLiteral("%1: %2").arg(path, lectureFile::englishReason(*problem));
    options.lecture = LectureStart { path, std::get<lecture::Lecture>(std::move(opened)) };
    return {};
}

// What the lecture's options ask that only the whole line can tell: a case within the lecture,
// and no eye, lens or mode beside the case that sets them.
QString lectureMistake(const StartOptions& options, bool caseGiven)
{
    if (!options.lecture) {
        if (caseGiven)
            return QStringLiteral("--case: only with a lecture, given as --lecture FILE or as "
                                  "FILE.orvalin");
        return {};
    }
    const std::size_t cases = options.lecture->lecture.cases.size();
    if (std::size_t(options.lectureCase) > cases)
        return QStringLiteral("--case: %1 is out of range; the lecture has %2, use %3")
            .arg(QString::number(options.lectureCase),
                cases == 1 ? QStringLiteral("1 case") : QStringLiteral("%1 cases").arg(cases),
                cases == 1 ? QStringLiteral("1") : QStringLiteral("1 to %1").arg(cases));
    for (const auto& [given, name] : { std::pair { options.eye.has_value(), "eye" },
             { options.lens.has_value(), "lens" }, { options.anyAxis, "any-axis" } })
        if (given)
            return QStringLiteral(
                "--%1: not with a lecture, whose case sets the eye, the lens and the mode")
                .arg(QLatin1String(name));
    return {};
}

// A practice round: --practice, followed by its seed if one is given.
const char kPractice[] = "practice";

// One option of the command line: its name, the name of its value in --help (none for a
// switch), its line in --help, what its value is when none is given, the feature it serves,
// and how its value is read into the options (the reason when it is not allowed). Options are
// read in the order of this table, so an option may look at those above it.
struct OptionEntry {
    const char* name;
    const char* valueName;
    QString description;
    QString needs;
    Feature feature;
    QString (*read)(const QString& value, StartOptions& options);
};

const std::array kOptions {
    OptionEntry { "eye", "S,C,A",
        QStringLiteral("Start with the eye's sphere S and cylinder C in dioptres and its axis A in "
                       "degrees, written as the read-outs show them, e.g. -2.00,-1.00,180: S from "
                       "%1 and C from %2, in steps of %3; A %4, where one other than 90 or 180 "
                       "starts in the any-axis mode.")
            .arg(dioptresSpan(dial::kSphereRange), dioptresSpan(dial::kCylinderRange),
                dioptresStep(), axisValues()),
        QStringLiteral("sphere,cylinder,axis such as -2.00,-1.00,180"), Feature::Settings,
        [](const QString& value, StartOptions& options) {
            return store(readSetting(value), options,
                [](StartOptions& o, const dial::ControlPositions& s) { o.eye = s; });
        } },
    OptionEntry { "lens", "S,C,A",
        QStringLiteral(
            "Start with the corrective lens panel open and the lens set as --eye sets the eye."),
        QStringLiteral("sphere,cylinder,axis such as -1.00,-0.50,90"), Feature::Settings,
        [](const QString& value, StartOptions& options) {
            return store(readSetting(value), options,
                [](StartOptions& o, const dial::ControlPositions& s) { o.lens = s; });
        } },
    OptionEntry { "any-axis", "",
        QStringLiteral("Start in the any-axis mode: each axis on a scroll bar of whole degrees "
                       "from 1 to 180, the residual in minus-cylinder form at its own axis."),
        QString(), Feature::Settings,
        [](const QString&, StartOptions& options) {
            options.anyAxis = true;
            return QString();
        } },
    OptionEntry { kPractice, "",
        QStringLiteral("--practice [SEED]: start a practice round, a hidden eye to refract with "
                       "the lens panel. The eyes come from the sequence of SEED, one to sixteen "
                       "hexadecimal digits, so that a class shares its patients; without it, "
                       "from a fresh seed the round shows. With --any-axis, at any axis."),
        QString(), Feature::Practice,
        [](const QString&, StartOptions& options) {
            options.practice = PracticeStart {};
            return QString();
        } },
    OptionEntry { kLecture, "FILE",
        QStringLiteral("Open the lecture file FILE and apply its first case, or the one --case "
                       "names."),
        QStringLiteral("a lecture file such as lecture.orvalin"), Feature::Lecture, openLecture },
    OptionEntry { kCase, "N",
        QStringLiteral("With a lecture, apply its case N, counted from 1, instead of the first."),
        QStringLiteral("a case's number, from 1"), Feature::Lecture,
        [](const QString& value, StartOptions& options) {
            bool whole = false;
            const int number = value.trimmed().toInt(&whole);
            if (!whole || number < 1)
                return QStringLiteral("%1 is not a case's number; use a whole number from 1")
                    .arg(value.isEmpty() ? QStringLiteral("\"\"") : value);
            options.lectureCase = number;
            return QString();
        } },
    OptionEntry { "zoom", "PERCENT",
        QStringLiteral("Show the window at %1 percent of its size.").arg(zoomValues()),
        zoomValues(), Feature::Zoom,
        [](const QString& value, StartOptions& options) {
            return store(
                readZoom(value), options, [](StartOptions& o, int z) { o.zoomPercent = z; });
        } },
    OptionEntry { "fullscreen", "", QStringLiteral("Start in full screen."), QString(),
        Feature::FullScreen,
        [](const QString&, StartOptions& options) {
            options.fullscreen = true;
            return QString();
        } },
    OptionEntry { "language", "LANG",
        QStringLiteral("Show the window's texts %1.").arg(languageChoices()), languageValues(),
        Feature::Language,
        [](const QString& value, StartOptions& options) {
            return store(readLanguage(value), options,
                [](StartOptions& o, optics::Language l) { o.language = l; });
        } },
    OptionEntry { kExport, "FILE",
        QStringLiteral("Write the figure to FILE, a %1 file in an existing, writable folder, and "
                       "exit without showing the window.")
            .arg(figureSuffixes()),
        QStringLiteral("a %1 file").arg(figureSuffixes()), Feature::Export,
        [](const QString& value, StartOptions& options) {
            return store(readExport(value), options,
                [](StartOptions& o, const ExportRequest& e) { o.exportTo = e; });
        } },
    OptionEntry { "scale", "N",
        QStringLiteral("With --export to a .png file, N pixels of the picture to a pixel of the "
                       "window, from 0.5 to 8 (1 unless given)."),
        QStringLiteral("a number from 0.5 to 8"), Feature::Export,
        [](const QString& value, StartOptions& options) {
            const std::variant<double, QString> scale = readScale(value);
            if (std::holds_alternative<double>(scale)
                && (!options.exportTo || options.exportTo->format != ExportRequest::Format::Png))
                return QStringLiteral("only with --export to a .png file");
            return store(scale, options, [](StartOptions& o, double n) { o.exportTo->scale = n; });
        } },
    OptionEntry { "patient-view", "",
        QStringLiteral("Open the patient's view, what the patient sees, beside the window."),
        QString(), Feature::PatientView,
        [](const QString&, StartOptions& options) {
            options.view.open = true;
            return QString();
        } },
    OptionEntry { "target", "TARGET",
        QStringLiteral("Show TARGET in the patient's view: %1 (%2 unless given).")
            .arg(targetValues(),
                QString::fromUtf8(vision::kTargets.front().code.data(),
                    qsizetype(vision::kTargets.front().code.size()))),
        targetValues(), Feature::PatientView,
        [](const QString& value, StartOptions& options) {
            return store(readTarget(value), options,
                [](StartOptions& o, vision::Target t) { o.view.settings.target = t; });
        } },
    OptionEntry { "pupil", "MM",
        QStringLiteral("See the patient's view through a pupil of MM millimetres, %1 (%2 unless "
                       "given).")
            .arg(pupilValues(), QString::number(vision::kUsualPupilMm)),
        QStringLiteral("%1 millimetres").arg(pupilValues()), Feature::PatientView,
        [](const QString& value, StartOptions& options) {
            return store(readPupil(value), options,
                [](StartOptions& o, double mm) { o.view.settings.pupilMm = mm; });
        } },
    OptionEntry { "view-size", "N",
        QStringLiteral("Make the patient's view N x N pixels, %1 (%2 unless given).")
            .arg(viewSizeValues())
            .arg(vision::kUsualViewSize),
        QStringLiteral("pixels from %1").arg(viewSizeValues()), Feature::PatientView,
        [](const QString& value, StartOptions& options) {
            return store(readViewSize(value), options,
                [](StartOptions& o, int pixels) { o.view.settings.size = pixels; });
        } },
    OptionEntry { kExportView, "FILE",
        QStringLiteral("Write the patient's view to FILE, a .png file in an existing, writable "
                       "folder, and exit without showing the window; with --export, both are "
                       "written."),
        QStringLiteral("a .png file"), Feature::PatientView,
        [](const QString& value, StartOptions& options) {
            const std::variant<ExportRequest, QString> request = readViewExport(value);
            if (const ExportRequest* e = std::get_if<ExportRequest>(&request);
                e && options.exportTo)
                if (const QString shared = sharedFile(e->path, options.exportTo->path, kExport);
                    !shared.isEmpty())
                    return shared;
            return store(request, options,
                [](StartOptions& o, const ExportRequest& e) { o.view.exportTo = e; });
        } },
};

// An argument that is neither an option nor an option's value, read in the order of this table
// by its reader (the whole line of the reason when it is not allowed): its name in the usage
// line, its line in --help, the feature it serves, and which arguments it takes. Any other
// argument is a mistake.
struct PositionalEntry {
    const char* name;
    const char* description;
    Feature feature;
    bool (*takes)(const QString& argument);
    QString (*read)(const QString& value, StartOptions& options);
};

// A lecture file, by its suffix, as the desktop hands over a file opened with the program.
const std::array kPositionals {
    PositionalEntry { "[FILE.orvalin]", "A lecture file to open, as --lecture FILE opens it.",
        Feature::Lecture, lectureFile::hasLectureSuffix, openLecture },
};

// Qt's own options, as QGuiApplication and QApplication document them: each one's name and how
// it takes its value. QApplication takes them out of the line itself when it is made; they are
// known here so that the line is read whole, once, before Qt is started, and anything else is
// refused without a display. Hidden from --help, whose description names them. (-dialogs= and
// -fontengine= are Windows' alone.)
enum class QtValue {
    None, // a switch: -reverse
    Next, // the next argument, and only that: Qt leaves "-platform=offscreen" in the line unread
    NextOrJoined, // the next argument or after "=": -style fusion, -style=fusion
};

struct QtOptionEntry {
    const char* name;
    const char* valueName; // in messages
    QtValue value;
};

const std::array kQtOptions {
    QtOptionEntry { "style", "STYLE", QtValue::NextOrJoined },
    QtOptionEntry { "stylesheet", "FILE", QtValue::NextOrJoined },
    QtOptionEntry { "widgetcount", "", QtValue::None },
    QtOptionEntry { "reverse", "", QtValue::None },
    QtOptionEntry { "qmljsdebugger", "VALUE", QtValue::NextOrJoined },
    QtOptionEntry { kQtPlatformOption, "NAME[:OPTIONS]", QtValue::Next },
    QtOptionEntry { "platformpluginpath", "PATH", QtValue::Next },
    QtOptionEntry { "platformtheme", "NAME", QtValue::Next },
    QtOptionEntry { "plugin", "NAME", QtValue::Next },
    QtOptionEntry { "qwindowgeometry", "GEOMETRY", QtValue::Next },
    QtOptionEntry { "qwindowicon", "ICON", QtValue::Next },
    QtOptionEntry { "qwindowtitle", "TITLE", QtValue::Next },
    QtOptionEntry { "session", "SESSION", QtValue::Next },
    QtOptionEntry { kQtDisplayOption, "DISPLAY", QtValue::Next },
    QtOptionEntry { "geometry", "GEOMETRY", QtValue::Next },
};

const QtOptionEntry* qtOptionNamed(const QString& name)
{
    for (const QtOptionEntry& entry : kQtOptions)
        if (name == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}

const char kHelp[] = "help";
const char kVersion[] = "version";

const char kDescription[] = "Teaching simulator for the optics of the eye.\n"
                            "It also takes Qt's own options, such as -platform NAME and -display "
                            "DISPLAY.";

template <typename Entry, std::size_t N>
std::vector<const Entry*> offered(const std::array<Entry, N>& table, Features features)
{
    std::vector<const Entry*> entries;
    for (const Entry& entry : table)
        if (features.testFlag(entry.feature))
            entries.push_back(&entry);
    return entries;
}

QString dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// "--eye, --lens, --help and --version"
QString optionList(const std::vector<const OptionEntry*>& entries)
{
    QStringList names;
    for (const OptionEntry* entry : entries)
        names << dashed(QString::fromLatin1(entry->name));
    names << dashed(QString::fromLatin1(kHelp)) << dashed(QString::fromLatin1(kVersion));
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

ParseResult answer(ParseResult::Outcome outcome, const QString& text)
{
    ParseResult result;
    result.outcome = outcome;
    result.text = text;
    return result;
}

ParseResult failure(const QString& line)
{
    return answer(ParseResult::Outcome::Error,
        oneLine(QString::fromLatin1(kProgramName) + QStringLiteral(": ") + line));
}

// The option an argument names, dashes and any "=value" left off: "--eye=1,0,90" names "eye".
QString optionName(const QString& argument)
{
    QString name = argument;
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    return name.section(u'=', 0, 0);
}

// The seed given with --practice, as "--practice=SEED" or as the argument after it that is
// neither an option nor taken by another reader (a lecture file): taken out of the line, so that
// the option reads as the switch it is to the parser. What follows "--" is left as it is.
struct PracticeSeed {
    QStringList arguments;
    std::optional<QString> seed;
};

PracticeSeed takePracticeSeed(const QStringList& arguments, bool (*takenElsewhere)(const QString&))
{
    PracticeSeed taken { arguments, std::nullopt };
    QStringList& line = taken.arguments;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QString& argument = line[i];
        if (argument == u"--")
            break;
        if (argument.size() < 2 || !argument.startsWith(u'-')
            || optionName(argument) != QLatin1String(kPractice))
            continue;
        if (argument.contains(u'=')) {
            taken.seed = argument.section(u'=', 1);
            line[i] = argument.section(u'=', 0, 0);
        } else if (i + 1 < line.size() && !line[i + 1].startsWith(u'-')
            && !(takenElsewhere && takenElsewhere(line[i + 1]))) {
            taken.seed = line.takeAt(i + 1);
        }
        break;
    }
    return taken;
}

// The seed read, or why it is none.
QString readPracticeSeed(const std::optional<QString>& seed, StartOptions& options)
{
    options.practice = PracticeStart {};
    if (!seed)
        return {};
    const std::optional<std::uint64_t> read = practice::parseSeed(seed->toStdString());
    if (!read)
        return QStringLiteral("%1 is not a seed; use one to sixteen hexadecimal digits, such as "
                              "00000000DEADBEEF")
            .arg(seed->isEmpty() ? QStringLiteral("\"\"") : *seed);
    options.practice->seed = *read;
    return {};
}

// What only the whole line can tell of a round: it dials its own eye behind its own lens in the
// window, so not beside a lecture, an eye, a lens or a figure.
QString practiceMistake(const StartOptions& options)
{
    if (!options.practice)
        return {};
    if (options.lecture)
        return QStringLiteral(
            "--practice: not with a lecture; a round's hidden eye replaces the lecture's cases");
    for (const auto& [given, name] : { std::pair { options.eye.has_value(), "eye" },
             { options.lens.has_value(), "lens" }, { options.exportTo.has_value(), "export" },
             { options.view.exportTo.has_value(), "export-view" } })
        if (given)
            return QStringLiteral("--%1: not with --practice, whose round dials its own hidden "
                                  "eye in the window")
                .arg(QLatin1String(name));
    return {};
}

// Qt's options on a line read without a mistake, each with its last value, as Qt reads them.
QMap<QString, QString> qtOptionsGiven(const QCommandLineParser& parser)
{
    QMap<QString, QString> given;
    for (const QtOptionEntry& entry : kQtOptions) {
        const QString name = QString::fromLatin1(entry.name);
        if (parser.isSet(name))
            given.insert(
                name, entry.value == QtValue::None ? QString() : parser.values(name).constLast());
    }
    return given;
}

const OptionEntry* entryNamed(const std::vector<const OptionEntry*>& entries, const QString& name)
{
    for (const OptionEntry* entry : entries)
        if (name == QLatin1String(entry->name))
            return entry;
    return nullptr;
}

// Whether an argument is an option that takes the argument after it as its value, of the
// program's or of Qt's.
bool takesNext(const QString& argument, const std::vector<const OptionEntry*>& entries)
{
    if (argument.contains(u'='))
        return false;
    const QString name = optionName(argument);
    if (const OptionEntry* entry = entryNamed(entries, name))
        return *entry->valueName;
    const QtOptionEntry* qt = qtOptionNamed(name);
    return qt && qt->value != QtValue::None;
}

bool isOption(const QString& argument) { return argument.size() > 1 && argument.startsWith(u'-'); }

// An argument that is neither an option nor an option's value, and whether it follows an option
// known to neither the program nor Qt, whose value it may be: that option is told instead.
struct Positional {
    QString text;
    bool afterUnknownOption;
};

// The positional arguments of a command line, the program's path left off, in order. What
// follows "--" is never an option.
std::vector<Positional> positionalsOf(
    const QStringList& given, const std::vector<const OptionEntry*>& entries)
{
    std::vector<Positional> found;
    bool afterUnknownOption = false;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString& argument = given[i];
        if (argument == u"--") {
            for (const QString& rest : given.mid(i + 1))
                found.push_back({ rest, false });
            break;
        }
        if (isOption(argument)) {
            const QString name = optionName(argument);
            if (takesNext(argument, entries))
                ++i; // its value
            afterUnknownOption = !entryNamed(entries, name) && !qtOptionNamed(name) && name != u"h"
                && name != QLatin1String(kHelp) && name != QLatin1String(kVersion)
                && !argument.contains(u'=');
            continue;
        }
        found.push_back({ argument, afterUnknownOption });
        afterUnknownOption = false;
    }
    return found;
}

// One of Qt's options that takes its value only as the next argument, given it after "=": Qt
// would leave it in the line unread, and the option would be dropped unseen.
QString joinedQtValue(const QStringList& given, const std::vector<const OptionEntry*>& entries)
{
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString& argument = given[i];
        if (argument == u"--")
            break;
        if (!isOption(argument))
            continue;
        const QtOptionEntry* qt = qtOptionNamed(optionName(argument));
        if (qt && qt->value == QtValue::Next && argument.contains(u'='))
            return QStringLiteral("%1 takes its value as the next argument: -%2 %3")
                .arg(argument.section(u'=', 0, 0), QLatin1String(qt->name),
                    QLatin1String(qt->valueName));
        if (takesNext(argument, entries))
            ++i;
    }
    return {};
}

// One of Qt's options without the value it takes, last on the line, or a switch of Qt's given a
// value: written as Qt writes its options, with one dash.
QString qtValueMistake(const QStringList& given)
{
    for (const QtOptionEntry& entry : kQtOptions) {
        const QString name = QString::fromLatin1(entry.name);
        if (entry.value != QtValue::None && !given.isEmpty() && optionName(given.last()) == name
            && !given.last().contains(u'='))
            return QStringLiteral("-%1 needs a value: %2")
                .arg(name, QLatin1String(entry.valueName));
        if (entry.value == QtValue::None)
            for (const QString& argument : given)
                if (argument.startsWith(u'-') && argument.contains(u'=')
                    && optionName(argument) == name)
                    return QStringLiteral("-%1 takes no value").arg(name);
    }
    return {};
}

// Why QCommandLineParser::parse() failed, in the program's own words: an option the program does
// not offer, an option without its value, or a switch given a value.
ParseResult parseFailure(const QCommandLineParser& parser, const QStringList& arguments,
    const std::vector<const OptionEntry*>& entries)
{
    const QStringList given = arguments.mid(1);
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString unknown = parser.unknownOptionNames().constFirst();
        QString shown = dashed(unknown);
        for (const QString& argument : given)
            if (argument.startsWith(u'-') && optionName(argument) == unknown) {
                shown = argument.section(u'=', 0, 0);
                break;
            }
        return failure(QStringLiteral("unknown option %1; the options are %2")
                           .arg(shown, optionList(entries)));
    }
    for (const OptionEntry* entry : entries) {
        const QString name = QString::fromLatin1(entry->name);
        if (*entry->valueName && !given.isEmpty() && optionName(given.last()) == name
            && !given.last().contains(u'='))
            return failure(QStringLiteral("--%1 needs a value: %2").arg(name, entry->needs));
        if (!*entry->valueName)
            for (const QString& argument : given)
                if (argument.startsWith(u'-') && argument.contains(u'=')
                    && optionName(argument) == name)
                    return failure(QStringLiteral("--%1 takes no value").arg(name));
    }
    if (const QString mistake = qtValueMistake(given); !mistake.isEmpty())
        return failure(mistake);
    return failure(parser.errorText());
}

QString helpText(
    const QCommandLineParser& parser, const std::vector<const PositionalEntry*>& positionals)
{
    // Qt's usage line names the running program, which is not known before QApplication is
    // made (and is the test's own program under test); the program's name stands there instead.
    const QString text = parser.helpText();
    QString usage = QStringLiteral("Usage: %1 [options]").arg(QString::fromLatin1(kProgramName));
    for (const PositionalEntry* entry : positionals)
        usage += u' ' + QString::fromLatin1(entry->name);
    return usage + text.mid(text.indexOf(u'\n'));
}

// A byte sequence of UTF-8 text at the start of bytes: its length, or 0 where none starts.
qsizetype utf8Sequence(QByteArrayView bytes)
{
    const auto at = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes[i]) : 0; };
    const auto continues = [&](qsizetype i) { return (at(i) & 0xC0) == 0x80; };
    const uchar lead = at(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(1) ? 2 : 0;
    // The second byte's range leaves out overlong forms, surrogates and what lies beyond U+10FFFF.
    const uchar second = at(1);
    if (lead >= 0xE0 && lead <= 0xEF) {
        const bool fits = lead == 0xE0 ? second >= 0xA0 && second <= 0xBF
            : lead == 0xED             ? second >= 0x80 && second <= 0x9F
                                       : continues(1);
        return fits && continues(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool fits = lead == 0xF0 ? second >= 0x90 && second <= 0xBF
            : lead == 0xF4             ? second >= 0x80 && second <= 0x8F
                                       : continues(1);
        return fits && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

// The first character of bytes that are not text (see decodedArgument).
constexpr char16_t kFirstByteNotText = 0xDC00;

} // namespace

QString programVersion() { return QStringLiteral(ORVALIN_VERSION); }

QString decodedArgument(QByteArrayView bytes)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        if (const qsizetype length = utf8Sequence(bytes.sliced(i))) {
            text += QString::fromUtf8(bytes.sliced(i, length));
            i += length;
        } else {
            text += QChar(char16_t(kFirstByteNotText + uchar(bytes[i++])));
        }
    }
    return text;
}

QString oneLine(const QString& text)
{
    QString line;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\n')
            line += QStringLiteral("\\n");
        else if (code == u'\t')
            line += QStringLiteral("\\t");
        else if (code == u'\r')
            line += QStringLiteral("\\r");
        else if (code < 0x20 || code == 0x7F)
            line += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        else if (code >= 0x80 && code <= 0x9F)
            line += QStringLiteral("\\u%1").arg(int(code), 4, 16, QLatin1Char('0'));
        else if (code >= kFirstByteNotText + 0x80 && code <= kFirstByteNotText + 0xFF)
            line += QStringLiteral("\\x%1").arg(int(code - kFirstByteNotText), 2, 16);
        else
            line += c;
    }
    return line;
}

ParseResult parseCommandLine(const QStringList& arguments, Features features)
{
    const std::vector<const OptionEntry*> entries = offered(kOptions, features);
    const std::vector<const PositionalEntry*> positionalEntries = offered(kPositionals, features);
    QCommandLineParser parser;
    // Like Qt's own options, ours may be written with one dash: -eye is --eye.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    for (const OptionEntry* entry : entries)
        parser.addOption(QCommandLineOption(QString::fromLatin1(entry->name), entry->description,
            QString::fromLatin1(entry->valueName)));
    parser.addOption(
        { { QStringLiteral("h"), QString::fromLatin1(kHelp) }, QStringLiteral("Show this help.") });
    parser.addOption({ QString::fromLatin1(kVersion), QStringLiteral("Show the version.") });
    for (const QtOptionEntry& entry : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(entry.name), QString(),
            entry.value == QtValue::None ? QString() : QString::fromLatin1(entry.valueName));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const PositionalEntry* entry : positionalEntries)
        parser.addPositionalArgument(
            QString::fromLatin1(entry->name), QString::fromLatin1(entry->description));

    // The seed of --practice is its own argument or none, which the parser's options cannot say.
    const bool practiceOffered = features.testFlag(Feature::Practice);
    const PracticeSeed practiceSeed = practiceOffered
        ? takePracticeSeed(arguments,
            [](const QString& argument) {
                return std::ranges::any_of(kPositionals,
                    [&](const PositionalEntry& entry) { return entry.takes(argument); });
            })
        : PracticeSeed { arguments, std::nullopt };
    const QStringList& line = practiceSeed.arguments;
    const bool parsed = parser.parse(line);
    if (parser.isSet(QString::fromLatin1(kHelp)))
        return answer(ParseResult::Outcome::Help, helpText(parser, positionalEntries));
    if (parser.isSet(QString::fromLatin1(kVersion)))
        return answer(ParseResult::Outcome::Version,
            QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgramName), programVersion()));
    // A figure is drawn off the screen, whatever else the line holds.
    const auto asked = [&](ParseResult result) {
        for (const char* name : { kExport, kExportView })
            result.asksForFigure = result.asksForFigure
                || (entryNamed(entries, QString::fromLatin1(name))
                    && parser.isSet(QString::fromLatin1(name)));
        return result;
    };
    // An argument beyond those the program takes is a mistake.
    std::size_t taken = 0;
    for (const Positional& positional : positionalsOf(line.mid(1), entries)) {
        if (positional.afterUnknownOption)
            continue;
        if (taken < positionalEntries.size() && positionalEntries[taken]->takes(positional.text)) {
            ++taken;
            continue;
        }
        return asked(failure(QStringLiteral("unexpected argument %1; the options are %2")
                                 .arg(positional.text, optionList(entries))));
    }
    if (const QString mistake = joinedQtValue(line.mid(1), entries); !mistake.isEmpty())
        return asked(failure(mistake));
    if (!parsed)
        return asked(parseFailure(parser, line, entries));

    StartOptions options;
    const QStringList found = parser.optionNames();
    for (const OptionEntry* entry : entries) {
        const QString name = QString::fromLatin1(entry->name);
        if (found.count(name) > 1)
            return asked(
                failure(QStringLiteral("--%1 is given more than once; give it once").arg(name)));
        if (!found.contains(name))
            continue;
        if (const QString reason = entry->read(parser.value(name), options); !reason.isEmpty())
            return asked(failure(QStringLiteral("--%1: %2").arg(name, reason)));
    }
    const QStringList positionals = parser.positionalArguments();
    for (std::size_t i = 0; i < positionalEntries.size() && qsizetype(i) < positionals.size(); ++i)
        if (const QString reason = positionalEntries[i]->read(positionals[qsizetype(i)], options);
            !reason.isEmpty())
            return asked(failure(reason));
    const bool caseGiven = entryNamed(entries, QString::fromLatin1(kCase))
        && parser.isSet(QString::fromLatin1(kCase));
    if (const QString mistake = lectureMistake(options, caseGiven); !mistake.isEmpty())
        return asked(failure(mistake));
    if (options.practice) {
        if (const QString reason = readPracticeSeed(practiceSeed.seed, options); !reason.isEmpty())
            return asked(failure(QStringLiteral("--practice: %1").arg(reason)));
        if (const QString mistake = practiceMistake(options); !mistake.isEmpty())
            return asked(failure(mistake));
    }
    ParseResult result;
    result.options = options;
    result.qtOptions = qtOptionsGiven(parser);
    return asked(result);
}

std::optional<QByteArray> requiredPlatform(const ParseResult& parsed)
{
    if (parsed.asksForFigure)
        return QByteArrayLiteral("offscreen");
    return std::nullopt;
}
