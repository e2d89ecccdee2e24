#include "control_style.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// A paint device that claims the given resolution: font metrics measured on it tell the style
// to draw its fixed-size parts at that many dots per inch.
const QPaintDevice* deviceAtDpi(double dpi)
{
    static QImage device(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(dpi / 0.0254));
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    return &device;
}

// Whether the painter draws onto a device that keeps vectors, such as an SVG figure or a PDF
// page, rather than onto pixels.
bool keepsVectors(const QPainter* painter)
{
    return painter->paintEngine() && painter->paintEngine()->type() != QPaintEngine::Raster;
}

// A shear far too small to show (a millionth of a pixel across the whole window) that Qt still
// takes for more than a move or a scale.
constexpr qreal kInvisibleShear = 1e-9;

} // namespace

int ControlStyle::pixelMetric(
    PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Every scroll bar of the layout is as tall as its box (255 twips at 100 %).
    if ((metric == PM_ScrollBarExtent || metric == PM_ScrollBarSliderMin) && widget)
        return widget->height();
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_RadioButtonLabelSpacing:
    case PM_FocusFrameHMargin:
    case PM_FocusFrameVMargin:
    case PM_ButtonMargin:
        return int(std::lround(base * m_scale));
    default:
        return base;
    }
}

int ControlStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
    QStyleHintReturn* returnData) const
{
    if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
        return false;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    // The desktop style draws a button's face into a bitmap, which it keeps for the next button
    // of the same size, whenever the painter only moves or scales. In a figure or on a page that
    // bitmap would be the one part that blurs as the drawing is enlarged; under a shear the style
    // draws the face straight onto the painter, as lines and gradients.
    if (element == PE_PanelButtonCommand && keepsVectors(painter)) {
        painter->save();
        painter->setTransform(QTransform(1, kInvisibleShear, kInvisibleShear, 1, 0, 0), true);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->restore();
        return;
    }
    const bool drawnAtFixedSize
        = element == PE_FrameFocusRect || element == PE_IndicatorRadioButton;
    if (!zoomed() || !drawnAtFixedSize) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Drawn as at 100 % and magnified: the lines and circles of these parts are vectors, so
    // they stay sharp, and their strokes grow with the window.
    // Style options have no virtual destructor: each kind is copied into an object of its own.
    QStyleOption plainCopy(*option);
    QStyleOptionFocusRect focusCopy;
    QStyleOption* scaled = &plainCopy;
    if (element == PE_FrameFocusRect)
        if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
            focusCopy = *focus;
            scaled = &focusCopy;
        }
    const QRectF area = option->rect;
    scaled->rect = QRect(
        0, 0, int(std::lround(area.width() / m_scale)), int(std::lround(area.height() / m_scale)));
    painter->save();
    painter->translate(area.topLeft());
    painter->scale(area.width() / scaled->rect.width(), area.height() / scaled->rect.height());
    QProxyStyle::drawPrimitive(element, scaled, painter, widget);
    painter->restore();
}

void ControlStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
    QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || !widget) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (zoomed()) {
        // The style sizes a scroll bar's arrows in points of its font's resolution: measured
        // at the zoom's resolution, they grow with the window and are drawn at their full size.
        QStyleOptionSlider zoomedBar(*bar);
        zoomedBar.fontMetrics = QFontMetrics(widget->font(), deviceAtDpi(96.0 * m_scale));
        QProxyStyle::drawComplexControl(control, &zoomedBar, painter, widget);
    } else {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    if (bar->state.testFlags(State_HasFocus | State_KeyboardFocusChange))
        drawScrollBarFocus(*bar, painter);
}

void ControlStyle::drawScrollBarFocus(const QStyleOption& option, QPainter* painter) const
{
    // A line of the highlight colour along the bar's edges, over its arrows and trough, whole
    // pixels wide so that it stays sharp; it grows with the zoom as the bar does.
    const int width = std::max(1, int(std::lround(kScrollBarFocusWidth * m_scale)));
    const QRect r = option.rect;
    const QColor colour = option.palette.color(QPalette::Highlight);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
    painter->fillRect(QRect(r.left(), r.bottom() + 1 - width, r.width(), width), colour);
    painter->fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
    painter->fillRect(QRect(r.right() + 1 - width, r.top(), width, r.height()), colour);
}
