#pragma once

#include "figure_format.h"
#include "figure_target.h"

#include <QByteArray>
#include <QString>

#include <optional>

class MainWindow;

// The window's client area saved as a figure for slides and handouts: a PNG picture at a
// chosen scale, or the drawing as vectors in SVG or PDF (the same page PRINT makes).
namespace figure {

// The figure of the window as it shows now: a PNG at scale (1 for 100 %), or vectors.
QByteArray render(MainWindow& window, Format format, double pngScale);

// Writes the figure to path whole or not at all, where figure_target.h allows: what kept it
// from being written, if anything. The place is looked at again right before writing, so that a
// file that became a special file since it was chosen is left alone too.
std::optional<Problem> save(MainWindow& window, const QString& path, double pngScale);

// Why a figure was not saved, in the window's language: "図を保存できませんでした（a.png）。" and
// the reason, with what to do.
QString message(const Problem& problem);

// Asks for a file in the standard dialog and saves the figure there (a PNG at the window's
// zoom); a failure is told in the window's one save message, and nothing else changes.
void saveWithDialog(MainWindow& window);

} // namespace figure
