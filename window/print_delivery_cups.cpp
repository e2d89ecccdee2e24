// The delivery of a build configured with ORVALIN_PRINT=cups, the default where CUPS is found.
#include "cups_delivery.h"

namespace printing {

std::unique_ptr<Delivery> makeDelivery() { return std::make_unique<CupsDelivery>(); }

} // namespace printing
