// The delivery of a build configured with ORVALIN_PRINT=qt, or where CUPS is not found.
#include "qt_delivery.h"

namespace printing {

std::unique_ptr<Delivery> makeDelivery(QWidget& window)
{
    return std::make_unique<QtDelivery>(window);
}

} // namespace printing
