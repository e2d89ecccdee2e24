#include "landolt_chart.h"

#include <algorithm>
#include <cmath>

namespace vision {

namespace {

    // Each row is one and a half ring diameters high; rings in a row stand one diameter apart.
    constexpr double kRowPitch = 1.5;
    constexpr double kRingPitch = 2.0;
    constexpr int kMostRings = 5;
    // White margin around the chart, and the column of row values at its left, as fractions of
    // the view and of the chart.
    constexpr double kMargin = 0.06;
    constexpr double kLabelColumn = 0.2;

    double diameterArcmin(double decimal) { return 5.0 / decimal; }

    // The gaps turn from ring to ring and from row to row; any four neighbours in a row open
    // four different ways.
    GapDirection gapDirection(std::size_t row, int ring)
    {
        constexpr std::array<GapDirection, 4> order { GapDirection::Right, GapDirection::Down,
            GapDirection::Left, GapDirection::Up };
        return order[(row + 3 * static_cast<std::size_t>(ring)) % order.size()];
    }

} // namespace

std::optional<double> rowRead(double decimal)
{
    constexpr double kRowGuard = 1e-9;
    std::optional<double> read;
    for (const double row : kChartRows)
        if (row <= decimal + kRowGuard)
            read = row;
    return read;
}

LandoltChart layoutLandoltChart(int size)
{
    double chartArcmin = 0.0;
    for (double decimal : kChartRows)
        chartArcmin += kRowPitch * diameterArcmin(decimal);
    const double viewArcmin = chartArcmin / (1.0 - 2.0 * kMargin);

    LandoltChart chart;
    chart.size = size;
    chart.scale.arcminPerPixel = viewArcmin / size;
    const double perArcmin = 1.0 / chart.scale.arcminPerPixel;
    const double margin = kMargin * viewArcmin;
    const double ringsLeft = margin + kLabelColumn * chartArcmin;
    const double ringsWidth = (1.0 - kLabelColumn) * chartArcmin;

    double top = margin;
    for (std::size_t r = 0; r < kChartRows.size(); ++r) {
        const double decimal = kChartRows[r];
        const double diameter = diameterArcmin(decimal);
        const double pitch = kRowPitch * diameter;
        LandoltRow row;
        row.decimal = decimal;
        row.top = top * perArcmin;
        row.bottom = (top + pitch) * perArcmin;
        const double centreY = top + pitch / 2;
        row.label = { (margin + kLabelColumn * chartArcmin / 2) * perArcmin, centreY * perArcmin };
        const int count = std::clamp(
            static_cast<int>(std::floor((ringsWidth + diameter) / (kRingPitch * diameter))), 1,
            kMostRings);
        const double spread = (count - 1) * kRingPitch * diameter;
        const double firstX = ringsLeft + (ringsWidth - spread) / 2;
        for (int i = 0; i < count; ++i) {
            row.rings.push_back(
                { { (firstX + i * kRingPitch * diameter) * perArcmin, centreY * perArcmin },
                    diameter / 5.0 * perArcmin, gapDirection(r, i) });
        }
        chart.rows.push_back(std::move(row));
        top += pitch;
    }
    return chart;
}

const LandoltRow* rowAt(const LandoltChart& chart, double y)
{
    for (const LandoltRow& row : chart.rows) {
        if (y >= row.top && y < row.bottom)
            return &row;
    }
    return nullptr;
}

GreyImage drawLandoltChart(const LandoltChart& chart)
{
    std::vector<Shape> shapes;
    for (const LandoltRow& row : chart.rows)
        shapes.insert(shapes.end(), row.rings.begin(), row.rings.end());
    return rasterise(chart.size, chart.size, shapes);
}

} // namespace vision
