#pragma once

#include "notation.h"
#include "refraction.h"

#include <string>

namespace optics {

// Angles here are TABO degrees as the examiner sees the eye: 0° at the examiner's right, counted
// counter-clockwise, a meridian or a line written 1 ... 180. Coordinates are twips in the
// window's client area, x to the right and y downwards.

// One principal meridian of the residual and the pencil of light in it.
struct Pencil {
    int meridian = 90; // TABO degrees
    double power = 0.0; // dioptres
    double focusX = 0.0; // twips: where the pencil comes to its focus on the optical axis
    // TABO degrees: the focal line the pencil forms at its focus, which lies across its meridian.
    int focalLine = 180;
    double blurHalfExtent = 0.0; // twips: half the blur on the retina along the meridian

    friend bool operator==(const Pencil&, const Pencil&) = default;
};

// The blur figure of the inset: an ellipse about (centreX, centreY), one semi-axis along the
// residual's axis and one across it, each from the blur of its own meridian. Its box at axis 180
// (or turned a quarter at 90) is the box of the default mode's ellipse: each semi-axis carries
// half the margin, and so does the centre.
struct BlurEllipse {
    double centreX = 0.0, centreY = 0.0; // twips
    double alongAxis = 0.0, acrossAxis = 0.0; // semi-axes, twips
    int axis = 180; // TABO degrees: the residual's axis
    // Degrees a painter on a y-down screen turns by (positive turns clockwise as seen) to lay its
    // x axis along the residual's axis: -axis, since the axis turns counter-clockwise as seen.
    double rotation = -180.0;
};

// The side view of a residual at any axis.
// - blue: the principal meridian nearer vertical, drawn as the vertical pencil; magenta the
//   other, drawn as the oblique receding one. Blue is the meridian whose angle lies in
//   45 ... 134: of 45° and 135°, equally far from vertical, the 45° meridian is blue.
// - drawn: the refraction that computeFocalGeometry draws for the side view, at 90 or 180 with
//   the blue power in the vertical pencil and the magenta power in the other: the residual
//   written at the eye's axis taken to the nearer of 90 and 180, as the default mode writes it
//   at the eye's axis. At eye and lens axes of 90 and 180 it is the default mode's residual,
//   so the side view is the default mode's to the last bit.
// - blur: the inset's ellipse turned to the residual's axis.
struct AnyAxisSideView {
    Pencil blue, magenta;
    Refraction drawn;
    BlurEllipse blur;
};

// The side view of `residual` (either form, axis 1 ... 180) for an eye whose own axis is
// `eyeAxis` (1 ... 180), the retina at x0 twips.
AnyAxisSideView anyAxisSideView(const Refraction& residual, int eyeAxis, double x0);

// The unit vector, on a y-down screen, of a direction at `degrees` TABO: (cos, -sin).
struct ScreenDirection {
    double dx = 1.0, dy = 0.0;
};
ScreenDirection screenDirection(double degrees);

// A pencil's label in the window's notation, UTF-8: its meridian with the degree mark and its
// power with the residual sentence's sign and the dioptre letter, "120゜ -1.50Ｄ"; in English
// "120° -1.50D".
std::string pencilLabel(const Pencil& pencil, Language language = Language::Japanese);

} // namespace optics
