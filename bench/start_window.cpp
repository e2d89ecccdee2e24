// The simulator's start-up, as main.cpp does it, with a probe that reports the first frame.
#include "main_window.h"
#include "probe.h"

int main(int argc, char* argv[])
{
    return bench::runStartUp(
        argc, argv, [] { return std::make_unique<MainWindow>(); },
        [](QWidget& window) { static_cast<MainWindow&>(window).showCentred(); });
}
