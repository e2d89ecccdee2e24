#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QPageSize>
#include <QString>

class QWidget;

namespace printing {

// What became of a page handed to the print system, as told apart for the user.
enum class Outcome {
    Printed, // handed to the printer
    Held, // handed over, but the printer is paused and holds it
    NoLibrary, // the print system's client library is not installed
    NoServer, // no print server to ask
    NoDefaultPrinter, // a server, but no default printer on it
    Refused, // the printer does not take jobs now
    TimedOut, // the server took the connection but did not answer in time
    ConnectionLost, // the server went away during the job
    Failed, // the server answered with an error
};

struct Result {
    Outcome outcome = Outcome::Failed;
    QString printer; // the printer's name, once known
    QString detail; // what the print system said went wrong, untranslated
};

// Whether the page reached the printer (printed, or held there until it runs again).
bool handedOver(Outcome outcome);

// The widget with its children as a one-page PDF: vector drawing, centred on a landscape page
// at the largest size that fits within its margins, aspect kept. The widget is not changed.
QByteArray renderPdf(QWidget& widget, const QPageSize& pageSize);

// Hands a PDF to the default printer as one job; no exchange with the print server waits
// longer than a few seconds. paper receives the printer's default paper when it says.
Result submitToDefaultPrinter(const QByteArray& pdf, const QString& title, QPageSize& paper);

// What to tell the user of pages that met the same outcome: the headline, which counts them
// when there is more than one, and what happened and what to do about it.
QString headline(Outcome outcome, int pages);
QString advice(const Result& result);

} // namespace printing

Q_DECLARE_METATYPE(printing::Result)
