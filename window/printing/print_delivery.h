#pragma once

#include "print_page.h"
#include "print_result.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include <memory>

namespace printing {

// How a page reaches the default printer, without a dialog. A page is taken on the window's
// thread as PRINT is pressed and handed over later on the print thread, one at a time; the
// two halves may run at once for different pages, so a delivery keeps no state between them.
class Delivery {
public:
    Delivery() = default;
    virtual ~Delivery() = default;
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    // On the window's thread at the press: the picture, drawn now, as the page deliver() hands
    // over, named title, for the paper the printer named last.
    virtual QByteArray take(const Picture& picture, const QString& title, const QPageSize& paper)
        = 0;

    // On the print thread: hands a page from take() to the default printer as one job named
    // title. paper receives the printer's default paper when the printer tells it.
    virtual Result deliver(const QByteArray& page, const QString& title, QPageSize& paper) = 0;
};

// The delivery this build was configured with (ORVALIN_PRINT).
std::unique_ptr<Delivery> makeDelivery();

// What happened to a page and what to do about it, in the language shown: in the words of the
// delivery this build was configured with where it has its own, else in the common ones
// (commonAdvice).
QString advice(const Result& result);

} // namespace printing
