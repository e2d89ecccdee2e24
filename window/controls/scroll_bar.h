#pragma once

#include <QScrollBar>

// A horizontal scroll bar of the layout. Its keys follow the bar's direction: Left and Up
// lower the value by a small change, Right and Down raise it, Page Up and Page Down move by
// a large change, Home and End go to the ends.
class ScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit ScrollBar(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
