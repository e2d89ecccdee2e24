#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace practice {

// SplitMix64, the generator of Java's SplittableRandom (G. L. Steele, D. Lea and C. H. Flood,
// "Fast splittable pseudorandom number generators", OOPSLA 2014): a 64-bit state advanced by
// the odd constant 0x9E3779B97F4A7C15, each output the state mixed by two multiply-xorshift
// rounds. It uses nothing but unsigned 64-bit arithmetic, which wraps the same way under every
// compiler, so one seed gives one sequence on every machine of a class.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed)
        : m_state(seed)
    {
    }

    std::uint64_t next();

    // A whole number 0 ... n − 1, each equally likely (n of 0 or 1 gives 0): an output at or
    // beyond the largest multiple of n that fits in 64 bits is thrown away and another drawn,
    // so that no remainder is favoured; the remainder of the rest is the number.
    std::uint64_t below(std::uint64_t n);

private:
    std::uint64_t m_state;
};

// A seed as the class sees it and types it: sixteen hexadecimal digits, upper case,
// e.g. "00000000DEADBEEF".
std::string seedText(std::uint64_t seed);

// A typed seed: one to sixteen hexadecimal digits, either case, nothing else (no sign, prefix
// or space); anything else is no seed.
std::optional<std::uint64_t> parseSeed(std::string_view text);

// A seed nobody chose, for a round started without one: the system's entropy source mixed
// with the clock, so that it differs from run to run even where that source is missing.
std::uint64_t freshSeed();

} // namespace practice
