// Per-call cost of the optics behind every slider event: the residual, its sentence and the
// focal geometry. Run build/release/bench/bench_optics for figures.
#include "focal_geometry.h"
#include "layout_table.h"
#include "residual.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The retina and the optical axis where the window's table lays them out, twips.
constexpr double kRetina = layout::row(layout::id("Line25")).ends.x1;
constexpr double kAxis = layout::row(layout::id("Line1")).ends.y1;

// A spread of refractions the sliders can reach, so one lucky branch does not flatter the
// figures: myopic, hyperopic, astigmatic at both axes, and the singular limit.
const std::vector<optics::Refraction>& refractions()
{
    static const std::vector<optics::Refraction> all = {
        { 0, 0, 180 },
        { -2, 0, 180 },
        { -2, -1, 180 },
        { -2, -1, 90 },
        { 1, -2, 180 },
        { 4.75, -3.25, 90 },
        { -5, -5, 180 },
        { -10, 0, 90 },
    };
    return all;
}

void computeFocalGeometry(benchmark::State& state)
{
    const auto& all = refractions();
    std::size_t i = 0;
    for (auto _ : state) {
        auto g = optics::computeFocalGeometry(all[i++ % all.size()], kRetina, kAxis);
        benchmark::DoNotOptimize(g);
    }
}

void residualRefraction(benchmark::State& state)
{
    int step = 0;
    for (auto _ : state) {
        const int k = step++;
        auto r = optics::residualRefraction((k % 41 - 20) / 4.0, (k % 21 - 20) / 4.0,
            k & 1 ? 90 : 180, (k % 37 - 20) / 4.0, (k % 19 - 20) / 4.0, k & 2 ? 90 : 180);
        benchmark::DoNotOptimize(r);
    }
}

void residualMessage(benchmark::State& state)
{
    const auto& all = refractions();
    std::size_t i = 0;
    for (auto _ : state) {
        auto text = optics::residualMessage(all[i++ % all.size()]);
        benchmark::DoNotOptimize(text);
    }
}

} // namespace

BENCHMARK(computeFocalGeometry);
BENCHMARK(residualRefraction);
BENCHMARK(residualMessage);

BENCHMARK_MAIN();
