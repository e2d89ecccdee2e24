#pragma once

#include "figure_formats.h"
#include "figure_target.h"
#include "print_page.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

// A picture saved as a figure for slides and handouts, named title: a PNG picture at a chosen
// scale, or the drawing as vectors in SVG or PDF (the PDF is the page PRINT makes of it). The
// window hands over its client area as such a picture (MainWindow::clientPicture).
namespace figure {

// The figure of picture: a PNG at pngScale (1 for the picture's own size), or vectors.
QByteArray render(
    const printing::Picture& picture, const QString& title, Format format, double pngScale);

// Writes the figure to path whole or not at all, where figure_target.h allows: what kept it
// from being written, if anything. The place is looked at again right before writing, so that a
// file that became a special file since it was chosen is left alone too.
std::optional<Problem> save(
    const printing::Picture& picture, const QString& title, const QString& path, double pngScale);

// What was being saved, which the message names: a figure, or a practice round's record.
enum class Saved { Figure, Record };

// Why a figure (or a record) was not saved, in the window's language:
// "図を保存できませんでした（a.png）。" and the reason, with what to do.
QString message(const Problem& problem, Saved saved = Saved::Figure);
// The title of the message: 「図を保存」, 「記録を保存」.
QString messageTitle(Saved saved);

// Asks for a file in the standard dialog over parent and saves the figure there, a PNG at
// pngScale (the window's zoom); a failure is told in parent's one save message, and nothing else
// changes. The dialog offers name (without its suffix) in the user's pictures folder.
void saveWithDialog(QWidget* parent, const printing::Picture& picture, const QString& title,
    double pngScale, const QString& name = QStringLiteral("orvalin"));

} // namespace figure
