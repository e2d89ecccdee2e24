#include "bessel.h"

#include <cmath>

namespace vision {

// Polynomial approximations from Abramowitz and Stegun, Handbook of Mathematical Functions
// (1964), 9.4.4 (|x| <= 3, error below 1.3e-8 in J1(x)/x) and 9.4.6 (x >= 3, errors below 4e-8
// in the amplitude and 9e-8 in the phase). A handful of multiplications and one cosine: far
// cheaper than std::cyl_bessel_j, and far more accurate than the blur needs.
namespace {

    // J1(x) / x for |x| <= 3.
    double smallArgumentRatio(double x)
    {
        const double t = (x / 3.0) * (x / 3.0);
        return 0.5
            + t
            * (-0.56249985
                + t
                    * (0.21093573
                        + t
                            * (-0.03954289
                                + t * (0.00443319 + t * (-0.00031761 + t * 0.00001109)))));
    }

    // J1(x) for x >= 3.
    double largeArgument(double x)
    {
        const double y = 3.0 / x;
        const double amplitude = 0.79788456
            + y
                * (0.00000156
                    + y
                        * (0.01659667
                            + y
                                * (0.00017105
                                    + y * (-0.00249511 + y * (0.00113653 - y * 0.00020033)))));
        const double phase = x - 2.35619449
            + y
                * (0.12499612
                    + y
                        * (0.00005650
                            + y
                                * (-0.00637879
                                    + y * (0.00074348 + y * (0.00079824 - y * 0.00029166)))));
        return amplitude * std::cos(phase) / std::sqrt(x);
    }

} // namespace

double besselJ1(double x)
{
    const double ax = std::fabs(x);
    if (ax <= 3.0)
        return x * smallArgumentRatio(x);
    const double value = largeArgument(ax);
    return x < 0 ? -value : value;
}

double discTransfer(double x)
{
    const double ax = std::fabs(x);
    if (ax <= 3.0)
        return 2.0 * smallArgumentRatio(ax);
    return 2.0 * largeArgument(ax) / ax;
}

} // namespace vision
