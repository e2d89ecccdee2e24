#pragma once

#include <array>

// The zoom steps of the window, per cent of its size at 96 dots per inch: at 100 % its client
// area (layout::kClientArea) has 15 twips to a logical pixel.
namespace zoom {

inline constexpr std::array kSteps { 100, 125, 150, 200, 250, 300, 400 };

// Whether percent is one of the steps.
constexpr bool isStep(int percent)
{
    for (int step : kSteps)
        if (step == percent)
            return true;
    return false;
}

// The step after percent, or before it; percent itself at either end.
constexpr int stepAbove(int percent)
{
    for (int step : kSteps)
        if (step > percent)
            return step;
    return percent;
}

constexpr int stepBelow(int percent)
{
    int below = percent;
    for (int step : kSteps)
        if (step < percent)
            below = step;
    return below;
}

} // namespace zoom
