#pragma once

#include "grey_image.h"

#include <array>

namespace vision {

// One line of the astigmatic clock dial through its centre, from hour `hour + 6` to `hour`
// (1 to 6), and its direction in the view, degrees counter-clockwise from the view's right.
struct DialLine {
    int hour = 6;
    Point from;
    Point to;
    double angle = 90.0;
};

// The astigmatic clock dial laid out in a square view of `size` pixels: lines every 30°
// through the centre, `radius` pixels long each way and `lineWidth` wide, and the centre of
// the place for each hour's number (hourLabels[0] for 1 o'clock ... hourLabels[11] for 12,
// which is at the top), which the window writes in its own font.
struct ClockDial {
    int size = 0;
    AngularScale scale;
    Point centre;
    double radius = 0.0;
    double lineWidth = 0.0;
    std::array<DialLine, 6> lines;
    std::array<Point, 12> hourLabels;
};

ClockDial layoutClockDial(int size);

GreyImage drawClockDial(const ClockDial& dial);

} // namespace vision
