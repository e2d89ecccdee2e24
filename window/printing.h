#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QString>

class QWidget;

namespace printing {

enum class Outcome { Printed, NoPrinter, Failed };

struct Result {
    Outcome outcome;
    QString detail; // the printer's name, or what the print system said went wrong
};

// Sends the widget with its children to the default printer as one page, without a dialog.
// The widget itself is not changed.
Result printOnDefaultPrinter(QWidget& widget);

// The widget as a one-page PDF: vector drawing, centred on a landscape page at the largest size
// that fits within its margins, aspect kept.
QByteArray renderPdf(QWidget& widget, const QPageSize& pageSize);

// What to tell the user when printing did not happen; empty for a printed page.
QString messageFor(Outcome outcome);

} // namespace printing
