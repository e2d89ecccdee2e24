#pragma once

#include <QProxyStyle>

// The look of the window's controls. Scroll bars have arrow buttons and a square thumb as tall
// as the bar, and a click in the trough moves by the large change rather than jumping to the
// click. At a zoom other than 100 % the parts the style draws at a fixed size grow with the
// window, as on a screen of higher resolution: the scroll bars' arrows, the option buttons'
// indicators, the focus frames. At 100 % everything but the scroll bars is the desktop style's.
// A scroll bar that has the focus after keyboard navigation (State_KeyboardFocusChange, which
// ScrollBar keeps for itself) is framed in the highlight colour.
class ControlStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    // The window's zoom as a factor (1 for 100 %).
    void setScale(double scale) { m_scale = scale; }
    double scale() const { return m_scale; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr, QStyleHintReturn* returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
        QPainter* painter, const QWidget* widget = nullptr) const override;

    // The width of the frame around a scroll bar that shows the keyboard's focus, logical
    // pixels at 100 %.
    static constexpr int kScrollBarFocusWidth = 2;

private:
    bool zoomed() const { return m_scale != 1.0; }
    void drawScrollBarFocus(const QStyleOption& option, QPainter* painter) const;

    double m_scale = 1.0;
};
