#pragma once

#include "blur_ellipse.h"
#include "grey_image.h"

namespace vision {

// The blur ellipse as a table of weights on the pixel grid, centred on the middle element:
// the share of the ellipse's area that falls in each pixel, found by spreading a fine grid of
// points over the pupil (the unit disc) and mapping each through the ellipse. An ellipse of
// zero width becomes the line its points fall on.
struct PixelKernel {
    int radiusX = 0;
    int radiusY = 0;
    std::vector<double> weights; // (2 radiusY + 1) rows of (2 radiusX + 1)

    double at(int dx, int dy) const
    {
        return weights[static_cast<std::size_t>(dy + radiusY) * (2 * radiusX + 1)
            + static_cast<std::size_t>(dx + radiusX)];
    }
};

PixelKernel pixelKernel(const PixelEllipse& ellipse);

// The target convolved with the ellipse pixel by pixel, with white beyond the view: slow and
// plain, a reference for the frequency-domain blur.
GreyImage directBlur(const GreyImage& target, const PixelEllipse& ellipse);

} // namespace vision
