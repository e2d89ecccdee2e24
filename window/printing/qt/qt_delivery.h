#pragma once

#include "print_delivery.h"

namespace printing {

// The page printed through Qt Print Support on the default printer, for systems without CUPS
// or builds that choose it (ORVALIN_PRINT=qt).
//
// Qt prints only what is painted on its QPrinter, so the page cannot be handed over as the
// PDF the window drew; the window is drawn again, with the same layout, onto the printer.
// Widgets paint only on the window's thread, and Qt's printer hands the job to the print
// system as the painter ends, which can wait on the server. So take() records the window as a
// QPicture, a list of vector drawing commands, on the window's thread at the press, and
// deliver() plays it back onto the printer on the print thread, where Qt allows painting on a
// QPrinter. The window never waits for the print server.
//
// What Qt 6.4 tells is less than the CUPS delivery does: no default printer, or a printer that
// cannot be drawn on. Its CUPS backend does not report a job the server failed, refused or
// lost (QPainter::end() is true all the same), nor a paused printer. It sets no time limit of
// its own: on a server that does not answer it waits as long as the CUPS library does, which
// was two minutes to find the default printer (then none is found) and three to hand the page
// over (then it counts as printed) on Debian 12, and a page pressed then keeps the program
// from ending for as long. That is why CUPS is the default where it is found.
class QtDelivery final : public Delivery {
public:
    QByteArray take(const Picture& picture, const QString& title, const QPageSize& paper) override;
    Result deliver(const QByteArray& page, const QString& title, QPageSize& paper) override;
};

} // namespace printing
