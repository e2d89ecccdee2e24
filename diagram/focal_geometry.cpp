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

    using enum DiagramElement;

    ElementUpdate shown(DiagramElement element)
    {
        ElementUpdate u;
        u.element = element;
        u.visible = true;
        return u;
    }

    ElementUpdate hidden(DiagramElement element)
    {
        ElementUpdate u;
        u.element = element;
        u.visible = false;
        return u;
    }

    ElementUpdate rayEnd(DiagramElement element, double x2)
    {
        ElementUpdate u;
        u.element = element;
        u.x2 = x2;
        return u;
    }

    ElementUpdate shownLine(DiagramElement element, double x1, double y1, double x2, double y2)
    {
        ElementUpdate u = shown(element);
        u.x1 = x1;
        u.y1 = y1;
        u.x2 = x2;
        u.y2 = y2;
        return u;
    }

    // Where the light of a refraction goes, in twips: the two foci on the axis, the half-sizes
    // of the focal lines (each pencil's spread where the other one focuses), and the half-sizes
    // of the blur on the retina.
    struct Pencils {
        bool with180; // axis 180: the vertical meridian has power S + C
        double fS; // focus of the meridian along the axis (power S)
        double fSC; // focus of the meridian at right angles (power S + C)
        double u; // half-size of the focal line at fSC
        double w; // half-size of the focal line at fS
        double bh, bv; // horizontal and vertical half-extent of the blur on the retina
    };

    Pencils pencilsOf(const Refraction& drawn, double x0)
    {
        const double s = drawn.sphere;
        const double c = drawn.cylinder;
        Pencils p;
        p.with180 = drawn.axis == 180;
        p.fS = x0 + kTwipsPerDioptre * s;
        p.fSC = p.fS + kTwipsPerDioptre * c;
        p.u = spread(
            (p.with180 ? kObliqueHalf : kVerticalHalf) * std::fabs(c), s + kEyeLengthDioptres);
        p.w = spread(
            (p.with180 ? kVerticalHalf : kObliqueHalf) * std::fabs(c), s + c + kEyeLengthDioptres);
        const double bS = retinalBlurHalfExtent(s);
        const double bSC = retinalBlurHalfExtent(s + c);
        p.bh = p.with180 ? bS : bSC;
        p.bv = p.with180 ? bSC : bS;
        return p;
    }

    // Each pencil's rays end at its own focus.
    void appendRayEnds(FocalGeometry& g, const Pencils& p)
    {
        const double verticalFocus = p.with180 ? p.fSC : p.fS;
        const double horizontalFocus = p.with180 ? p.fS : p.fSC;
        g.push_back(rayEnd(Line20, verticalFocus));
        g.push_back(rayEnd(Line21, verticalFocus));
        g.push_back(rayEnd(Line22, horizontalFocus));
        g.push_back(rayEnd(Line23, horizontalFocus));
    }

    // The interval of Sturm: the focal line at each focus, and the pencil that focuses first
    // carried on to the second focal line (the vertical one at axis 180, the oblique one at 90).
    void appendFocalLines(FocalGeometry& g, const Pencils& p, double y0)
    {
        const double fS = p.fS, fSC = p.fSC, u = p.u, w = p.w;
        if (p.with180) {
            g.push_back(shownLine(Line26, fSC - u, y0 - u, fSC + u, y0 + u));
            g.push_back(shownLine(Line27, fS, y0 + w, fS, y0 - w));
            g.push_back(shownLine(Line28, fSC, y0, fS, y0 + w));
            g.push_back(shownLine(Line29, fSC, y0, fS, y0 - w));
            g.push_back(hidden(Line30));
            g.push_back(hidden(Line31));
        } else {
            g.push_back(shownLine(Line26, fSC, y0 + u, fSC, y0 - u));
            g.push_back(shownLine(Line27, fS - w, y0 - w, fS + w, y0 + w));
            g.push_back(shownLine(Line30, fSC, y0, fS - w, y0 - w));
            g.push_back(shownLine(Line31, fSC, y0, fS + w, y0 + w));
            g.push_back(hidden(Line28));
            g.push_back(hidden(Line29));
        }
    }

    // The blur on the retina, drawn in the inset above it: its two extents and the ellipse.
    void appendBlur(FocalGeometry& g, const Pencils& p, double x0)
    {
        ElementUpdate horizontal = shown(Line32);
        horizontal.x1 = x0 - p.bh;
        horizontal.x2 = x0 + p.bh;
        g.push_back(horizontal);

        ElementUpdate vertical = shown(Line33);
        vertical.y1 = kBlurInsetY - p.bv;
        vertical.y2 = kBlurInsetY + p.bv;
        g.push_back(vertical);

        ElementUpdate ellipse = shown(Shape4);
        ellipse.left = x0 - p.bh;
        ellipse.width = 2 * p.bh + kBlurEllipseMargin;
        ellipse.top = kBlurInsetY - p.bv;
        ellipse.height = 2 * p.bv + kBlurEllipseMargin;
        g.push_back(ellipse);
    }

} // namespace

double retinalBlurHalfExtent(double power)
{
    return std::fabs(spread(kVerticalHalf * power, power + kEyeLengthDioptres));
}

FocalGeometry computeFocalGeometry(const Refraction& drawn, double x0, double y0)
{
    FocalGeometry g;
    g.reserve(kDiagramElementCount + 4);
    for (DiagramElement ray : { Line20, Line21, Line22, Line23 })
        g.push_back(shown(ray));
    if (drawn.axis != 180 && drawn.axis != 90)
        return g;
    const Pencils pencils = pencilsOf(drawn, x0);
    appendRayEnds(g, pencils);
    appendFocalLines(g, pencils, y0);
    appendBlur(g, pencils, x0);
    return g;
}

} // namespace optics
