#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

// What the benchmarks measure a window with: a monotonic clock, the peak resident memory, a
// round trip to the X server, and the moment the first frame of a window is on the screen.
namespace bench {

// CLOCK_MONOTONIC, nanoseconds: the clock bench_launch stamps a launch with.
std::int64_t monotonicNs();

// The peak resident set size of this process so far (VmHWM), KiB; -1 if unknown.
long peakResidentKiB();

// Returns once the X server has handled every request this process has sent so far, drawing
// included. Does nothing on other platforms.
void syncWithDisplay();

// Notes the time of a step of the start-up under a short name ("main", "app", "window",
// "shown"); the first-frame report lists each step's time since launch.
void mark(const char* step);

// Takes the launch stamp "--launched-ns=N" that bench_launch puts first out of the arguments,
// so the application sees the arguments it would have without it. -1 when there is none.
// A following "--smaps=FILE" is taken out too: the first-frame report then also copies the
// process's memory map with its resident sizes (/proc/self/smaps) to FILE, to see where the
// memory went.
std::int64_t takeLaunchStamp(int& argc, char** argv);

// Takes a "--NAME=VALUE" argument out of the arguments (after the launch stamp, if any): its
// value, or nothing.
std::optional<std::string> takeNamedOption(int& argc, char** argv, const char* name);

// Runs the event loop for about that long, handling whatever comes, milliseconds.
void settle(int milliseconds);

// Shows a widget in the middle of its screen, as the simulator shows its window.
void showCentred(QWidget& window);

// One start-up harness from main() to the first frame: takes the launch stamp out of the
// arguments, makes the application, has makeWindow build the window and show show it, and
// runs the event loop until the first frame has been reported, marking each step.
int runStartUp(int argc, char** argv, const std::function<std::unique_ptr<QWidget>()>& makeWindow,
    const std::function<void(QWidget&)>& show = showCentred);

// Watches a top-level window for its first frame. When the window's first paint has been
// handled and control is back in the event loop (so the whole frame is painted and flushed),
// it waits for the X server to have drawn it, then prints
//     startup_ms=T cpu_ms=C vmhwm_kib=M platform=P main_ms=... app_ms=... (one per mark)
// (times measured from the launch stamp; C is the processor time the process used, user and
// system) and makes the event loop exit.
class FirstFrameProbe : public QObject {
    Q_OBJECT

public:
    FirstFrameProbe(std::int64_t launchedNs, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report();

    std::int64_t m_launchedNs;
    bool m_painted = false;
};

} // namespace bench
