/*
 * SplitMix64 gives the outputs of a deterministic sequence, and below turns them into uniform
 * whole numbers by rejection, drawing again as often as needed. seedText and parseSeed convert
 * seeds to and from hexadecimal text, so any seed written out by seedText reads back to the same
 * value.
 */
#include "random_sequence.h"

#include <limits>

namespace practice {

std::uint64_t SplitMix64::next()
{
    m_state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::uint64_t SplitMix64::below(std::uint64_t n)
{
    if (n <= 1)
        return 0;
    // 2^64 mod n, computed without 2^64: the outputs from 2^64 − excess up would give the
    // smallest `excess` remainders one chance more than the others.
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    // For n = 6, 2^64 mod 6 is 4, so the four highest outputs are redrawn. When n is a power of
    // two the final % n gives 0, and nothing is rejected.
    const std::uint64_t excess = (kMost % n + 1) % n;
    for (;;) {
        const std::uint64_t x = next();
        if (x <= kMost - excess)
            return x % n;
    }
}

std::string seedText(std::uint64_t seed)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text(16, '0');
    // Digits are filled from the right, four bits at a time, so leading zeros stay and the text is
    // always 16 characters.
    for (int i = 15; i >= 0; --i, seed >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[seed & 0xF];
    return text;
}

std::optional<std::uint64_t> parseSeed(std::string_view text)
{
    // Sixteen digits at most means the four-bit shifts never push a digit out of the 64 bits.
    if (text.empty() || text.size() > 16)
        return std::nullopt;
    std::uint64_t seed = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        seed = seed << 4 | static_cast<std::uint64_t>(digit);
    }
    return seed;
}

} // namespace practice
