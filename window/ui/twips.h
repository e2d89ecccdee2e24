#pragma once

#include <QRectF>

// The layout is measured in twips; the screen in logical pixels, 15 twips to one (96 dpi).
namespace twips {

inline constexpr double kPerPixel = 15.0;

constexpr double toPixels(double twips) { return twips / kPerPixel; }

inline QRectF toPixels(const QRectF& twipsRect)
{
    return { twipsRect.x() / kPerPixel, twipsRect.y() / kPerPixel, twipsRect.width() / kPerPixel,
        twipsRect.height() / kPerPixel };
}

// Whole-pixel geometry of a control; every place in the layout is a multiple of 15 twips.
inline QRect toPixelRect(int left, int top, int width, int height)
{
    return QRect(qRound(left / kPerPixel), qRound(top / kPerPixel), qRound(width / kPerPixel),
        qRound(height / kPerPixel));
}

// A whole-pixel rectangle at a zoom (scale 1 for 100 %): each of its numbers magnified and
// rounded to the nearest pixel.
inline QRect scaled(const QRect& logical, double scale)
{
    return QRect(qRound(logical.x() * scale), qRound(logical.y() * scale),
        qRound(logical.width() * scale), qRound(logical.height() * scale));
}

} // namespace twips
