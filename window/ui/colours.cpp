#include "colours.h"

#include <QPalette>

QColor colourOf(const layout::Colour& colour, const QPalette& palette, const QColor& fallback)
{
    switch (colour.role) {
    case layout::Colour::Role::Rgb:
        return QColor::fromRgb(colour.rgb);
    case layout::Colour::Role::ButtonFace:
        return palette.color(QPalette::Button);
    case layout::Colour::Role::WindowText:
        return palette.color(QPalette::WindowText);
    case layout::Colour::Role::WindowBackground:
        return palette.color(QPalette::Base);
    case layout::Colour::Role::None:
        break;
    }
    return fallback;
}
