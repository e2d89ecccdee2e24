#include "random_sequence.h"

#include <chrono>
#include <random>

namespace practice {

std::uint64_t freshSeed()
{
    std::uint64_t entropy = 0;
    try {
        std::random_device device;
        entropy = static_cast<std::uint64_t>(device()) << 32 ^ device();
    } catch (const std::exception&) {
        // No entropy source: the clock alone still differs from run to run.
    }
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count()
        ^ std::chrono::system_clock::now().time_since_epoch().count();
    SplitMix64 mix(entropy ^ static_cast<std::uint64_t>(ticks));
    return mix.next();
}

} // namespace practice
