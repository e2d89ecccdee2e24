#pragma once

#include "layout_types.h"

#include <QColor>

class QPalette;

// What a colour of the layout table means on this desktop: its own #RRGGBB, or one of the
// desktop's colours from palette (button face, window text, window background). A table entry
// without a colour gives fallback, which each kind of element chooses for itself. Every
// control, panel and drawn element resolves its colours here.
QColor colourOf(const layout::Colour& colour, const QPalette& palette, const QColor& fallback);
