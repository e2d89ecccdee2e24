#pragma once

#include "notation.h"

#include <string>

namespace optics {

// A refraction as the optometrist writes it: sphere and cylinder in dioptres, axis in whole
// degrees, 90 or 180 as the option buttons offer, any of 1 ... 180 in the any-axis mode. The
// meridian along the axis has power `sphere`, the meridian at right angles to it
// `sphere + cylinder`.
struct Refraction {
    double sphere = 0.0;
    double cylinder = 0.0;
    int axis = 180;

    friend bool operator==(const Refraction&, const Refraction&) = default;
};

// The simulator's whole state: what the eye and lens sliders last set (dioptres) and the
// refraction the diagram currently shows, which is the eye's own or the residual behind a lens.
// The axes are not stored here: the option buttons are their only record, or in the any-axis mode
// the axis scroll bars.
struct SimState {
    double eyeSphere = 0.0;
    double eyeCylinder = 0.0;
    double lensSphere = 0.0;
    double lensCylinder = 0.0;
    Refraction drawn { 0.0, 0.0, 180 };
};

// Slider position to dioptres on the sliders' grid (slider_grid.h): (value - 20) / 4, an exact
// multiple of 0.25.
double sliderDioptres(int value);

// "#0.00": at least one integer digit, two decimals, a full stop whatever the user's locale,
// an ASCII minus for negative numbers and never a "-0.00".
std::string formatDioptres(double x);

// "#0.00" with the sign written as the residual sentence writes it: "+" before a positive value,
// the minus of the number itself, and nothing before a value that reads 0.00 (so that floating
// residue of an exact power, 1e-16 or -0.004, never reads "+0.00").
std::string signedDioptres(double x);

// Read-outs beside the sliders, UTF-8: "Ｓ-2.00Ｄ", "Ｓ 0.00Ｄ", "Ｓ+0.25Ｄ"; the same with "Ｃ".
// In English "S-2.00D", "S 0.00D", "S+0.25D".
std::string sphereText(double x, Language language = Language::Japanese);
std::string cylinderText(double x, Language language = Language::Japanese);

// "Ａ90゜" or "Ａ180゜" (the degree mark is U+309C); in English "A90°" or "A180°".
std::string axisText(int axis, Language language = Language::Japanese);

} // namespace optics
