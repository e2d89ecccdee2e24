// The delivery of a build configured with ORVALIN_PRINT=qt, or where CUPS is not found.
#include "qt_delivery.h"

namespace printing {

std::unique_ptr<Delivery> makeDelivery() { return std::make_unique<QtDelivery>(); }

QString advice(const Result& result) { return commonAdvice(result); }

} // namespace printing
