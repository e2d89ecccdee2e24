// The blur of the patient's view: what one change of a control costs in the optics, before the
// window draws the picture.
//
//   bench_vision [CHANGES [SEED]]     (2000 changes, seed 1 by default)
//
// Both targets at 512 x 512 pixels. A seeded walk of changes such as the controls make, one
// step of one control at a time: sphere −5.00 to +5.00 and cylinder −5.00 to 0.00 in quarter
// dioptres, the axis in degrees (1 to 180, as the any-axis mode sets it), the pupil from 2 to
// 8 mm in half millimetres; each change is one blur of the view, timed alone. Also the first
// blur of a new view, which takes the target's spectrum as well. Each blur's processor time is
// taken beside its wall time: on a machine that other work keeps busy the wall time grows with
// the wait for a core, the processor time does not. Prints "row NAME n=N median=M p99=P min=A
// max=B" lines (milliseconds), read by bench/run.
#include "clock_dial.h"
#include "landolt_chart.h"
#include "stats.h"
#include "view_blur.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <time.h>

namespace {

constexpr int kViewSize = 512;
constexpr int kFirstBlurs = 20;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time of this thread, milliseconds.
// Processor time of all the program's threads, the blur's workers among them.
double processMilliseconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Controls {
    int sphereSteps = -4; // quarter dioptres
    int cylinderSteps = 0;
    int axis = 180;
    int pupilHalfMm = 8;

    vision::BlurEllipse ellipse() const
    {
        return vision::blurEllipse(
            vision::principalMeridians({ sphereSteps / 4.0, cylinderSteps / 4.0, axis }),
            pupilHalfMm / 2.0);
    }

    void step(std::mt19937& random)
    {
        const int direction = std::uniform_int_distribution<int>(0, 1)(random) ? 1 : -1;
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
            sphereSteps = std::clamp(sphereSteps + direction, -20, 20);
            break;
        case 1:
            cylinderSteps = std::clamp(cylinderSteps + direction, -20, 0);
            break;
        case 2:
            axis = (axis + direction + 179) % 180 + 1;
            break;
        default:
            pupilHalfMm = std::clamp(pupilHalfMm + direction, 4, 16);
            break;
        }
    }
};

void walk(const std::string& name, const vision::GreyImage& target, vision::AngularScale scale,
    int changes, unsigned seed, int workers = 0)
{
    vision::ViewBlur blur(target, scale, workers);
    blur.blurred(Controls {}.ellipse());
    std::mt19937 random(seed);
    Controls controls;
    std::vector<double> times, processor;
    times.reserve(changes);
    processor.reserve(changes);
    for (int i = 0; i < changes; ++i) {
        controls.step(random);
        const double cpuStart = processMilliseconds();
        const auto start = Clock::now();
        const vision::GreyImage& seen = blur.blurred(controls.ellipse());
        times.push_back(millisecondsSince(start));
        processor.push_back(processMilliseconds() - cpuStart);
        if (seen.width != kViewSize)
            std::abort();
    }
    bench::printRow(name.c_str(), bench::summarise(times));
    bench::printRow((name + "_cpu").c_str(), bench::summarise(processor));
}

void firstBlur(const char* name, const vision::GreyImage& target, vision::AngularScale scale)
{
    std::vector<double> times;
    for (int i = 0; i < kFirstBlurs; ++i) {
        const auto start = Clock::now();
        vision::ViewBlur blur(target, scale);
        blur.blurred(Controls {}.ellipse());
        times.push_back(millisecondsSince(start));
    }
    bench::printRow(name, bench::summarise(times));
}

} // namespace

int main(int argc, char* argv[])
{
    const int changes = argc > 1 ? std::atoi(argv[1]) : 2000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u;
    std::printf("size=%d changes=%d seed=%u\n", kViewSize, changes, seed);

    const vision::LandoltChart chart = vision::layoutLandoltChart(kViewSize);
    const vision::ClockDial dial = vision::layoutClockDial(kViewSize);
    const vision::GreyImage chartImage = vision::drawLandoltChart(chart);
    const vision::GreyImage dialImage = vision::drawClockDial(dial);

    walk("chart_walk", chartImage, chart.scale, changes, seed);
    walk("dial_walk", dialImage, dial.scale, changes, seed);
    // The same walk with the whole transform on one thread, for what sharing it gains.
    walk("chart_walk_one", chartImage, chart.scale, changes, seed, 1);
    firstBlur("chart_first", chartImage, chart.scale);
    firstBlur("dial_first", dialImage, dial.scale);

    std::vector<double> drawing;
    for (int i = 0; i < kFirstBlurs; ++i) {
        const auto start = Clock::now();
        const vision::GreyImage image = vision::drawLandoltChart(chart);
        drawing.push_back(millisecondsSince(start));
    }
    bench::printRow("chart_draw", bench::summarise(drawing));
    return 0;
}
