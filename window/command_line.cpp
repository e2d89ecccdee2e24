/*
 * Reads the program's own options with QCommandLineParser, built from kOptions filtered by the
 * features offered, plus --help/-h and --version. parseCommandLine answers help and version before
 * looking at any failure, and turns Qt's parse errors into its own one-line messages through
 * parseFailure. It refuses positional arguments and repeated options, then runs each offered
 * entry's read function in table order into one StartOptions, stopping at the first reason. store
 * bridges the optionValues readers' value-or-reason results to the options. requiredPlatform asks
 * for the offscreen plugin when a figure is to be written.
 */
#include "command_line.h"

#include "option_values.h"

#include <QCommandLineParser>

#include <array>
#include <vector>

namespace {

using optionValues::readExport;
using optionValues::readLanguage;
using optionValues::readScale;
using optionValues::readSetting;
using optionValues::readZoom;

// Puts a value read from an option into the options; gives the reason a value is not allowed.
template <typename T, typename Store>
QString store(const std::variant<T, QString>& read, StartOptions& options, Store put)
{
    // An empty reason means the value was stored. parseCommandLine takes any non-empty text as a
    // refusal, so a reader must never give an empty reason.
    if (const QString* reason = std::get_if<QString>(&read))
        return *reason;
    put(options, std::get<T>(read));
    return {};
}

// One option of the command line: its name, the name of its value in --help (none for a
// switch), its line in --help, what its value is when none is given, the feature it serves,
// and how its value is read into the options (the reason when it is not allowed). Options are
// read in the order of this table, so an option may look at those above it.
struct OptionEntry {
    const char* name;
    // Empty for a switch: parseFailure tells a switch from a value option by the first character
    // of this text, and the parser receives it as the value name.
    const char* valueName;
    const char* description;
    // The allowed values named when this option is given last with no value, as in "--zoom needs a
    // value: …".
    const char* needs;
    // Only entries whose feature is among those offered reach the parser; any other one becomes an
    // unknown option.
    Feature feature;
    // Returns an empty text on success, or the reason without the option's name, which
    // parseCommandLine puts in front.
    QString (*read)(const QString& value, StartOptions& options);
};

// Read in this order: --scale must stay below --export, because it reads and changes
// options.exportTo.
const std::array kOptions {
    OptionEntry { "eye", "S,C,A",
        "Start with the eye's sphere S and cylinder C in dioptres and its axis A in degrees, "
        "written as the read-outs show them, e.g. -2.00,-1.00,180: S from -5.00 to +5.00 and "
        "C from -5.00 to 0.00, in steps of 0.25; A 90 or 180.",
        "sphere,cylinder,axis such as -2.00,-1.00,180", Feature::Settings,
        [](const QString& value, StartOptions& options) {
            return store(
                readSetting(value), options, [](StartOptions& o, const Setting& s) { o.eye = s; });
        } },
    OptionEntry { "lens", "S,C,A",
        "Start with the corrective lens panel open and the lens set as --eye sets the eye.",
        "sphere,cylinder,axis such as -1.00,-0.50,90", Feature::Settings,
        [](const QString& value, StartOptions& options) {
            return store(
                readSetting(value), options, [](StartOptions& o, const Setting& s) { o.lens = s; });
        } },
    OptionEntry { "zoom", "PERCENT",
        "Show the window at 100, 125, 150, 200, 250, 300 or 400 percent of its size.",
        "100, 125, 150, 200, 250, 300 or 400", Feature::Zoom,
        [](const QString& value, StartOptions& options) {
            return store(
                readZoom(value), options, [](StartOptions& o, int z) { o.zoomPercent = z; });
        } },
    OptionEntry { "fullscreen", "", "Start in full screen.", "", Feature::FullScreen,
        [](const QString&, StartOptions& options) {
            // A switch: the value text is ignored, and giving the option turns full screen on.
            options.fullscreen = true;
            return QString();
        } },
    OptionEntry { "language", "LANG",
        "Show the window's texts in English (en) or in Japanese (ja, as without this option).",
        "en or ja", Feature::Language,
        [](const QString& value, StartOptions& options) {
            return store(readLanguage(value), options,
                [](StartOptions& o, optics::Language l) { o.language = l; });
        } },
    OptionEntry { "export", "FILE",
        "Write the figure to FILE, a .png, .svg or .pdf file in an existing, writable folder, "
        "and exit without showing the window.",
        "a .png, .svg or .pdf file", Feature::Export,
        [](const QString& value, StartOptions& options) {
            return store(readExport(value), options,
                [](StartOptions& o, const ExportRequest& e) { o.exportTo = e; });
        } },
    OptionEntry { "scale", "N",
        "With --export to a .png file, N pixels of the picture to a pixel of the window, from "
        "0.5 to 8 (1 unless given).",
        "a number from 0.5 to 8", Feature::Export,
        [](const QString& value, StartOptions& options) {
            const std::variant<double, QString> scale = readScale(value);
            // A valid scale is refused unless a PNG export was read first: "--export a.svg --scale
            // 2" gives "only with --export to a .png file". A malformed scale falls through to
            // store, which returns readScale's reason instead.
            if (std::holds_alternative<double>(scale)
                && (!options.exportTo || options.exportTo->format != ExportRequest::Format::Png))
                return QStringLiteral("only with --export to a .png file");
            // Reached with a double only when exportTo holds a PNG request, so the scale lands on
            // that request.
            return store(scale, options, [](StartOptions& o, double n) { o.exportTo->scale = n; });
        } },
};

const char kHelp[] = "help";
const char kVersion[] = "version";

const char kDescription[] = "Teaching simulator for the optics of the eye.\n"
                            "It also takes Qt's own options, such as -platform NAME and -display "
                            "DISPLAY.";

std::vector<const OptionEntry*> offeredOptions(Features offered)
{
    // Pointers into kOptions, which lives for the whole program, kept in table order.
    std::vector<const OptionEntry*> entries;
    for (const OptionEntry& entry : kOptions)
        if (offered.testFlag(entry.feature))
            entries.push_back(&entry);
    return entries;
}

QString dashed(const QString& name)
{
    // One-letter names take one dash, as Qt writes short options: "h" gives "-h" and "eye" gives
    // "--eye".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// "--eye, --lens, --help and --version"
QString optionList(const std::vector<const OptionEntry*>& entries)
{
    QStringList names;
    for (const OptionEntry* entry : entries)
        names << dashed(QString::fromLatin1(entry->name));
    names << dashed(QString::fromLatin1(kHelp)) << dashed(QString::fromLatin1(kVersion));
    // Help and version are always added, so there are at least two names and " and " always has a
    // last name to join.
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

ParseResult failure(const QString& line, bool unknownArguments = false)
{
    // Every error line starts with the program's name and a colon.
    ParseResult result = answer(ParseResult::Outcome::Error,
        QString::fromLatin1(kProgramName) + QStringLiteral(": ") + line);
    result.unknownArguments = unknownArguments;
    return result;
}

// The option an argument names, dashes and any "=value" left off: "--eye=1,0,90" names "eye".
QString optionName(const QString& argument)
{
    QString name = argument;
    // Every leading dash is removed, so "-eye" and "--eye" both name "eye", matching the
    // single-dash long options the parser accepts.
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    return name.section(u'=', 0, 0);
}

// Why QCommandLineParser::parse() failed, in the program's own words: an option the program does
// not offer, an option without its value, or a switch given a value.
ParseResult parseFailure(const QCommandLineParser& parser, const QStringList& arguments,
    const std::vector<const OptionEntry*>& entries)
{
    const QStringList given = arguments.mid(1);
    // Only the first unknown option is reported. The loop looks for it among the arguments so the
    // message shows the dashes the user typed, without any "=value", and falls back to the dashed
    // form if none is found.
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString unknown = parser.unknownOptionNames().constFirst();
        QString shown = dashed(unknown);
        for (const QString& argument : given)
            if (argument.startsWith(u'-') && optionName(argument) == unknown) {
                shown = argument.section(u'=', 0, 0);
                break;
            }
        return failure(
            QStringLiteral("unknown option %1; the options are %2").arg(shown, optionList(entries)),
            true);
    }
    for (const OptionEntry* entry : entries) {
        const QString name = QString::fromLatin1(entry->name);
        // A value option without its value is recognised here only when it is the last argument
        // and carries no "=".
        if (*entry->valueName && !given.isEmpty() && optionName(given.last()) == name
            && !given.last().contains(u'='))
            return failure(QStringLiteral("--%1 needs a value: %2")
                               .arg(name, QString::fromLatin1(entry->needs)));
        // A switch given "=value" anywhere, such as "--fullscreen=1", is reported as taking no
        // value.
        if (!*entry->valueName)
            for (const QString& argument : given)
                if (argument.startsWith(u'-') && argument.contains(u'=')
                    && optionName(argument) == name)
                    return failure(QStringLiteral("--%1 takes no value").arg(name));
    }
    // Anything else keeps Qt's own error text, still prefixed by the program's name.
    return failure(parser.errorText());
}

QString helpText(const QCommandLineParser& parser)
{
    // Qt's usage line names the running program, which is not known before QApplication is
    // made (and is the test's own program under test); the program's name stands there instead.
    const QString text = parser.helpText();
    // Qt's first line, the usage line, is replaced; everything from its newline on, the
    // description and the option list, is kept.
    return QStringLiteral("Usage: %1 [options]").arg(QString::fromLatin1(kProgramName))
        + text.mid(text.indexOf(u'\n'));
}

} // namespace

optics::Refraction Setting::refraction() const
{
    // The sliders' positions become dioptres through optics::sliderDioptres; the axis passes
    // through unchanged.
    return { optics::sliderDioptres(sphereSlider), optics::sliderDioptres(cylinderSlider), axis };
}

// The text the build defines as ORVALIN_VERSION.
QString programVersion() { return QStringLiteral(ORVALIN_VERSION); }

ParseResult parseCommandLine(const QStringList& arguments, Features offered)
{
    const std::vector<const OptionEntry*> entries = offeredOptions(offered);
    QCommandLineParser parser;
    // Like Qt's own options, ours may be written with one dash: -eye is --eye.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    for (const OptionEntry* entry : entries)
        parser.addOption(QCommandLineOption(QString::fromLatin1(entry->name),
            QString::fromLatin1(entry->description), QString::fromLatin1(entry->valueName)));
    // -h and --help are one option, so isSet on the long name catches either.
    parser.addOption(
        { { QStringLiteral("h"), QString::fromLatin1(kHelp) }, QStringLiteral("Show this help.") });
    parser.addOption({ QString::fromLatin1(kVersion), QStringLiteral("Show the version.") });

    // The outcome is kept rather than returned at once, so "--help --bogus" still prints help and
    // "--bogus --version" prints the version. Help is checked before version when both are given.
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(QString::fromLatin1(kHelp)))
        return answer(ParseResult::Outcome::Help, helpText(parser));
    if (parser.isSet(QString::fromLatin1(kVersion)))
        return answer(ParseResult::Outcome::Version,
            QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgramName), programVersion()));
    if (!parsed)
        return parseFailure(parser, arguments, entries);
    // Any argument that is not an option is refused, with the first one named; this is checked
    // only after the options themselves parsed cleanly.
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("unexpected argument %1; the options are %2")
                           .arg(parser.positionalArguments().constFirst(), optionList(entries)),
            true);

    StartOptions options;
    // optionNames lists a name once for each time it was given, which is how a repeated option is
    // found: "--zoom 100 --zoom 125" is refused.
    const QStringList found = parser.optionNames();
    // Entries are visited in table order, not in command-line order. Of several faulty options,
    // the one highest in kOptions is reported, and --export is read before --scale whatever their
    // order on the line.
    for (const OptionEntry* entry : entries) {
        const QString name = QString::fromLatin1(entry->name);
        if (found.count(name) > 1)
            return failure(QStringLiteral("--%1 is given more than once; give it once").arg(name));
        if (!found.contains(name))
            continue;
        // The option's name goes in front of the reason, as in "--zoom: 90 is not allowed; use …".
        if (const QString reason = entry->read(parser.value(name), options); !reason.isEmpty())
            return failure(QStringLiteral("--%1: %2").arg(name, reason));
    }
    // A default ParseResult has the Start outcome; only the options are filled in here.
    ParseResult result;
    result.options = options;
    return result;
}

std::optional<QByteArray> requiredPlatform(const StartOptions& options)
{
    // Writing a figure draws off the screen, so the offscreen plugin is asked for. Otherwise
    // nothing is returned, and the platform is left to -platform, the environment or Qt.
    if (options.exportTo)
        return QByteArrayLiteral("offscreen");
    return std::nullopt;
}
