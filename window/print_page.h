#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QSizeF>

class QPageSize;
class QPainter;
class QWidget;

// The printed page: the window drawn as vectors, centred on a landscape page at the largest
// size that fits within its margins, aspect kept. Nothing here knows how the page reaches the
// printer.
namespace printing {

// Landscape on the given paper, with margins of 10 mm on every side.
QPageLayout pageLayout(const QPageSize& paper);

// Draws the widget with its children at the painter's origin, one unit per pixel of the
// widget. The widget is not changed.
void drawWidget(QPainter& painter, QWidget& widget);

// Scales and moves what the painter draws next so that a picture of the given size lies
// centred in a page's printable area, at the largest size that fits, aspect kept. Both sizes
// are in the units they are drawn in: the picture's pixels and the page's device pixels.
void fitOnPage(QPainter& painter, QSizeF picture, QSizeF printableArea);

// The widget with its children as a one-page PDF on paper of the given size. The page is
// described at 1200 dots per inch; the drawing itself stays vector.
QByteArray renderPdf(QWidget& widget, const QPageSize& pageSize);

} // namespace printing
