#pragma once

#include "grey_image.h"

#include <span>
#include <variant>

namespace vision {

// Where a Landolt ring's gap opens, as the patient sees the chart.
enum class GapDirection { Right, Up, Left, Down };

// A straight black bar with square ends, `width` pixels wide, from one end's centre to the
// other's.
struct Bar {
    Point from;
    Point to;
    double width = 1.0;
};

// A Landolt ring: black, outer diameter five gaps, stroke one gap wide, opened by a slot one
// gap wide from the centre outwards. Sizes in pixels.
struct LandoltShape {
    Point centre;
    double gap = 1.0;
    GapDirection direction = GapDirection::Right;
};

using Shape = std::variant<Bar, LandoltShape>;

// Signed distance in pixels from a point to the shape's outline, negative inside. It never
// exceeds the true distance, which is what deciding a pixel wholly in or out needs.
double signedDistance(const Shape& shape, Point p);

// Black shapes on white, drawn with anti-aliasing: each pixel's luminance is one minus the
// fraction of its area the shapes cover, found by 16 × 16 samples wherever an outline crosses
// the pixel.
GreyImage rasterise(int width, int height, std::span<const Shape> shapes);

} // namespace vision
