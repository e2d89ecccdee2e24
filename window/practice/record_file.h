#pragma once

#include "figure_target.h"
#include "print_page.h"

#include <QString>
#include <QStringList>

#include <optional>

// A practice record on paper and on the disk: its lines (practiceWords::recordLines) as plain
// UTF-8 text or as a PDF document of as many A4 pages as it takes, patients' headings and the
// verdicts' lines in bold; and as one printed page.
namespace recordFile {

// The kinds of file a record is saved as, by the name's suffix (.txt or .pdf, in any case);
// nothing for any other.
enum class Kind { Text, Pdf };
std::optional<Kind> kindOf(const QString& path);

// The record's bytes as a file of that kind, titled title (a PDF's title).
QByteArray render(const QStringList& lines, const QString& title, Kind kind);

// Writes the record to path whole or not at all (figure::writeWhole); what kept it from being
// written, if anything. A name of another kind is an UnknownType obstacle.
std::optional<figure::Problem> save(
    const QStringList& lines, const QString& title, const QString& path);

// The record as one page for the printer: a picture of the text at a width a page takes, the
// printed page scaling it to fit.
printing::Picture page(const QStringList& lines);

} // namespace recordFile
