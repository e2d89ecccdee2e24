#include "probe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <sys/resource.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

namespace {

    std::string& smapsCopy()
    {
        static std::string file;
        return file;
    }

    std::vector<std::pair<const char*, std::int64_t>>& marks()
    {
        static std::vector<std::pair<const char*, std::int64_t>> all;
        return all;
    }

    double processorMs()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        return ms(usage.ru_utime) + ms(usage.ru_stime);
    }

} // namespace

std::int64_t monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

void syncWithDisplay()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    // The server answers requests in order, so the reply to this one comes after all before it.
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void mark(const char* step) { marks().emplace_back(step, monotonicNs()); }

namespace {

    // The value of argument 1 if it starts with prefix, which is then taken out of argv.
    const char* takeOption(int& argc, char** argv, const char* prefix)
    {
        const std::size_t length = std::strlen(prefix);
        if (argc < 2 || std::strncmp(argv[1], prefix, length) != 0)
            return nullptr;
        const char* value = argv[1] + length;
        for (int i = 1; i < argc; ++i)
            argv[i] = argv[i + 1]; // argv[argc] is null and moves down with the rest
        --argc;
        return value;
    }

} // namespace

std::int64_t takeLaunchStamp(int& argc, char** argv)
{
    const char* stamp = takeOption(argc, argv, "--launched-ns=");
    if (const char* file = takeOption(argc, argv, "--smaps="))
        smapsCopy() = file;
    return stamp ? std::strtoll(stamp, nullptr, 10) : -1;
}

FirstFrameProbe::FirstFrameProbe(std::int64_t launchedNs, QWidget* window)
    : QObject(window)
    , m_launchedNs(launchedNs)
{
    window->installEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // Runs once this paint, the children's and the flush that follows have all returned.
        QMetaObject::invokeMethod(this, &FirstFrameProbe::report, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void FirstFrameProbe::report()
{
    syncWithDisplay();
    const std::int64_t now = monotonicNs();
    const long peak = peakResidentKiB();
    const double cpu = processorMs();
    if (!smapsCopy().empty()) {
        std::ifstream in("/proc/self/smaps");
        std::ofstream out(smapsCopy());
        out << in.rdbuf();
    }
    const auto since
        = [this](std::int64_t t) { return m_launchedNs < 0 ? NAN : (t - m_launchedNs) / 1e6; };
    std::printf("startup_ms=%.3f cpu_ms=%.1f vmhwm_kib=%ld platform=%s", since(now), cpu, peak,
        qPrintable(QGuiApplication::platformName()));
    for (const auto& [step, t] : marks())
        std::printf(" %s_ms=%.3f", step, since(t));
    std::printf("\n");
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void showCentred(QWidget& window)
{
    window.setGeometry(QStyle::alignedRect(
        Qt::LeftToRight, Qt::AlignCenter, window.size(), window.screen()->availableGeometry()));
    window.show();
}

std::optional<std::string> takeNamedOption(int& argc, char** argv, const char* name)
{
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0)
            continue;
        std::string value = argv[i] + prefix.size();
        for (int j = i; j < argc; ++j)
            argv[j] = argv[j + 1]; // argv[argc] is null and moves down with the rest
        --argc;
        return value;
    }
    return std::nullopt;
}

int runStartUp(int argc, char** argv, const std::function<std::unique_ptr<QWidget>()>& makeWindow,
    const std::function<void(QWidget&)>& show)
{
    mark("main");
    const std::int64_t launched = takeLaunchStamp(argc, argv);
    QApplication app(argc, argv);
    mark("app");
    const std::unique_ptr<QWidget> window = makeWindow();
    mark("window");
    FirstFrameProbe probe(launched, window.get());
    show(*window);
    mark("shown");
    return QApplication::exec();
}

} // namespace bench
