#include "direct_blur.h"

#include <algorithm>
#include <cmath>

namespace vision {

PixelKernel pixelKernel(const PixelEllipse& ellipse)
{
    const double a1 = std::fabs(ellipse.semiAxis);
    const double a2 = std::fabs(ellipse.crossSemiAxis);
    PixelKernel kernel;
    kernel.radiusX = static_cast<int>(std::ceil(ellipse.halfExtentX() + 0.5));
    kernel.radiusY = static_cast<int>(std::ceil(ellipse.halfExtentY() + 0.5));
    const int columns = 2 * kernel.radiusX + 1;
    kernel.weights.assign(static_cast<std::size_t>(columns) * (2 * kernel.radiusY + 1), 0.0);

    // Pupil points 1/20 pixel apart or closer once mapped, and never fewer than 400 across.
    const int across = std::max(400, static_cast<int>(std::ceil(40.0 * std::max(a1, a2))));
    const double step = 2.0 / across;
    const double c = std::cos(ellipse.angle);
    const double s = std::sin(ellipse.angle);
    long count = 0;
    for (int j = 0; j < across; ++j) {
        const double py = -1.0 + (j + 0.5) * step;
        for (int i = 0; i < across; ++i) {
            const double px = -1.0 + (i + 0.5) * step;
            if (px * px + py * py > 1.0)
                continue;
            // First axis (cos θ, −sin θ), second (sin θ, cos θ), in the view's downward y.
            const double x = a1 * px * c + a2 * py * s;
            const double y = -a1 * px * s + a2 * py * c;
            const int dx = static_cast<int>(std::lround(x));
            const int dy = static_cast<int>(std::lround(y));
            kernel.weights[static_cast<std::size_t>(dy + kernel.radiusY) * columns
                + static_cast<std::size_t>(dx + kernel.radiusX)]
                += 1.0;
            ++count;
        }
    }
    for (double& w : kernel.weights)
        w /= static_cast<double>(count);
    return kernel;
}

GreyImage directBlur(const GreyImage& target, const PixelEllipse& ellipse)
{
    const PixelKernel kernel = pixelKernel(ellipse);
    std::vector<double> ink(target.luminance.size(), 0.0);
    for (int y = 0; y < target.height; ++y) {
        for (int dy = -kernel.radiusY; dy <= kernel.radiusY; ++dy) {
            const int sy = y - dy;
            if (sy < 0 || sy >= target.height)
                continue;
            for (int dx = -kernel.radiusX; dx <= kernel.radiusX; ++dx) {
                const double w = kernel.at(dx, dy);
                if (w == 0.0)
                    continue;
                const int x0 = std::max(0, dx);
                const int x1 = std::min(target.width, target.width + dx);
                double* out = &ink[static_cast<std::size_t>(y) * target.width];
                for (int x = x0; x < x1; ++x)
                    out[x] += w * (1.0 - target.at(x - dx, sy));
            }
        }
    }
    GreyImage out = GreyImage::filled(target.width, target.height, 1.0f);
    for (std::size_t i = 0; i < ink.size(); ++i)
        out.luminance[i] = static_cast<float>(1.0 - ink[i]);
    return out;
}

} // namespace vision
