// The delivery of a build configured with ORVALIN_PRINT=cups, the default where CUPS is found.
#include "cups_delivery.h"

namespace printing {

std::unique_ptr<Delivery> makeDelivery() { return std::make_unique<CupsDelivery>(); }

QString advice(const Result& result)
{
    const QString own = CupsDelivery::advice(result.outcome);
    return own.isEmpty() ? commonAdvice(result) : own;
}

} // namespace printing
