// The toolkit's floor: a plain widget of the simulator's size, shown centred, nothing drawn.
// "--size=WxH" gives it another size (the simulator's at a zoom).
#include "probe.h"

#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    int width = 747, height = 525;
    if (const auto size = bench::takeNamedOption(argc, argv, "size"))
        std::sscanf(size->c_str(), "%dx%d", &width, &height);
    return bench::runStartUp(argc, argv, [width, height] {
        auto window = std::make_unique<QWidget>();
        window->resize(width, height);
        return window;
    });
}
