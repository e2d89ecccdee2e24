#include "zoom_probe.h"

#include "layout_table.h"
#include "main_window.h"

#include <QCoreApplication>
#include <QtMath>

namespace zoomProbe {

namespace {

    constexpr double kTwipsPerPixel = 15.0;
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    constexpr double kWindowPoints = 9.0;

    int pixels(int twips, double scale) { return qRound(twips / kTwipsPerPixel * scale); }

    QString describe(const QRect& r)
    {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

} // namespace

QRect expectedGeometry(const layout::Element& row, double scale, QPoint origin)
{
    const QRect box(pixels(row.box.left, scale), pixels(row.box.top, scale),
        pixels(row.box.width, scale), pixels(row.box.height, scale));
    return row.panel ? box : box.translated(origin);
}

QSize expectedClientSize(double scale) { return { pixels(11205, scale), pixels(7875, scale) }; }

int expectedPixelSize(const layout::Element& row, double scale)
{
    const double points = row.font.face == layout::Face::Default ? kWindowPoints : row.font.points;
    return qRound(points * kPixelsPerPoint * scale);
}

void drawAsTheProgramDraws() { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false); }

QString layoutMismatch(const MainWindow& window, double scale, QPoint origin)
{
    for (const layout::Element& row : layout::elements()) {
        if (!layout::isControl(row.kind))
            continue;
        const QWidget* control = window.findChild<QWidget*>(QString::fromUtf8(row.name));
        if (!control)
            return QString("%1 is missing").arg(row.name);
        const QRect expected = expectedGeometry(row, scale, origin);
        if (control->geometry() != expected)
            return QString("%1 stands at %2, at %3 % it belongs at %4")
                .arg(row.name, describe(control->geometry()))
                .arg(scale * 100)
                .arg(describe(expected));
        // A panel draws its caption itself; the font it holds is the window's.
        if (row.kind == layout::Kind::Panel)
            continue;
        const int size = control->font().pixelSize();
        if (size != expectedPixelSize(row, scale))
            return QString("%1's text is %2 pixels, at %3 % it must be %4")
                .arg(row.name)
                .arg(size)
                .arg(scale * 100)
                .arg(expectedPixelSize(row, scale));
    }
    return {};
}

} // namespace zoomProbe
