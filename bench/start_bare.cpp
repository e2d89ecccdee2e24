// The toolkit's floor: a plain widget of the simulator's size, shown centred, nothing drawn.
#include "probe.h"

#include <QWidget>

int main(int argc, char* argv[])
{
    return bench::runStartUp(argc, argv, [] {
        auto window = std::make_unique<QWidget>();
        window->resize(747, 525);
        return window;
    });
}
