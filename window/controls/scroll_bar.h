#pragma once

#include <QScrollBar>

// A horizontal scroll bar of the layout. Its keys follow the bar's direction: Left and Up
// lower the value by a small change, Right and Down raise it, Page Up and Page Down move by
// a large change, Home and End go to the ends.
//
// A keyboard user sees where the focus is: once the bar is reached with Tab or Shift+Tab, or
// moved by its keys, its style frames it (ControlStyle) for as long as it keeps the focus. The
// focus it is given as the window starts, or by a click, shows nothing, as on the desktop.
class ScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit ScrollBar(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void initStyleOption(QStyleOptionSlider* option) const override;

private:
    void setKeyboardCue(bool on);

    // The focus came, or the bar moved, by the keyboard; until the focus goes elsewhere.
    bool m_keyboardCue = false;
};
