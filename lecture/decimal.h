#pragma once

#include <string_view>

// A JSON number's exact value, as far as the lecture's fields need it: whole hundredths of a
// dioptre or of a degree, without ever going through a binary floating-point number that
// would make 30.7000000000000001 equal 30.7, or 1e400 infinite.
namespace lecture {

struct Hundredths {
    bool negative = false;
    bool whole = true; // no digit beyond the hundredths is other than 0
    bool huge = false; // 10^13 or more in magnitude: far outside every field's range
    long long truncated = 0; // hundredths, the digits beyond cut off toward zero; signed
};

// `number` is the text of a JSON number (-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?).
Hundredths hundredthsOf(std::string_view number);

// Which whole numbers of hundredths a field takes: minimum, maximum and the step from the
// minimum, all in hundredths.
struct HundredthsRule {
    long long minimum = 0;
    long long maximum = 0;
    long long step = 1;
};

enum class Fit { Allowed, OutOfRange, OffGrid };

// Out of range when the exact value lies outside minimum ... maximum; else off the grid when it
// is not minimum plus a whole number of steps.
Fit fit(const Hundredths& value, const HundredthsRule& rule);

} // namespace lecture
