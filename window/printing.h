#pragma once

#include <QString>

class QWidget;

namespace printing {

enum class Outcome { Printed, NoPrinter, Failed };

// Renders the widget with its children onto the default printer, without a dialog: vector
// drawing at the printer's resolution, centred on a landscape page at the largest size that
// fits, aspect kept. The widget itself is not changed.
Outcome printOnDefaultPrinter(QWidget& widget);

// What to tell the user when printing did not happen; empty for a printed page.
QString messageFor(Outcome outcome);

} // namespace printing
