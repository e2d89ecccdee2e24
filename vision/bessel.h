#pragma once

namespace vision {

// The Bessel function of the first kind of order one, to within 4e-8 for every x.
double besselJ1(double x);

// 2 J1(x) / x, the transfer function of a uniform disc along its stretched frequency axis
// (1 at x = 0).
double discTransfer(double x);

} // namespace vision
