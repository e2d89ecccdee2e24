// The simulator's start-up, as main.cpp does it, with a probe that reports the first frame.
#include "main_window.h"
#include "probe.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    bench::mark("main");
    const std::int64_t launched = bench::takeLaunchStamp(argc, argv);
    QApplication app(argc, argv);
    bench::mark("app");
    MainWindow window;
    bench::mark("window");
    bench::FirstFrameProbe probe(launched, &window);
    window.showCentred();
    bench::mark("shown");
    return app.exec();
}
