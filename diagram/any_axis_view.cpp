#include "any_axis_view.h"

#include "focal_geometry.h"
#include "languages.h"
#include "power_vector.h"

#include <cmath>
#include <numbers>

namespace optics {

namespace {

    // Of two principal meridians 90° apart exactly one lies in 45 ... 134: the one within 45° of
    // vertical, or 45° itself when both are 45° from it.
    bool nearerVertical(int meridian) { return meridian >= 45 && meridian <= 134; }

    Pencil pencilOf(int meridian, double power, double x0)
    {
        Pencil p;
        p.meridian = meridian;
        p.power = power;
        p.focusX = x0 + kTwipsPerDioptre * power;
        p.focalLine = axisAtRightAngles(meridian);
        p.blurHalfExtent = retinalBlurHalfExtent(power);
        return p;
    }

} // namespace

AnyAxisSideView anyAxisSideView(const Refraction& residual, int eyeAxis, double x0)
{
    // The meridian along the axis has the sphere's power, the one across it sphere + cylinder.
    const Pencil along = pencilOf(residual.axis, residual.sphere, x0);
    const Pencil across
        = pencilOf(axisAtRightAngles(residual.axis), residual.sphere + residual.cylinder, x0);
    AnyAxisSideView view;
    view.blue = nearerVertical(along.meridian) ? along : across;
    view.magenta = nearerVertical(along.meridian) ? across : along;

    // At axis 180 the horizontal meridian has the sphere's power and the vertical one sphere +
    // cylinder; at 90 the other way round.
    const double vertical = view.blue.power, horizontal = view.magenta.power;
    if (nearerOf90And180(eyeAxis) == 180)
        view.drawn = { horizontal, vertical - horizontal, 180 };
    else
        view.drawn = { vertical, horizontal - vertical, 90 };

    const double halfMargin = kBlurEllipseMargin / 2;
    view.blur.centreX = x0 + halfMargin;
    view.blur.centreY = kBlurInsetY + halfMargin;
    view.blur.alongAxis = along.blurHalfExtent + halfMargin;
    view.blur.acrossAxis = across.blurHalfExtent + halfMargin;
    view.blur.axis = residual.axis;
    view.blur.rotation = -double(residual.axis);
    return view;
}

ScreenDirection screenDirection(double degrees)
{
    const double radians = degrees * (std::numbers::pi / 180.0);
    return { std::cos(radians), -std::sin(radians) };
}

std::string pencilLabel(const Pencil& pencil, Language language)
{
    const Notation& n = notationOf(language);
    return std::to_string(pencil.meridian) + std::string(n.degree) + " "
        + signedDioptres(pencil.power) + std::string(n.dioptre);
}

} // namespace optics
