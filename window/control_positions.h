#pragma once

#include "layout_table.h"
#include "refraction.h"

#include <optional>
#include <variant>

// Where the controls must stand to show a refraction given in dioptres and degrees, as the
// case table and the command line give it: the inverse of the sliders' read-out
// (optics::sliderDioptres). Only what a user could dial has positions; anything between the
// quarter-dioptre steps, past the sliders' ends, or at an axis the options do not offer has none.
namespace dial {

// Slider positions (0..40 for a sphere slider, 0..20 for a cylinder slider) and the axis in
// degrees (90 or 180). The same positions serve the eye panel and the lens panel.
struct ControlPositions {
    int sphere = 20;
    int cylinder = 20;
    int axis = 180;

    friend bool operator==(const ControlPositions&, const ControlPositions&) = default;
};

// The component of a refraction that no control can show.
enum class OffGrid { Sphere, Cylinder, Axis };

// Every slider stands at 20 for 0.00 D and moves a quarter dioptre a step.
inline constexpr int kZeroDioptrePosition = 20;
inline constexpr int kStepsPerDioptre = 4;

namespace detail {

    constexpr layout::ScrollRange rangeOf(layout::ScrollBarId bar)
    {
        return layout::row(bar).range;
    }

    constexpr bool sameRange(layout::ScrollBarId a, layout::ScrollBarId b)
    {
        return rangeOf(a).minimum == rangeOf(b).minimum && rangeOf(a).maximum == rangeOf(b).maximum;
    }

    static_assert(sameRange(layout::scrollBar("HScroll1"), layout::scrollBar("HScroll3")),
        "the eye's and the lens's sphere sliders differ");
    static_assert(sameRange(layout::scrollBar("HScroll2"), layout::scrollBar("HScroll4")),
        "the eye's and the lens's cylinder sliders differ");

    // The position for dioptres on a slider of that range, if there is one. NaN and infinities
    // fail the range test before anything is converted.
    constexpr std::optional<int> positionOn(const layout::ScrollRange& range, double dioptres)
    {
        const double position = kZeroDioptrePosition + kStepsPerDioptre * dioptres;
        if (!(position >= range.minimum && position <= range.maximum))
            return std::nullopt;
        const int whole = static_cast<int>(position);
        if (whole != position)
            return std::nullopt;
        return whole;
    }

} // namespace detail

// A sphere slider's position for dioptres (-5.00..+5.00 D in quarter dioptres).
constexpr std::optional<int> sphereSliderPosition(double dioptres)
{
    return detail::positionOn(detail::rangeOf(layout::scrollBar("HScroll1")), dioptres);
}

// A cylinder slider's position for dioptres (-5.00..0.00 D in quarter dioptres).
constexpr std::optional<int> cylinderSliderPosition(double dioptres)
{
    return detail::positionOn(detail::rangeOf(layout::scrollBar("HScroll2")), dioptres);
}

// The positions for sphere and cylinder (dioptres) and axis (degrees), or the first component,
// in that order, that the controls cannot show.
constexpr std::variant<ControlPositions, OffGrid> positionsOf(
    double sphere, double cylinder, int axis)
{
    const std::optional<int> s = sphereSliderPosition(sphere);
    if (!s)
        return OffGrid::Sphere;
    const std::optional<int> c = cylinderSliderPosition(cylinder);
    if (!c)
        return OffGrid::Cylinder;
    if (axis != 90 && axis != 180)
        return OffGrid::Axis;
    return ControlPositions { *s, *c, axis };
}

constexpr std::variant<ControlPositions, OffGrid> positionsOf(const optics::Refraction& r)
{
    return positionsOf(r.sphere, r.cylinder, r.axis);
}

} // namespace dial
