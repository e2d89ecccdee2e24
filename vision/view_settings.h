#pragma once

#include <array>
#include <string_view>

// What a view of what the patient sees can be set to: its target, the pupil the blur is seen
// through and the view's size. The window's controls and the command line both read these.
namespace vision {

enum class Target { LandoltChart, ClockDial };

// The targets, in the order they are offered, each with the name the command line knows it by.
struct TargetRow {
    Target target;
    std::string_view code;
};

inline constexpr std::array kTargets {
    TargetRow { Target::LandoltChart, "landolt" },
    TargetRow { Target::ClockDial, "dial" },
};

// The pupil's diameter, millimetres: from a bright room's to a dark one's, in steps a patient's
// pupil is told apart by, and a room lit for reading the chart unless chosen.
inline constexpr double kSmallestPupilMm = 2.0;
inline constexpr double kLargestPupilMm = 8.0;
inline constexpr double kPupilStepMm = 0.5;
inline constexpr double kUsualPupilMm = 4.0;

// The view's side, pixels: a square of kUsualViewSize unless chosen. The smallest still shows
// the chart's largest rows and the dial's lines apart; the largest keeps the transforms' memory
// within a few hundred MiB.
inline constexpr int kSmallestViewSize = 64;
inline constexpr int kLargestViewSize = 4096;
inline constexpr int kUsualViewSize = 512;

// What a view shows and through what: its target, the pupil (millimetres), and the side of its
// picture (pixels).
struct ViewSettings {
    Target target = Target::LandoltChart;
    double pupilMm = kUsualPupilMm;
    int size = kUsualViewSize;

    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

} // namespace vision
