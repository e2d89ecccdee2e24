#pragma once

#include "layout_types.h"

#include <QFont>

// The two Japanese faces of the layout. Where they are not installed, the IPA Gothic faces
// stand in: they have the same metrics, so every text keeps to its box. An installed original
// wins.
namespace fonts {

inline constexpr char kPGothicFamily[] = "ＭＳ Ｐゴシック";
inline constexpr char kGothicFamily[] = "ＭＳ ゴシック";

// The window's own font, used by controls without a font of their own; scale is the window's
// zoom as a factor (1 for 100 %).
QFont windowDefault(double scale = 1.0);

// The font of a layout entry. Sizes are points at 96 dots per inch, so a 12 point text is
// 16 logical pixels tall whatever the screen claims; high-DPI screens scale the whole window.
// At a zoom other than 100 % the size grows with it, to the nearest whole pixel.
QFont fontFor(const layout::Font& row, double scale = 1.0);

} // namespace fonts
