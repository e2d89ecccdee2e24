#include "start_options.h"

#include "dialing.h"
#include "figure.h"
#include "lecture_room.h"
#include "main_window.h"
#include "patient_picture.h"
#include "patient_view_command.h"
#include "practice_room.h"
#include "view_file.h"

#include <cstdio>

void applyStartOptions(MainWindow& window, const StartOptions& options)
{
    if (options.language != window.language())
        window.setLanguage(options.language);
    if (options.anyAxis)
        window.setAnyAxisMode(true);
    if (options.eye || options.lens)
        dialPositions(window, options.eye.value_or(dial::ControlPositions {}), options.lens);
    if (options.lecture) {
        const auto index = std::size_t(options.lectureCase - 1);
        // The lecture opens in the window's room, which shows the case's name and note; a
        // window built without its commands shows the case alone.
        if (LectureRoom* room = LectureRoom::of(window))
            room->take(options.lecture->lecture, options.lecture->path, index);
        else
            applyLectureCase(window, options.lecture->lecture.cases.at(index));
    }
    // Zoomed only as far as the window fits the screen, as zooming in by hand stops; a figure
    // written without a window takes its own scale instead.
    if (options.zoomPercent != 100 && !options.exportTo)
        window.setZoom(window.largestZoomThatFits(options.zoomPercent));
}

namespace {

// 0 for a figure written, else 1 with one line on standard error: why, after the option's name.
int exitStatus(const std::optional<figure::Problem>& problem, const char* option)
{
    if (!problem)
        return 0;
    const QString line = QStringLiteral("%1: --%2: %3")
                             .arg(QString::fromLatin1(kProgramName), QString::fromLatin1(option),
                                 figure::commandLineText(*problem));
    std::fprintf(stderr, "%s\n", oneLine(line).toLocal8Bit().constData());
    return 1;
}

} // namespace

int exportFigure(MainWindow& window, const ExportRequest& request)
{
    return exitStatus(
        figure::save(window.clientPicture(), window.windowTitle(), request.path, request.scale),
        "export");
}

void applyViewOptions(PatientViewCommand& view, const ViewOptions& options)
{
    view.setSettings(options.settings);
}

int exportView(MainWindow& window, const ViewOptions& options)
{
    if (!options.exportTo)
        return 0;
    PatientPicture picture(options.settings.target, options.settings.size);
    return exitStatus(
        saveViewPicture(picture.seenThrough(window.state().drawn, options.settings.pupilMm),
            options.exportTo->path),
        "export-view");
}

void startPractice(PracticeRoom& room, const StartOptions& options)
{
    if (!options.practice)
        return;
    practice::PracticeOptions choices = room.options();
    choices.axes
        = options.anyAxis ? practice::AxisChoice::Any : practice::AxisChoice::NinetyOrOneEighty;
    room.setOptions(choices);
    if (options.practice->seed)
        room.setSeed(*options.practice->seed);
    room.start();
}
