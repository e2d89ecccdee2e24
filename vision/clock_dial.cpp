#include "clock_dial.h"

#include "raster.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace vision {

namespace {

    // The dial as it hangs at the chart distance: lines 100′ from the centre each way and 3′
    // wide, the hour numbers on a circle 1.2 times as far out, the view 1.45 radii each way.
    constexpr double kRadiusArcmin = 100.0;
    constexpr double kLineWidthArcmin = 3.0;
    constexpr double kLabelRadius = 1.2;
    constexpr double kViewRadius = 1.45;

    // The direction of an hour from the centre, degrees counter-clockwise from the right:
    // 12 at the top, 3 at the right.
    double hourAngle(int hour) { return 90.0 - 30.0 * hour; }

    Point along(Point centre, double degrees, double distance)
    {
        const double a = degrees * std::numbers::pi / 180.0;
        return { centre.x + distance * std::cos(a), centre.y - distance * std::sin(a) };
    }

} // namespace

ClockDial layoutClockDial(int size)
{
    ClockDial dial;
    dial.size = size;
    dial.scale.arcminPerPixel = 2.0 * kViewRadius * kRadiusArcmin / size;
    dial.centre = { size / 2.0, size / 2.0 };
    dial.radius = kRadiusArcmin / dial.scale.arcminPerPixel;
    dial.lineWidth = kLineWidthArcmin / dial.scale.arcminPerPixel;
    for (int hour = 1; hour <= 6; ++hour) {
        dial.lines[hour - 1] = { hour, along(dial.centre, hourAngle(hour + 6), dial.radius),
            along(dial.centre, hourAngle(hour), dial.radius),
            std::fmod(hourAngle(hour) + 360.0, 180.0) };
    }
    for (int hour = 1; hour <= 12; ++hour)
        dial.hourLabels[hour - 1] = along(dial.centre, hourAngle(hour), kLabelRadius * dial.radius);
    return dial;
}

GreyImage drawClockDial(const ClockDial& dial)
{
    std::vector<Shape> shapes;
    for (const DialLine& line : dial.lines)
        shapes.push_back(Bar { line.from, line.to, dial.lineWidth });
    return rasterise(dial.size, dial.size, shapes);
}

} // namespace vision
