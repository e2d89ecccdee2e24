// Per-call cost of the optics behind every slider event: the residual, its sentence and the
// focal geometry, and at any axis the residual on power vectors, its details and the side view
// with its labels. Run build/release/bench/bench_optics for figures.
#include "any_axis_view.h"
#include "focal_geometry.h"
#include "layout_table.h"
#include "power_vector.h"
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

// Eyes and lenses at axes the any-axis mode reaches, the classic ones among them, walked in a
// different pairing on every call.
optics::Refraction eyeAt(int k)
{
    return { (k % 41 - 20) / 4.0, (k % 21 - 20) / 4.0, k % 180 + 1 };
}

optics::Refraction lensAt(int k)
{
    return { (k % 37 - 20) / 4.0, (k % 19 - 20) / 4.0, (k * 7) % 180 + 1 };
}

void anyAxisResidual(benchmark::State& state)
{
    int k = 0;
    for (auto _ : state) {
        auto r = optics::anyAxisResidual(eyeAt(k), lensAt(k));
        ++k;
        benchmark::DoNotOptimize(r);
    }
}

void anyAxisSideView(benchmark::State& state)
{
    int k = 0;
    for (auto _ : state) {
        const optics::Refraction residual { (k % 101 - 40) / 4.0, -(k % 41) / 4.0, k % 180 + 1 };
        auto view = optics::anyAxisSideView(residual, (k * 7) % 180 + 1, kRetina);
        ++k;
        benchmark::DoNotOptimize(view);
    }
}

void residualDetails(benchmark::State& state)
{
    int k = 0;
    for (auto _ : state) {
        auto text = optics::residualDetails(optics::anyAxisResidual(eyeAt(k), lensAt(k)));
        ++k;
        benchmark::DoNotOptimize(text);
    }
}

void pencilLabels(benchmark::State& state)
{
    int k = 0;
    for (auto _ : state) {
        const optics::Refraction residual { (k % 101 - 40) / 4.0, -(k % 41) / 4.0, k % 180 + 1 };
        const auto view = optics::anyAxisSideView(residual, 180, kRetina);
        auto blue = optics::pencilLabel(view.blue);
        auto magenta = optics::pencilLabel(view.magenta);
        ++k;
        benchmark::DoNotOptimize(blue);
        benchmark::DoNotOptimize(magenta);
    }
}

// Everything the optics does for one event of the lens panel in the any-axis mode: the residual,
// its sentence and details, the side view, its labels and the focal geometry drawn for it.
void anyAxisEvent(benchmark::State& state)
{
    int k = 0;
    for (auto _ : state) {
        const optics::Refraction eye = eyeAt(k);
        const auto residual = optics::anyAxisResidual(eye, lensAt(k));
        auto sentence = optics::residualMessage(residual);
        auto details = optics::residualDetails(residual);
        const auto view = optics::anyAxisSideView(residual, eye.axis, kRetina);
        auto blue = optics::pencilLabel(view.blue);
        auto magenta = optics::pencilLabel(view.magenta);
        auto g = optics::computeFocalGeometry(view.drawn, kRetina, kAxis);
        ++k;
        benchmark::DoNotOptimize(sentence);
        benchmark::DoNotOptimize(details);
        benchmark::DoNotOptimize(blue);
        benchmark::DoNotOptimize(magenta);
        benchmark::DoNotOptimize(g);
    }
}

} // namespace

BENCHMARK(computeFocalGeometry);
BENCHMARK(residualRefraction);
BENCHMARK(residualMessage);
BENCHMARK(anyAxisResidual);
BENCHMARK(anyAxisSideView);
BENCHMARK(residualDetails);
BENCHMARK(pencilLabels);
BENCHMARK(anyAxisEvent);

BENCHMARK_MAIN();
