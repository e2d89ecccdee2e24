#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace optics {

// The elements of the window's drawing that the diagram moves, shows and hides: the four rays,
// the two focal lines of the interval of Sturm, the two pairs of run-on rays, and the blur
// figure in the inset with its two extents. Their names are those of the window's layout,
// where each must stand (the window checks them against its table when it is compiled).
enum class DiagramElement : std::size_t {
    Line20,
    Line21,
    Line22,
    Line23,
    Line26,
    Line27,
    Line28,
    Line29,
    Line30,
    Line31,
    Line32,
    Line33,
    Shape4,
};

inline constexpr std::size_t kDiagramElementCount = std::size_t(DiagramElement::Shape4) + 1;

// The element's name in the window's layout ("Line26").
constexpr std::string_view nameOf(DiagramElement element)
{
    constexpr std::array<std::string_view, kDiagramElementCount> names { "Line20", "Line21",
        "Line22", "Line23", "Line26", "Line27", "Line28", "Line29", "Line30", "Line31", "Line32",
        "Line33", "Shape4" };
    return names[std::size_t(element)];
}

} // namespace optics
