#pragma once

#include "refraction.h"

#include <optional>
#include <variant>

// The grid the sliders move on, stated once: every slider stands at position 20 for 0.00 D and
// moves a quarter dioptre a step; a sphere slider runs from 0 to 40 (-5.00 to +5.00 D), a
// cylinder slider from 0 to 20 (-5.00 to 0.00 D); the axis is 90 or 180 degrees, one option
// each, or in the any-axis mode any whole degree from 1 to 180 on the axis scroll bar. The layout
// table's scroll bars, the read-outs (optics::sliderDioptres), the classic cases and the command
// line all read it here. Only what a user could dial has positions: anything between the steps,
// past the sliders' ends, or at an axis the controls do not offer has none.
namespace dial {

inline constexpr int kZeroDioptrePosition = 20;
inline constexpr int kStepsPerDioptre = 4;

// The positions a slider takes, from its left end to its right end.
struct SliderRange {
    int minimum = 0;
    int maximum = 0;
};

inline constexpr SliderRange kSphereRange { 0, 40 };
inline constexpr SliderRange kCylinderRange { 0, 20 };

// Dioptres at a slider position: (position - 20) / 4, an exact multiple of 0.25.
constexpr double dioptresAt(int position)
{
    return double(position - kZeroDioptrePosition) / kStepsPerDioptre;
}

// Whether the axis options offer an axis (degrees).
constexpr bool isOfferedAxis(int degrees) { return degrees == 90 || degrees == 180; }

// The axis scroll bar of the any-axis mode: whole degrees from 1 to 180, a degree for a click on
// an arrow, 15 degrees for a click in the trough, at 180 to start, as the options start.
inline constexpr SliderRange kAxisRange { 1, 180 };
inline constexpr int kAxisLargeChange = 15;

// Which axes a refraction may have to be dialled: those the options offer, or in the any-axis
// mode every whole degree the axis scroll bar offers.
enum class Axes { OptionsOffer, AnyAxis };

constexpr bool isDialledAxis(int degrees, Axes axes)
{
    return axes == Axes::AnyAxis ? degrees >= kAxisRange.minimum && degrees <= kAxisRange.maximum
                                 : isOfferedAxis(degrees);
}

// Where the controls of one panel (eye or lens) stand for a refraction: the sphere and cylinder
// sliders' positions and the axis in degrees.
struct ControlPositions {
    int sphere = kZeroDioptrePosition;
    int cylinder = kZeroDioptrePosition;
    int axis = 180;

    // The refraction the controls show, in dioptres and degrees.
    constexpr optics::Refraction refraction() const
    {
        return { dioptresAt(sphere), dioptresAt(cylinder), axis };
    }

    friend bool operator==(const ControlPositions&, const ControlPositions&) = default;
};

// The component of a refraction that no control can show.
enum class OffGrid { Sphere, Cylinder, Axis };

// The position for dioptres on a slider of that range, if there is one. NaN and infinities fail
// the range test before anything is converted.
constexpr std::optional<int> positionOn(SliderRange range, double dioptres)
{
    const double position = kZeroDioptrePosition + kStepsPerDioptre * dioptres;
    if (!(position >= range.minimum && position <= range.maximum))
        return std::nullopt;
    const int whole = static_cast<int>(position);
    if (whole != position)
        return std::nullopt;
    return whole;
}

// A sphere slider's position for dioptres (-5.00..+5.00 D in quarter dioptres).
constexpr std::optional<int> sphereSliderPosition(double dioptres)
{
    return positionOn(kSphereRange, dioptres);
}

// A cylinder slider's position for dioptres (-5.00..0.00 D in quarter dioptres).
constexpr std::optional<int> cylinderSliderPosition(double dioptres)
{
    return positionOn(kCylinderRange, dioptres);
}

// The positions for sphere and cylinder (dioptres) and axis (degrees), or the first component,
// in that order, that the controls cannot show.
constexpr std::variant<ControlPositions, OffGrid> positionsOf(
    double sphere, double cylinder, int axis, Axes axes = Axes::OptionsOffer)
{
    const std::optional<int> s = sphereSliderPosition(sphere);
    if (!s)
        return OffGrid::Sphere;
    const std::optional<int> c = cylinderSliderPosition(cylinder);
    if (!c)
        return OffGrid::Cylinder;
    if (!isDialledAxis(axis, axes))
        return OffGrid::Axis;
    return ControlPositions { *s, *c, axis };
}

constexpr std::variant<ControlPositions, OffGrid> positionsOf(
    const optics::Refraction& r, Axes axes = Axes::OptionsOffer)
{
    return positionsOf(r.sphere, r.cylinder, r.axis, axes);
}

} // namespace dial
