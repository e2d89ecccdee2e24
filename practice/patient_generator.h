#pragma once

#include "random_sequence.h"
#include "refraction.h"

#include <cstdint>

namespace practice {

// Which axes a hidden eye may have: 90 or 180 only, as in the default mode, or any whole
// degree 1 ... 180, as in the any-axis mode.
enum class AxisChoice { NinetyOrOneEighty, Any };

// A closed range of powers in dioptres, both ends on the lens panel's 0.25 D grid.
struct DioptreRange {
    double minimum = 0.0;
    double maximum = 0.0;

    friend bool operator==(const DioptreRange&, const DioptreRange&) = default;
};

// What the controls of the eye panel reach: sphere −5.00 ... +5.00 D, cylinder −5.00 ... 0.00 D
// (minus cylinder).
inline constexpr DioptreRange kSphereLimits { -5.0, 5.0 };
inline constexpr DioptreRange kCylinderLimits { -5.0, 0.0 };

// The choices of a practice round: the axes, and the spheres and cylinders a hidden eye may
// have, within the limits above.
struct PracticeOptions {
    AxisChoice axes = AxisChoice::NinetyOrOneEighty;
    DioptreRange sphere = kSphereLimits;
    DioptreRange cylinder = kCylinderLimits;
};

// Whether each range has its ends on the 0.25 D grid, in order, within its limits.
bool validOptions(const PracticeOptions& options);

// The round's hidden eyes, one after another, from a seed: the same seed and options give the
// same eyes on every machine. Each eye takes, in this order, a sphere, a cylinder and an axis,
// each drawn with SplitMix64::below: the sphere and the cylinder uniformly from the grid steps
// of their ranges, the axis uniformly from {90, 180} (the first number 0 gives 90) or from
// 1 ... 180. An eye without cylinder keeps the axis it drew, as the eye panel keeps one.
class PatientGenerator {
public:
    // Throws std::invalid_argument for options that validOptions refuses.
    PatientGenerator(std::uint64_t seed, const PracticeOptions& options);

    optics::Refraction next();

private:
    double draw(const DioptreRange& range);

    SplitMix64 m_random;
    PracticeOptions m_options;
};

} // namespace practice
