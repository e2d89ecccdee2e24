#pragma once

#include <QProxyStyle>

// The scroll bars of the layout: arrow buttons and a square thumb as tall as the bar, and a
// click in the trough moves by the large change rather than jumping to the click.
class ScrollStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr, QStyleHintReturn* returnData = nullptr) const override;
};
