#pragma once

#include "grey_image.h"
#include "refraction.h"

namespace vision {

// Minutes of arc in one radian.
inline constexpr double kArcminPerRadian = 10800.0 / 3.14159265358979323846;

// The two principal meridians of a refraction: the first at `angle` degrees (TABO: 0° at the
// examiner's right, counter-clockwise as the examiner looks at the patient) with power `power`,
// the second at right angles to it with power `crossPower`, both in dioptres; a myopic
// meridian has negative power, the sign a spectacle prescription gives it.
struct PrincipalMeridians {
    double angle = 180.0;
    double power = 0.0;
    double crossPower = 0.0;
};

// The meridian along the axis has the power of the sphere, the meridian across it the sphere
// plus the cylinder; any axis from 1 to 180 degrees.
PrincipalMeridians principalMeridians(const optics::Refraction& refraction);

// The patient faces the examiner, so the examiner's right is the patient's left: a direction at
// TABO angle θ (degrees) appears to the patient at 180° − θ, measured counter-clockwise from the
// patient's right. Every picture of what the patient sees turns the refraction's meridians
// through this one function; the examiner's own drawings do not.
double patientViewAngle(double taboDegrees);

// The geometric blur of a point seen through a pupil: a uniformly bright ellipse whose full
// widths in minutes of arc are pupil × |power| along each principal meridian (pupil in metres,
// power in dioptres, so 4 mm and 1 D give 13.75′). `angle` is the direction of the first width
// in the patient's view, degrees counter-clockwise from the view's right.
struct BlurEllipse {
    double width = 0.0;
    double crossWidth = 0.0;
    double angle = 0.0;
};

// The blur the patient sees through a pupil of `pupilMm` millimetres.
BlurEllipse blurEllipse(const PrincipalMeridians& meridians, double pupilMm);

// The blur ellipse in pixels of a view: half widths along its two axes, and the direction of
// the first, radians counter-clockwise from the view's right (the view's y runs downwards).
struct PixelEllipse {
    double semiAxis = 0.0;
    double crossSemiAxis = 0.0;
    double angle = 0.0;

    // Half the extent of the ellipse along the view's x and y axes, pixels.
    double halfExtentX() const;
    double halfExtentY() const;
};

PixelEllipse toPixels(const BlurEllipse& ellipse, AngularScale scale);

} // namespace vision
