// The simulator's start-up, as main.cpp does it, with a probe that reports the first frame.
// "--zoom=PERCENT" starts it zoomed, as the command line's --zoom does.
#include "commands.h"
#include "main_window.h"
#include "probe.h"

#include <string>

int main(int argc, char* argv[])
{
    const auto zoom = bench::takeNamedOption(argc, argv, "zoom");
    const int percent = zoom ? std::stoi(*zoom) : 100;
    return bench::runStartUp(
        argc, argv,
        [percent] {
            auto window = std::make_unique<MainWindow>();
            new Commands(*window); // the window owns them, as main() builds them
            if (percent != 100)
                window->setZoom(percent);
            return window;
        },
        [](QWidget& window) { static_cast<MainWindow&>(window).showCentred(); });
}
