#include "figure_fixture.h"

#include "commands.h"
#include "dialing.h"
#include "main_window.h"

#include <QCoreApplication>
#include <QTest>

namespace figureFixture {

void drawAsTheProgramDoes() { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false); }

std::unique_ptr<MainWindow> richWindow(int zoomPercent, bool shown, bool anyAxis)
{
    auto window = std::make_unique<MainWindow>();
    new Commands(*window); // the window owns them, as main() builds them
    if (anyAxis)
        applyRefractions(*window, { -2.0, -1.0, 30 }, optics::Refraction { -1.5, -1.0, 10 });
    else
        applyRefractions(*window, { -2.0, -1.0, 180 }, optics::Refraction { -1.0, -0.5, 90 });
    if (shown) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
    }
    window->setZoom(zoomPercent);
    return window;
}

QImage grab(MainWindow& window)
{
    QImage image(window.clientArea().size(), QImage::Format_RGB32);
    window.render(&image, QPoint(), QRegion(window.clientArea()));
    return image;
}

} // namespace figureFixture
