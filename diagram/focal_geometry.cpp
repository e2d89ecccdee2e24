#include "focal_geometry.h"

#include <cmath>

namespace optics {

namespace {

    // The refracting plane stands ten dioptres' worth of scale in front of the retina; a
    // meridian of power P focuses (P + 10) * 480 twips behind it.
    constexpr double kEyeLengthDioptres = 10.0;
    // Half-height of the vertical pencil and half-extent of the oblique horizontal pencil at
    // the refracting plane, twips.
    constexpr double kVerticalHalf = 960.0;
    constexpr double kObliqueHalf = 480.0;
    constexpr double kInsetY = 1200.0; // centre of the blur inset above the retina
    constexpr double kEllipseMargin = 15.0;

    // A spread from similar triangles, numerator / (distance of a focus from the plane in
    // dioptres). When that focus lies on the plane itself the pencil passes through a point
    // there and fans out without bound, so the quotient is unbounded: it is drawn as a
    // length far past the window. A zero numerator means no spread at all (a pencil at its
    // own focus, or no astigmatism), whatever the denominator. Beyond the stand-in the
    // quotient is held there too, so no overflow can reach the drawing.
    double spread(double numerator, double denominator)
    {
        if (numerator == 0)
            return 0;
        if (denominator == 0)
            return std::copysign(kUnboundedTwips, numerator);
        const double q = numerator / denominator;
        if (!(std::fabs(q) <= kUnboundedTwips))
            return std::copysign(kUnboundedTwips, q);
        return q;
    }

    ElementUpdate shown(const char* element)
    {
        ElementUpdate u;
        u.element = element;
        u.visible = true;
        return u;
    }

    ElementUpdate hidden(const char* element)
    {
        ElementUpdate u;
        u.element = element;
        u.visible = false;
        return u;
    }

    ElementUpdate rayEnd(const char* element, double x2)
    {
        ElementUpdate u;
        u.element = element;
        u.x2 = x2;
        return u;
    }

    ElementUpdate shownLine(const char* element, double x1, double y1, double x2, double y2)
    {
        ElementUpdate u = shown(element);
        u.x1 = x1;
        u.y1 = y1;
        u.x2 = x2;
        u.y2 = y2;
        return u;
    }

} // namespace

FocalGeometry computeFocalGeometry(const Refraction& drawn, double x0, double y0)
{
    const double s = drawn.sphere;
    const double c = drawn.cylinder;
    const double fS = x0 + kTwipsPerDioptre * s; // focus of the meridian along the axis
    const double fSC = fS + kTwipsPerDioptre * c; // focus of the meridian at right angles

    FocalGeometry g;
    g.reserve(15);
    for (const char* ray : { "Line20", "Line21", "Line22", "Line23" })
        g.push_back(shown(ray));
    if (drawn.axis != 180 && drawn.axis != 90)
        return g;
    const bool with180 = drawn.axis == 180;

    // Half-sizes of the focal lines: each pencil's spread where the other one focuses.
    const double u
        = spread((with180 ? kObliqueHalf : kVerticalHalf) * std::fabs(c), s + kEyeLengthDioptres);
    const double w = spread(
        (with180 ? kVerticalHalf : kObliqueHalf) * std::fabs(c), s + c + kEyeLengthDioptres);
    // Spread of each meridian's pencil on the retina.
    const double bS = std::fabs(spread(kVerticalHalf * s, s + kEyeLengthDioptres));
    const double bSC = std::fabs(spread(kVerticalHalf * (s + c), s + c + kEyeLengthDioptres));
    const double bh = with180 ? bS : bSC;
    const double bv = with180 ? bSC : bS;

    const double verticalFocus = with180 ? fSC : fS;
    const double horizontalFocus = with180 ? fS : fSC;
    g.push_back(rayEnd("Line20", verticalFocus));
    g.push_back(rayEnd("Line21", verticalFocus));
    g.push_back(rayEnd("Line22", horizontalFocus));
    g.push_back(rayEnd("Line23", horizontalFocus));

    if (with180) {
        g.push_back(shownLine("Line26", fSC - u, y0 - u, fSC + u, y0 + u));
        g.push_back(shownLine("Line27", fS, y0 + w, fS, y0 - w));
        g.push_back(shownLine("Line28", fSC, y0, fS, y0 + w));
        g.push_back(shownLine("Line29", fSC, y0, fS, y0 - w));
        g.push_back(hidden("Line30"));
        g.push_back(hidden("Line31"));
    } else {
        g.push_back(shownLine("Line26", fSC, y0 + u, fSC, y0 - u));
        g.push_back(shownLine("Line27", fS - w, y0 - w, fS + w, y0 + w));
        g.push_back(shownLine("Line30", fSC, y0, fS - w, y0 - w));
        g.push_back(shownLine("Line31", fSC, y0, fS + w, y0 + w));
        g.push_back(hidden("Line28"));
        g.push_back(hidden("Line29"));
    }

    ElementUpdate horizontalBlur = shown("Line32");
    horizontalBlur.x1 = x0 - bh;
    horizontalBlur.x2 = x0 + bh;
    g.push_back(horizontalBlur);

    ElementUpdate verticalBlur = shown("Line33");
    verticalBlur.y1 = kInsetY - bv;
    verticalBlur.y2 = kInsetY + bv;
    g.push_back(verticalBlur);

    ElementUpdate blur = shown("Shape4");
    blur.left = x0 - bh;
    blur.width = 2 * bh + kEllipseMargin;
    blur.top = kInsetY - bv;
    blur.height = 2 * bv + kEllipseMargin;
    g.push_back(blur);
    return g;
}

} // namespace optics
