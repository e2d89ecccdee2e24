#include "command_line.h"
#include "commands.h"
#include "main_window.h"
#include "patient_view_command.h"
#include "platform_start.h"
#include "platform_start_watch.h"
#include "start_options.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// What the window does with the command line: all of it.
constexpr Features kOffered = kEveryFeature;

// The arguments as they were given, every byte kept (see decodedArgument).
QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << decodedArgument(argv[i]);
    return arguments;
}

// Prints help, the version or the mistake, and gives the exit status; nothing when the window
// is to start.
std::optional<int> answer(const ParseResult& parsed)
{
    switch (parsed.outcome) {
    case ParseResult::Outcome::Start:
        return std::nullopt;
    case ParseResult::Outcome::Help:
    case ParseResult::Outcome::Version:
        std::fputs(parsed.text.toLocal8Bit().constData(), stdout);
        break;
    case ParseResult::Outcome::Error:
        std::fprintf(stderr, "%s\n", parsed.text.toLocal8Bit().constData());
        break;
    }
    return parsed.exitStatus();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QCoreApplication::setApplicationVersion(programVersion());

    // The command line is read whole, Qt's own options (-platform, -display, -style...) among
    // the rest, before Qt looks for a display: help, the version and any mistake are answered on
    // a console too, in one line, and a refused line never reaches Qt.
    const ParseResult parsed = parseCommandLine(argumentsOf(argc, argv), kOffered);
    if (const std::optional<int> status = answer(parsed))
        return *status;
    const DisplayEnvironment environment = DisplayEnvironment::current();
    if (const std::optional<QString> missing = missingDisplay(parsed, environment)) {
        std::fprintf(stderr, "%s\n", missing->toLocal8Bit().constData());
        return kNoDisplayStatus;
    }
    if (const std::optional<QByteArray> platform = requiredPlatform(parsed))
        qputenv("QT_QPA_PLATFORM", *platform);

    // QApplication starts Qt's platform and takes Qt's options out of argc and argv, which are
    // not read again.
    PlatformStartWatch watch(platformFailure(parsed, environment), parsed.asksForFigure);
    QApplication app(argc, argv);
    watch.end();
    MainWindow window;
    const Commands commands(window);
    applyStartOptions(window, parsed.options);
    applyViewOptions(*commands.patientView(), parsed.options.view);
    if (parsed.options.exportTo || parsed.options.view.exportTo) {
        // Each file whole or not at all; a failure of either is told, and fails the run.
        const int figure
            = parsed.options.exportTo ? exportFigure(window, *parsed.options.exportTo) : 0;
        return std::max(figure, exportView(window, parsed.options.view));
    }
    window.showCentred();
    if (parsed.options.fullscreen)
        window.setFullScreenMode(true);
    if (parsed.options.view.open)
        commands.patientView()->open();
    startPractice(*commands.practice(), parsed.options);
    return app.exec();
}
