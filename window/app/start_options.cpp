#include "start_options.h"

#include "dialing.h"
#include "figure.h"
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
