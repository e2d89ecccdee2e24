/*
 * Compares a printed PDF page with a screenshot of the window. Pages are rasterised with pdftoppm,
 * the ink is found as the box of pixels that are not near-white, and the window's picture is cut
 * out at a resolution that gives it the screen's width. windowPageFault chains these steps:
 * placement checks on a coarse 60 dpi render, then a pixel comparison by differingArea, which
 * accepts a pixel when the other image's neighbourhood already holds its colour. On a mismatch it
 * saves the page, the screen and the diff images to the temporary folder.
 */
#include "page_image.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTransform>

#include <algorithm>
#include <array>
#include <vector>

namespace pageImage {

namespace {

    bool isPaper(QRgb pixel)
    {
        // Paper needs all three channels at 252 or above, so faint grey edges still count as ink.
        return qRed(pixel) >= 252 && qGreen(pixel) >= 252 && qBlue(pixel) >= 252;
    }

    constexpr int kReach = 2; // pixels

    // Whether pixel lies within the colour range of b's neighbourhood of (x, y).
    bool explained(QRgb pixel, const QImage& b, int x, int y, int tolerance)
    {
        // low starts at the top of the range and high at the bottom, so the first neighbour inside
        // the image sets both. With reds 100 to 180 nearby and a tolerance of 48, a red from 52 to
        // 228 passes.
        std::array<int, 3> low { 255, 255, 255 }, high { 0, 0, 0 };
        for (int dy = -kReach; dy <= kReach; ++dy)
            for (int dx = -kReach; dx <= kReach; ++dx) {
                const int nx = x + dx, ny = y + dy;
                // Near an edge only the neighbours inside the image count; at a corner that is 3 ×
                // 3 of the 5 × 5.
                if (nx < 0 || ny < 0 || nx >= b.width() || ny >= b.height())
                    continue;
                const QRgb n = b.pixel(nx, ny);
                const std::array<int, 3> c { qRed(n), qGreen(n), qBlue(n) };
                for (int i = 0; i < 3; ++i) {
                    low[i] = std::min(low[i], c[i]);
                    high[i] = std::max(high[i], c[i]);
                }
            }
        const std::array<int, 3> p { qRed(pixel), qGreen(pixel), qBlue(pixel) };
        for (int i = 0; i < 3; ++i)
            if (p[i] < low[i] - tolerance || p[i] > high[i] + tolerance)
                return false;
        return true;
    }

    int countNear(const QImage& image, QColor colour, int tolerance)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Each pixel adds one only when every channel lies within tolerance of the colour.
                n += qAbs(qRed(p) - colour.red()) <= tolerance
                    && qAbs(qGreen(p) - colour.green()) <= tolerance
                    && qAbs(qBlue(p) - colour.blue()) <= tolerance;
            }
        return n;
    }

    // What is wrong with where the picture of the window lies on the page, if anything.
    QString placementFault(const QString& pdf, QSize window)
    {
        const QImage page = rasterise(pdf, 60);
        const QRect ink = inkBounds(page);
        if (ink.isEmpty())
            return "the page is blank";
        const qreal aspect = qreal(ink.width()) / ink.height();
        // For an 800 × 600 window, 1.333, the ink's aspect must fall between about 1.314 and
        // 1.353.
        if (qAbs(aspect - qreal(window.width()) / window.height()) >= 0.02)
            return QString("the picture's aspect is %1").arg(aspect);
        // The ink's centre must lie within 3 pixels of the page's centre at 60 dpi.
        if (qAbs(ink.center().x() - page.width() / 2) > 3
            || qAbs(ink.center().y() - page.height() / 2) > 3)
            return "the picture is not centred";
        if (ink.height() <= page.height() * 0.85)
            return "the picture does not fill the page";
        // The window's top left is the light green of its eye panel.
        const QImage topLeft = page.copy(QRect(ink.topLeft(), ink.size() / 2));
        // A picture turned on the page puts another corner in this quarter, so fewer than 501
        // pixels near that green are found.
        if (countNear(topLeft, QColor(0x80, 0xFF, 0x80), 40) <= 500)
            return "the picture is turned";
        return {};
    }

    QImage paleCopy(const QImage& image)
    {
        QImage pale = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < pale.height(); ++y)
            for (int x = 0; x < pale.width(); ++x) {
                const QRgb p = pale.pixel(x, y);
                // 192 + c / 4 maps every channel into 192 … 255, so the red and orange marks stand
                // out against it.
                pale.setPixel(
                    x, y, qRgb(192 + qRed(p) / 4, 192 + qGreen(p) / 4, 192 + qBlue(p) / 4));
            }
        return pale;
    }

} // namespace

