#pragma once

#include "print_delivery.h"

namespace printing {

// The PDF page handed to CUPS as it is, through the client library loaded at the first job.
// Every exchange with the print server has a time limit, and every way a page can fail is told
// apart: no library, no server, no default printer, a refusal, a server that does not answer
// or goes away, an error, and a paused printer that holds the page.
class CupsDelivery final : public Delivery {
public:
    QByteArray take(const Picture& picture, const QString& title, const QPageSize& paper) override
    {
        return renderPdf(picture, title, paper);
    }
    Result deliver(const QByteArray& pdf, const QString& title, QPageSize& paper) override;

    // What to do, in the language shown, where the words name CUPS: its library is not
    // installed, its server cannot be reached. Nothing for the other outcomes (commonAdvice).
    static QString advice(Outcome outcome);
};

} // namespace printing
