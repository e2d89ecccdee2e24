#pragma once

#include <QImage>
#include <QString>

// A printed page turned back into pixels, to be set beside the window it shows.
namespace pageImage {

// The page of a PDF file as an image at the given resolution (dots per inch), turned back to
// landscape if the printer laid it on portrait paper.
QImage rasterise(const QString& pdf, double dotsPerInch);

// The smallest rectangle holding everything that is not white paper.
QRect inkBounds(const QImage& page);

// The picture of the window on the page, at the window's own size in pixels.
QImage windowOnPage(const QString& pdf, QSize windowSize);

// The pixels where a and b show something different, not merely draw the same thing a little
// differently. A pixel differs when no pixel within two of its place in the other picture has
// its colour (within tolerance, per channel), either way round; it counts when its four
// neighbours differ too. Edges half a pixel apart, other antialiasing or hinting, a stroke a
// little bolder or thinner, leave at most lines one pixel wide that differ; a part drawn in
// another colour leaves an area. diff, if given, shows the counted pixels in red and the other
// differing ones in orange, on a pale copy of a.
int differingArea(const QImage& a, const QImage& b, int tolerance, QImage* diff = nullptr);

// Why the printed page does not show the window as the screen showed it, or empty if it does:
// the picture is the window's, centred, filling the page, with its aspect ratio, the right way
// up, and pixel by pixel the same up to antialiasing and the print system's own rendering of
// the letters. On a difference in the pixels, the page, the screen and their difference are
// saved in the temporary folder under names that begin with orvalin-print-name.
QString windowPageFault(const QString& pdf, const QImage& screen, const QString& name);

} // namespace pageImage