QImage rasterise(const QString& pdf, double dotsPerInch)
{
    // The process id in the name keeps test processes running side by side from writing the same
    // file.
    const QString stem
        = QDir::temp().filePath(QString("orvalin-page-%1").arg(QCoreApplication::applicationPid()));
    // With -singlefile the first page goes to stem.png. A failed run returns a null image, which
    // inkBounds reports as an empty rectangle.
    if (QProcess::execute("pdftoppm",
            { "-r", QString::number(dotsPerInch, 'f', 4), "-png", "-singlefile", pdf, stem })
        != 0)
        return {};
    QImage page(stem + ".png");
    QFile::remove(stem + ".png");
    page = page.convertToFormat(QImage::Format_RGB32);
    // A landscape page may come out turned onto portrait paper: turn it back to read it.
    if (page.height() > page.width())
        page = page.transformed(QTransform().rotate(90));
    return page;
}

QRect inkBounds(const QImage& page)
{
    // The bounds start inverted, so the first ink pixel sets all four; right still at -1 means no
    // ink was found.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!isPaper(page.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // QRect built from two points includes both, so its width is right − left + 1.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage windowOnPage(const QString& pdf, QSize windowSize)
{
    // Measure the picture's width finely, then draw the page again at the resolution that gives
    // it the window's width in pixels, and cut it out.
    constexpr double kMeasuringDpi = 300;
    const QRect measured = inkBounds(rasterise(pdf, kMeasuringDpi));
    if (measured.isEmpty())
        return {};
    // If a 640-pixel window measures 1920 pixels wide at 300 dpi, the page is drawn again at 100
    // dpi, where the ink is 640 pixels wide.
    const double dpi = kMeasuringDpi * windowSize.width() / (measured.width());
    const QImage page = rasterise(pdf, dpi);
    const double toPage = dpi / kMeasuringDpi;
    // The top left measured at 300 dpi is scaled to the new resolution and rounded to whole
    // pixels.
    const QPoint origin(qRound(measured.left() * toPage), qRound(measured.top() * toPage));
    return page.copy(QRect(origin, windowSize));
}

int differingArea(const QImage& a, const QImage& b, int tolerance, QImage* diff)
{
    // Images of different sizes, a null one among them, count as differing in every pixel of a.
    if (a.size() != b.size())
        return a.width() * a.height();
    const int width = a.width(), height = a.height();
    std::vector<bool> differs(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differs[std::size_t(y) * width + x] = !explained(a.pixel(x, y), b, x, y, tolerance)
                || !explained(b.pixel(x, y), a, x, y, tolerance);
    const auto at = [&](int x, int y) { return differs[std::size_t(y) * width + x]; };
    if (diff)
        *diff = paleCopy(a);
    int count = 0;
    // The outer row and column are skipped, because the four-neighbour test needs all four
    // neighbours; they are never counted.
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x) {
            if (!at(x, y))
                continue;
            // A differing line one pixel wide fails this test, because its neighbours across the
            // line match. Only pixels inside a differing patch are counted.
            const bool area = at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1);
            count += area;
            if (diff)
                diff->setPixel(x, y, area ? qRgb(255, 0, 0) : qRgb(255, 160, 0));
        }
    return count;
}

QString windowPageFault(const QString& pdf, const QImage& screen, const QString& name)
{
    if (const QString fault = placementFault(pdf, screen.size()); !fault.isEmpty())
        return fault;
    const QImage printed = windowOnPage(pdf, screen.size());
    QImage diff;
    // A tolerance of 48 per channel is used, and up to 4 counted pixels pass.
    const int differences = differingArea(printed, screen, 48, &diff);
    if (differences <= 4)
        return {};
    const QString stem
        = QDir::temp().filePath(QString("orvalin-print-%1-").arg(QString(name).replace(' ', '-')));
    printed.save(stem + "page.png");
    screen.save(stem + "screen.png");
    diff.save(stem + "diff.png");
    return QString("%1 pixels of the page differ from the screen (%2diff.png)")
        .arg(differences)
        .arg(stem);
}

} // namespace pageImage
