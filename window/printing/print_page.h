#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QSize>
#include <QSizeF>

#include <functional>

class QPageSize;
class QPainter;
class QString;

// The printed page: the window drawn as vectors, centred on a landscape page at the largest
// size that fits within its margins, aspect kept. Nothing here knows how the page reaches the
// printer.
namespace printing {

// Landscape on the given paper, with margins of 10 mm on every side.
QPageLayout pageLayout(const QPageSize& paper);

// What a page or a figure shows: a picture of a size in logical pixels that draws itself at a
// painter's origin, at a scale: laid out at scale times its size, scale units of the painter to
// a logical pixel (1 for the picture's own size).
struct Picture {
    QSizeF size;
    std::function<void(QPainter&, double scale)> draw;

    // The picture's size at scale, in whole pixels.
    QSize sizeAt(double scale) const
    {
        return { qRound(size.width() * scale), qRound(size.height() * scale) };
    }
};

// Draws the picture at its own size, the style's small pictures each written afresh (see
// print_page.cpp).
void drawPicture(QPainter& painter, const Picture& picture);

// Scales and moves what the painter draws next so that a picture of the given size lies
// centred in a page's printable area, at the largest size that fits, aspect kept. Both sizes
// are in the units they are drawn in: the picture's pixels and the page's device pixels.
void fitOnPage(QPainter& painter, QSizeF picture, QSizeF printableArea);

// A title as the name of a print job: one line of at most 255 bytes of UTF-8, what a print server
// keeps of a job's name (CUPS names a job with a longer name "Untitled"). A longer title is cut at
// a character and ends in "…"; a control character becomes a space.
QString jobName(const QString& title);

// The picture as a one-page PDF named title on paper of the given size. The page is described
// at 1200 dots per inch; the drawing itself stays vector.
QByteArray renderPdf(const Picture& picture, const QString& title, const QPageSize& pageSize);

} // namespace printing
