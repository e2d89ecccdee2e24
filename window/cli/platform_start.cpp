#include "platform_start.h"

namespace {

// The platform plugin Qt starts for the line, by its name without the options after ":": the
// one -platform names, a figure's own, or QT_QPA_PLATFORM's; nothing for Qt's own choice, which
// is Wayland where WAYLAND_DISPLAY names a display and the X Window System otherwise.
std::optional<QString> chosenPlatform(const ParseResult& parsed, const DisplayEnvironment& env)
{
    QString name = parsed.qtOptions.value(QString::fromLatin1(kQtPlatformOption));
    if (name.isEmpty())
        if (const std::optional<QByteArray> required = requiredPlatform(parsed))
            name = QString::fromLatin1(*required);
    if (name.isEmpty())
        name = env.platform;
    name = name.section(u':', 0, 0);
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

bool onX(const ParseResult& parsed, const DisplayEnvironment& env)
{
    const std::optional<QString> platform = chosenPlatform(parsed, env);
    return platform ? platform->compare(u"xcb", Qt::CaseInsensitive) == 0
                    : env.waylandDisplay.isEmpty();
}

// The X display the window goes to: -display's, or DISPLAY's.
QString xDisplay(const ParseResult& parsed, const DisplayEnvironment& env)
{
    const QString given = parsed.qtOptions.value(QString::fromLatin1(kQtDisplayOption));
    return given.isEmpty() ? env.display : given;
}

QString told(const QString& text)
{
    return oneLine(QString::fromLatin1(kProgramName) + QStringLiteral(": ") + text);
}

const char kDisplayNotSet[] = "no display: DISPLAY is not set";

} // namespace

DisplayEnvironment DisplayEnvironment::current()
{
    return { qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
        qEnvironmentVariable("WAYLAND_DISPLAY") };
}

std::optional<QString> missingDisplay(const ParseResult& parsed, const DisplayEnvironment& env)
{
    if (parsed.outcome != ParseResult::Outcome::Start || parsed.asksForFigure)
        return std::nullopt;
    if (!onX(parsed, env) || !xDisplay(parsed, env).isEmpty())
        return std::nullopt;
    return told(QString::fromLatin1(kDisplayNotSet));
}

QString platformFailure(const ParseResult& parsed, const DisplayEnvironment& env)
{
    if (onX(parsed, env)) {
        const QString display = xDisplay(parsed, env);
        return told(display.isEmpty()
                ? QString::fromLatin1(kDisplayNotSet)
                : QStringLiteral("no display: cannot connect to display %1").arg(display));
    }
    if (const std::optional<QString> platform = chosenPlatform(parsed, env))
        return told(QStringLiteral("cannot start Qt's platform plugin %1").arg(*platform));
    return told(
        QStringLiteral("no display: cannot connect to Wayland display %1").arg(env.waylandDisplay));
}
