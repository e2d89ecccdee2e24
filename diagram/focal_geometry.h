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

// The blur inset: the centre of the retinal blur figure stands at (x0, kBlurInsetY) twips, and
// the ellipse's box is kBlurEllipseMargin twips wider and taller than the blur.
inline constexpr double kBlurInsetY = 1200.0;
inline constexpr double kBlurEllipseMargin = 15.0;

// Half the extent, in twips, of the blur on the retina along a meridian of this power
// (dioptres), as the inset draws it: the meridian's pencil spread by similar triangles between
// the refracting plane and its focus.
double retinalBlurHalfExtent(double power);

// The diagram for a refraction: both foci on the axis (the retina at x0, the axis at y0, both in
// twips), the two focal lines of the interval of Sturm, the run-on rays of one pencil, and the
// retinal blur figure in the inset about (x0, 1200). For an axis other than 90 or 180 only the
// four rays are shown. Every coordinate returned is finite for finite input.
FocalGeometry computeFocalGeometry(const Refraction& drawn, double x0, double y0);

} // namespace optics
