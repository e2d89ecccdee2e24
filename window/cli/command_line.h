#pragma once

#include "options.h"

#include <QByteArrayView>
#include <QFlags>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks of the program. Reading it needs no window and no application
// object, so that help, the version and mistakes are answered before Qt looks for a display.

// The parts of the program that options serve. An option is offered only where the program can
// do what it asks, so that nothing given on the command line is dropped unseen.
enum class Feature : unsigned {
    Settings = 1, // --eye, --lens, --any-axis
    Zoom = 2, // --zoom
    FullScreen = 4, // --fullscreen
    Export = 8, // --export, --scale
    Language = 16, // --language
    Lecture = 32, // --lecture, --case, a lecture file's name
    PatientView = 64, // --patient-view, --target, --pupil, --view-size, --export-view
    Practice = 128, // --practice [SEED]
};
Q_DECLARE_FLAGS(Features, Feature)
Q_DECLARE_OPERATORS_FOR_FLAGS(Features)
inline constexpr Features kEveryFeature = Features(Feature::Settings) | Feature::Zoom
    | Feature::FullScreen | Feature::Export | Feature::Language | Feature::Lecture
    | Feature::PatientView | Feature::Practice;

struct ParseResult {
    enum class Outcome { Start, Help, Version, Error };

    Outcome outcome = Outcome::Start;
    StartOptions options; // with Start
    // With Help and Version, what goes to standard output, ending in a newline; with Error, the
    // one line for standard error, without its newline.
    QString text;
    // With Start: Qt's own options given (see kQtOptions in command_line.cpp), by name without
    // dashes, each with the last value given, empty for a switch. QApplication takes them out of
    // the line itself; what the program needs of them is where the window would be shown.
    QMap<QString, QString> qtOptions;
    // The line asks for a figure (--export, --export-view), whatever else is right or wrong in
    // it: nothing it leads to needs a display.
    bool asksForFigure = false;

    // 0, or 2 for a mistake on the command line.
    int exitStatus() const { return outcome == Outcome::Error ? 2 : 0; }
};

// An argument as the system hands it over (argv), as text: UTF-8, and each byte that is not
// part of UTF-8 text as the character U+DC00 plus the byte (U+DC80 to U+DCFF), which no text
// holds, so that nothing given is lost or taken for something else: a file name in another
// encoding is told, not written under another name.
QString decodedArgument(QByteArrayView bytes);

// A text as one line of a message to a terminal: control characters written out as \n, \t, \r,
// \xHH or \uHHHH, and the bytes that are not text (see decodedArgument) as \xHH.
QString oneLine(const QString& text);

// The names of Qt's options that decide where the window is shown.
inline constexpr char kQtPlatformOption[] = "platform";
inline constexpr char kQtDisplayOption[] = "display";

// The program's name, as its messages and its version line give it, and its version.
inline constexpr char kProgramName[] = "orvalin";
QString programVersion();

// Reads a command line, the program's own path first, offering the options of the features
// given and Qt's own options, the whole line at once: any option that is neither is a mistake,
// so that a line that is refused never reaches Qt. --help and --version are answered whatever
// else the line holds. An export's path is checked on the file system, which is read and never
// changed.
ParseResult parseCommandLine(const QStringList& arguments, Features offered = kEveryFeature);

// The platform plugin a command line needs whatever QT_QPA_PLATFORM says, if any: a figure is
// drawn off the screen, so that it needs no display and comes out the same with one or without.
std::optional<QByteArray> requiredPlatform(const ParseResult& parsed);
