#pragma once

#include <cstddef>
#include <vector>

namespace vision {

// The angular size of one pixel of a view, in minutes of arc: what the eye sees through one
// pixel of the picture.
struct AngularScale {
    double arcminPerPixel = 1.0;
};

// A point of a view in pixels: x to the right, y downwards, (0, 0) the top left corner of the
// top left pixel, so that pixel (i, j) covers [i, i + 1) × [j, j + 1).
struct Point {
    double x = 0.0;
    double y = 0.0;
};

// A grey picture: luminance per pixel, 0 black to 1 white, rows from the top.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<float> luminance;

    static GreyImage filled(int width, int height, float value)
    {
        return { width, height,
            std::vector<float>(
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height), value) };
    }

    float at(int x, int y) const { return luminance[index(x, y)]; }
    float& at(int x, int y) { return luminance[index(x, y)]; }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
            + static_cast<std::size_t>(x);
    }
};

} // namespace vision
