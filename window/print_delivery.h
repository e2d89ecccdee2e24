#pragma once

#include "print_result.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include <memory>

class QWidget;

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

    // On the window's thread at the press, with the window just drawn as the PDF page pdf: the
    // page in the form deliver() hands over.
    virtual QByteArray take(const QByteArray& pdf) = 0;

    // On the print thread: hands a page from take() to the default printer as one job named
    // title. paper receives the printer's default paper when the printer tells it.
    virtual Result deliver(const QByteArray& page, const QString& title, QPageSize& paper) = 0;
};

// The delivery this build was configured with (ORVALIN_PRINT), for the pages of window.
std::unique_ptr<Delivery> makeDelivery(QWidget& window);

} // namespace printing
