#pragma once

#include "grey_image.h"
#include "raster.h"

#include <array>
#include <optional>
#include <vector>

namespace vision {

// The rows of the Japanese decimal chart read at 5 m, largest first. A ring of row v has a gap
// and stroke of 1′ / v and an outer diameter five times that.
inline constexpr std::array<double, 12> kChartRows { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9,
    1.0, 1.2, 1.5 };

// The row of the chart an eye of decimal acuity `decimal` reads, as a chart is read: the finest
// row at or below it (an acuity of 0.36 reads the 0.3 row, not the 0.4), none below the 0.1 row.
// A row's value and an acuity meant to equal it may differ by a unit in the last place; the row
// is read then.
std::optional<double> rowRead(double decimal);

// One row of the chart in the view's pixels: its decimal acuity, the band of the view it takes
// (top and bottom), the centre of the cell at its left where its value can be written, and its
// rings from left to right.
struct LandoltRow {
    double decimal = 1.0;
    double top = 0.0;
    double bottom = 0.0;
    Point label;
    std::vector<LandoltShape> rings;
};

// The acuity chart laid out in a square view of `size` pixels, at the angular scale that makes
// it fit.
struct LandoltChart {
    int size = 0;
    AngularScale scale;
    std::vector<LandoltRow> rows;
};

LandoltChart layoutLandoltChart(int size);

// The row whose band holds the view's y (pixels), or none.
const LandoltRow* rowAt(const LandoltChart& chart, double y);

GreyImage drawLandoltChart(const LandoltChart& chart);

} // namespace vision
