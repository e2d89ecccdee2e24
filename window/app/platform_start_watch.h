#pragma once

#include <QString>

// Watches Qt's messages while QApplication is being made, which is when Qt starts its platform
// plugin and connects to the display. Its remarks are held back until end(): then handed on to
// Qt's own handler, as if said then, or dropped when quiet (a figure written from a script or
// from cron, where the user has no runtime folder, says nothing when it is written). When the
// platform cannot start, Qt's fatal message ends the program at once with failureLine on
// standard error and kNoDisplayStatus, instead of Qt's lines and its abort.
class PlatformStartWatch {
public:
    PlatformStartWatch(const QString& failureLine, bool quiet);
    ~PlatformStartWatch();

    // Qt's own handler back, and the remarks held handed on to it; only once.
    void end();

    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;

private:
    bool m_ended = false;
};
