// The toolkit's floor: a plain widget of the simulator's size, shown centred, nothing drawn.
#include "probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    bench::mark("main");
    const std::int64_t launched = bench::takeLaunchStamp(argc, argv);
    QApplication app(argc, argv);
    bench::mark("app");
    QWidget window;
    return bench::runPlainWindow(window, launched);
}
