/*
 * Draws hidden eyes from a seeded SplitMix64, with every power on the quarter-dioptre grid of its
 * range. The constructor refuses options whose ranges are off the grid, reversed or beyond the
 * limits, so draw can count whole grid steps. Each call to next consumes random numbers in a fixed
 * order, so a seed together with the options fixes the whole sequence of eyes.
 */
#include "patient_generator.h"

#include <cmath>
#include <stdexcept>

namespace practice {

namespace {

    // Powers are counted in quarter dioptres, where every value of the grid is a whole number.
    constexpr double kQuartersPerDioptre = 4.0;

    bool onGrid(double dioptres)
    {
        const double quarters = dioptres * kQuartersPerDioptre;
        // std::isfinite rejects NaN and infinities; 1.25 D gives 5 quarters and passes, while 0.1
        // D gives 0.4 quarters and fails.
        return std::isfinite(quarters) && quarters == std::round(quarters);
    }

    // Valid options give a whole number here, so the rounding never moves a value.
    long quarters(double dioptres) { return std::lround(dioptres * kQuartersPerDioptre); }

    bool validRange(const DioptreRange& range, const DioptreRange& limits)
    {
        return onGrid(range.minimum) && onGrid(range.maximum) && range.minimum <= range.maximum
            && range.minimum >= limits.minimum && range.maximum <= limits.maximum;
    }

} // namespace

bool validOptions(const PracticeOptions& options)
{
    return validRange(options.sphere, kSphereLimits)
        && validRange(options.cylinder, kCylinderLimits);
}

PatientGenerator::PatientGenerator(std::uint64_t seed, const PracticeOptions& options)
    : m_random(seed)
    , m_options(options)
{
    if (!validOptions(options))
        throw std::invalid_argument("practice ranges must lie on the 0.25 D grid of the controls");
}

double PatientGenerator::draw(const DioptreRange& range)
{
    const long lowest = quarters(range.minimum);
    // The count includes both ends: −1.00 … +0.50 D gives lowest −4 and 2 − (−4) + 1 = 7 steps.
    const long steps = quarters(range.maximum) - lowest + 1;
    const long drawn
        = lowest + static_cast<long>(m_random.below(static_cast<std::uint64_t>(steps)));
    return static_cast<double>(drawn) / kQuartersPerDioptre;
}

optics::Refraction PatientGenerator::next()
{
    const double sphere = draw(m_options.sphere);
    const double cylinder = draw(m_options.cylinder);
    // The axis is drawn after the sphere and the cylinder, and in either mode exactly one number
    // is taken for it.
    const int axis = m_options.axes == AxisChoice::NinetyOrOneEighty
        ? (m_random.below(2) == 0 ? 90 : 180)
        : 1 + static_cast<int>(m_random.below(180));
    return { sphere, cylinder, axis };
}

} // namespace practice
