#include "start_options.h"

#include "dialing.h"
#include "figure.h"
#include "lecture_room.h"
#include "main_window.h"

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

int exportFigure(MainWindow& window, const ExportRequest& request)
{
    const std::optional<figure::Problem> problem
        = figure::save(window.clientPicture(), window.windowTitle(), request.path, request.scale);
    if (!problem)
        return 0;
    const QString line
        = QStringLiteral("%1: --export: %2")
              .arg(QString::fromLatin1(kProgramName), figure::commandLineText(*problem));
    std::fprintf(stderr, "%s\n", oneLine(line).toLocal8Bit().constData());
    return 1;
}
