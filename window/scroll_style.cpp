/*
 * Adjusts the proxied style so a scroll bar's thumb is a square as tall as the bar, and a click in
 * the trough pages rather than jumping.
 */
#include "scroll_style.h"

#include <QWidget>

int ScrollStyle::pixelMetric(
    PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Every scroll bar of the layout is 17 pixels tall (255 twips).
    if ((metric == PM_ScrollBarExtent || metric == PM_ScrollBarSliderMin) && widget)
        return widget->height();
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int ScrollStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
    QStyleHintReturn* returnData) const
{
    if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
        return false;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
