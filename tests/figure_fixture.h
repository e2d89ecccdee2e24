#pragma once

#include <QImage>

#include <memory>

class MainWindow;

// The window the figure tests save: an eye with a cylinder behind a lens at the crossed axis,
// which shows both pencils, both focal lines, the blur figure, the lens panel and the residual
// sentence, so every kind of element is in the figure.
namespace figureFixture {

// Draws the controls as the program does. QTEST_MAIN's application draws every style part as at
// 96 dots per inch (Qt::AA_Use96Dpi), which keeps a zoomed scroll bar's arrows at their size at
// 100 %; the program's application grows them with the zoom (see ControlStyle).
void drawAsTheProgramDoes();

// The window in that state at a zoom (per cent), shown and exposed or never shown, as the
// command line's window is; null if it could not be shown. With anyAxis, an oblique case in the
// any-axis mode instead (eye -2.00 / -1.00 x 30 behind a lens of -1.50 / -1.00 x 10), which shows
// its labels, focal lines seen face on, turned inset and power cross too.
std::unique_ptr<MainWindow> richWindow(int zoomPercent, bool shown, bool anyAxis = false);

// The client area as the window shows it now, at its zoom.
QImage grab(MainWindow& window);

} // namespace figureFixture
