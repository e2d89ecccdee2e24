// The toolkit's floor: a plain widget of the simulator's size, shown centred, nothing drawn.
#include "probe.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

int main(int argc, char* argv[])
{
    bench::mark("main");
    const std::int64_t launched = bench::takeLaunchStamp(argc, argv);
    QApplication app(argc, argv);
    bench::mark("app");
    QWidget window;
    window.resize(747, 525);
    bench::mark("window");
    bench::FirstFrameProbe probe(launched, &window);
    window.setGeometry(QStyle::alignedRect(
        Qt::LeftToRight, Qt::AlignCenter, window.size(), window.screen()->availableGeometry()));
    window.show();
    bench::mark("shown");
    return app.exec();
}
