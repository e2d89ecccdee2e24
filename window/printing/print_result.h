#pragma once

#include <QMetaType>
#include <QString>

// What became of a page handed to the printer, and what the user is told of it. Every way of
// delivering a page reports in these terms, so the window's message does not depend on which
// one this build uses; a delivery that cannot tell some outcomes apart never reports them.
namespace printing {

// What became of a page, as told apart for the user.
enum class Outcome {
    Printed, // handed to the printer
    Held, // handed over, but the printer is paused and holds it
    NoLibrary, // the print system's client library is not installed
    NoServer, // no print server to ask
    NoDefaultPrinter, // a server, but no default printer on it
    Refused, // the printer does not take jobs now
    TimedOut, // the server took the connection but did not answer in time
    ConnectionLost, // the server went away during the job
    Failed, // the server answered with an error, or the printer could not be drawn on
};

struct Result {
    Outcome outcome = Outcome::Failed;
    QString printer; // the printer's name, once known
    QString detail; // what the print system said went wrong, untranslated
};

// Whether the page reached the printer (printed, or held there until it runs again).
bool handedOver(Outcome outcome);

// What to tell the user of pages that met the same outcome: the headline, which counts them
// when there is more than one, and what happened and what to do about it, where the words are
// the same whatever the print system. Where the print system must be named (its library is
// missing, its server cannot be reached) the delivery has its own words, and this has none:
// the message asks the delivery (printing::advice, print_delivery.h).
QString headline(Outcome outcome, int pages);
QString commonAdvice(const Result& result);

} // namespace printing

Q_DECLARE_METATYPE(printing::Result)
