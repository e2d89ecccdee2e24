#pragma once

#include "figure_formats.h"
#include "lecture.h"
#include "notation.h"
#include "slider_grid.h"
#include "view_settings.h"

#include <QString>

#include <cstdint>
#include <optional>

// What the command line asks of the program, as plain records: what reading it gives and what
// starting the window takes.

// A figure to be written to a file instead of showing the window.
struct ExportRequest {
    using Format = figure::Format;

    QString path; // as given; its folder exists and may be written in
    Format format = Format::Png;
    // Pixels of the PNG picture to a pixel of the window, 0.5 to 8; 1 for the vector formats.
    double scale = 1.0;

    friend bool operator==(const ExportRequest&, const ExportRequest&) = default;
};

// The patient's view (見え方): whether it opens beside the window at the start (--patient-view),
// what it shows (--target, --pupil, --view-size: the view's side in pixels), and a PNG file its
// picture is written to instead of showing the window (--export-view; the request's scale is 1).
struct ViewOptions {
    bool open = false;
    vision::ViewSettings settings;
    std::optional<ExportRequest> exportTo;

    friend bool operator==(const ViewOptions&, const ViewOptions&) = default;
};

// A lecture to open at the start (--lecture FILE, or FILE.orvalin), as read from its file.
struct LectureStart {
    QString path; // as given
    lecture::Lecture lecture;

    friend bool operator==(const LectureStart&, const LectureStart&) = default;
};

// A practice round to start with (--practice [SEED]): the hidden eyes come from the sequence of
// the seed given, or from a fresh seed that the round shows. With --any-axis, at any axis.
struct PracticeStart {
    std::optional<std::uint64_t> seed;

    friend bool operator==(const PracticeStart&, const PracticeStart&) = default;
};

struct StartOptions {
    // The eye and the lens as their controls will stand (--eye, --lens).
    std::optional<dial::ControlPositions> eye;
    std::optional<dial::ControlPositions> lens;
    // Starts in the any-axis mode (--any-axis); an axis other than 90 or 180 in the eye or the
    // lens turns it on as well, as it is dialled.
    bool anyAxis = false;
    int zoomPercent = 100; // one of the zoom steps (zoom.h)
    bool fullscreen = false;
    std::optional<ExportRequest> exportTo;
    optics::Language language = optics::Language::Japanese;
    ViewOptions view;
    std::optional<LectureStart> lecture;
    // The lecture's case applied at the start, counted from 1 (--case); within its cases.
    int lectureCase = 1;
    std::optional<PracticeStart> practice;

    friend bool operator==(const StartOptions&, const StartOptions&) = default;
};
