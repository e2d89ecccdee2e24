#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bench {

// Order statistics of a series of times in milliseconds.
struct Summary {
    std::size_t count = 0;
    double median = NAN, p99 = NAN, min = NAN, max = NAN;
};

inline Summary summarise(std::vector<double> values)
{
    Summary s;
    s.count = values.size();
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    // Nearest rank: the smallest value with at least 99 % of the series at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
    s.p99 = values[std::max<std::size_t>(rank, 1) - 1];
    s.min = values.front();
    s.max = values.back();
    return s;
}

// One line the bench script reads: "row NAME n=N median=M p99=P min=A max=B" (milliseconds).
inline void printRow(const char* name, const Summary& s)
{
    std::printf("row %s n=%zu median=%.4f p99=%.4f min=%.4f max=%.4f\n", name, s.count, s.median,
        s.p99, s.min, s.max);
}

} // namespace bench
