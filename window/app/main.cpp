#include "command_line.h"
#include "commands.h"
#include "main_window.h"
#include "patient_view_command.h"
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

QtMessageHandler qtsOwnHandler = nullptr;

// Qt's remarks while it starts a figure's platform go unsaid, fatal ones aside: a figure
// written from a script or from cron, where the user has no runtime folder (XDG_RUNTIME_DIR),
// says nothing when it is written.
void quietStart(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        qtsOwnHandler(type, context, text);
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

    // The command line is read before Qt looks for a display, so that help, the version and
    // mistakes are answered on a console too. Qt's own options (-platform, -display, -style...)
    // are QApplication's to take out; a line with arguments the program does not know is read
    // again once it has.
    ParseResult parsed = parseCommandLine(argumentsOf(argc, argv), kOffered);
    if (!parsed.unknownArguments)
        if (const std::optional<int> status = answer(parsed))
            return *status;
    if (const std::optional<QByteArray> platform = requiredPlatform(parsed))
        qputenv("QT_QPA_PLATFORM", *platform);

    if (parsed.asksForFigure)
        qtsOwnHandler = qInstallMessageHandler(quietStart);
    QApplication app(argc, argv);
    if (parsed.asksForFigure)
        qInstallMessageHandler(qtsOwnHandler);
    // QApplication has taken its own options out of argc and argv.
    if (parsed.unknownArguments) {
        parsed = parseCommandLine(argumentsOf(argc, argv), kOffered);
        if (const std::optional<int> status = answer(parsed))
            return *status;
    }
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
