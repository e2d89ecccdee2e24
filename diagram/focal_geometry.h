#pragma once

#include "diagram_element.h"
#include "refraction.h"

#include <optional>
#include <vector>

namespace optics {

// One change to one element of the drawing. Only the properties that are set change;
// coordinates are twips in the window's client area, y downwards.
struct ElementUpdate {
    DiagramElement element = DiagramElement::Line20;
    std::optional<bool> visible {};
    std::optional<double> x1 {}, y1 {}, x2 {}, y2 {}; // line end points
    std::optional<double> left {}, top {}, width {}, height {}; // shape box

    friend bool operator==(const ElementUpdate&, const ElementUpdate&) = default;
};

// The updates, to be applied in order.
using FocalGeometry = std::vector<ElementUpdate>;

// Twips per dioptre along the optical axis of the diagram.
inline constexpr double kTwipsPerDioptre = 480.0;

// Stand-in, in twips, for an extent that optics makes unbounded: a pencil that comes to a focus
// on the refracting plane itself has no finite spread anywhere behind it. Far larger than any
// finite extent the controls can reach (under 40 000 twips) and than the window (11 205 twips).
inline constexpr double kUnboundedTwips = 100000.0;

// The diagram for a refraction: both foci on the axis (the retina at x0, the axis at y0, both in
// twips), the two focal lines of the interval of Sturm, the run-on rays of one pencil, and the
// retinal blur figure in the inset about (x0, 1200). For an axis other than 90 or 180 only the
// four rays are shown. Every coordinate returned is finite for finite input.
FocalGeometry computeFocalGeometry(const Refraction& drawn, double x0, double y0);

} // namespace optics
