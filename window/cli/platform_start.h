#pragma once

#include "command_line.h"

#include <QString>

#include <optional>

// Where the window would be shown, told before Qt starts its platform plugin: a window asked for
// where no display can be had gets one line and this exit status, not Qt's abort and its lines.
inline constexpr int kNoDisplayStatus = 1;

// What Qt chooses its platform plugin and its display by, from the environment.
struct DisplayEnvironment {
    QString platform; // QT_QPA_PLATFORM
    QString display; // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY

    static DisplayEnvironment current();
};

// The one line for a window asked for on the X Window System, as Qt's own choice or by name
// (-platform or QT_QPA_PLATFORM), with no display named by DISPLAY or -display: "orvalin: no
// display: DISPLAY is not set". Nothing for help, the version, a mistake or a figure, which need
// no display, nor for another platform, which Qt is left to start.
std::optional<QString> missingDisplay(const ParseResult& parsed, const DisplayEnvironment& env);

// The one line told when Qt cannot start the platform the line leads to, such as a display that
// does not answer: "orvalin: no display: cannot connect to display :97".
QString platformFailure(const ParseResult& parsed, const DisplayEnvironment& env);
