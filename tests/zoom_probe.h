#pragma once

#include "layout_types.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class MainWindow;

// The window read back against its layout table at a zoom, the expectation worked out here
// from the table's twips, not by the window's own arithmetic.
namespace zoomProbe {

// Where a control of the table stands at scale (1 for 100 %): each number of its box, twips
// turned into logical pixels (15 twips a pixel) and magnified, rounded to the nearest pixel;
// moved by origin, where the client area stands in the window, unless it lies in a panel.
QRect expectedGeometry(const layout::Element& row, double scale, QPoint origin);

// The client area's size at scale: 11205 x 7875 twips magnified and rounded.
QSize expectedClientSize(double scale);

// The pixel size of a control's text at scale: its face's points at 96 dots per inch (the
// window's 9 points where it has no face of its own), magnified and rounded.
int expectedPixelSize(const layout::Element& row, double scale);

// Every control's geometry and font against the table at scale, the client area at origin;
// empty when all agree, else what disagrees first.
QString layoutMismatch(const MainWindow& window, double scale, QPoint origin);

// Lets the style draw as it does in the program. QTEST_MAIN pins every font's resolution to
// 96 dots per inch (Qt::AA_Use96Dpi), which the program does not: the style sizes a scroll
// bar's arrows by the resolution of the font metrics it is given, which the window raises with
// the zoom, so under the pin they would stay at their size of 100 %.
void drawAsTheProgramDraws();

} // namespace zoomProbe
