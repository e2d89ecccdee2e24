#pragma once

#include "figure_format.h"

#include <QByteArray>
#include <QString>

#include <optional>

class MainWindow;

// The window's client area saved as a figure for slides and handouts: a PNG picture at a
// chosen scale, or the drawing as vectors in SVG or PDF (the same page PRINT makes).
namespace figure {

// The figure of the window as it shows now: a PNG at scale (1 for 100 %), or vectors.
QByteArray render(MainWindow& window, Format format, double pngScale);

// Writes the figure to path whole or not at all. What went wrong, in Japanese, if it could
// not; nothing when it is written.
std::optional<QString> save(MainWindow& window, const QString& path, double pngScale);

// Asks for a file in the standard dialog and saves the figure there (a PNG at the window's
// zoom); a failure is told in a message, and nothing else in the window changes.
void saveWithDialog(MainWindow& window);

} // namespace figure
