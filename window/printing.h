#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QPageSize>
#include <QString>

#include <atomic>

class QWidget;

namespace printing {

enum class Outcome {
    Printed, // handed to the print system
    Held, // handed over, but the printer is paused and holds it
    NoPrinter, // no default printer, or no print server to ask
    Refused, // the printer does not take jobs now
    Failed, // the print server failed or stopped answering
};

struct Result {
    Outcome outcome = Outcome::Failed;
    QString detail; // the printer's name, or what the print system said went wrong
};

// The widget with its children as a one-page PDF: vector drawing, centred on a landscape page
// at the largest size that fits within its margins, aspect kept. The widget is not changed.
QByteArray renderPdf(QWidget& widget, const QPageSize& pageSize);

// Hands a PDF to the default printer as one job; no step waits more than a few seconds, and
// none once abandon is set. paper receives the printer's default paper when it says.
Result submitToDefaultPrinter(
    const QByteArray& pdf, const QString& title, const std::atomic_bool& abandon, QPageSize& paper);

// What to tell the user; empty for a page that went to the printer.
QString messageFor(Outcome outcome);

} // namespace printing

Q_DECLARE_METATYPE(printing::Result)
