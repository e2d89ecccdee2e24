/*
 * Sends mouse input to real Qt widgets through QTest, aiming at the spots a user would hit. The
 * scroll-bar helpers copy the bar's current state into a slider style option. They then ask the
 * bar's own style where the wanted sub-control lies, and press, click or move at that rectangle's
 * centre. A thumb drag takes two calls: pressAndDragThumb leaves the button held, and releaseThumb
 * must follow at the point it returns. menuEntries keeps a menu's actions in their listed order
 * with the separators dropped.
 */
#include "ui_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace ui {

namespace {

    // Copies the bar's range, position, steps and orientation into a style option so that
    // subControlRect places each part where the bar draws it now.
    QStyleOptionSlider optionOf(QScrollBar* bar)
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        option.state |= QStyle::State_Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.upsideDown = false;
        return option;
    }

    QRect partOf(QScrollBar* bar, QStyle::SubControl part)
    {
        const QStyleOptionSlider option = optionOf(bar);
        // Passing the bar as the widget lets the style apply that widget's own metrics when it
        // lays out the sub-control.
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    }

    QPoint thumbCentre(QScrollBar* bar) { return partOf(bar, QStyle::SC_ScrollBarSlider).center(); }

} // namespace

void clickArrow(QScrollBar* bar, Side side)
{
    const QRect arrow = partOf(
        bar, side == Side::Left ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine);
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
}

bool clickTrough(QScrollBar* bar, Side side)
{
    const QRect trough = partOf(
        bar, side == Side::Left ? QStyle::SC_ScrollBarSubPage : QStyle::SC_ScrollBarAddPage);
    // A trough under 2 pixels wide, such as an empty one when the thumb touches that arrow, has no
    // usable centre to click, so the caller gets false instead of a click.
    if (trough.width() < 2)
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, trough.center());
    return true;
}

QPoint pressAndDragThumb(QScrollBar* bar, int dx)
{
    const QPoint start = thumbCentre(bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    // In small steps, as a hand moves; each move would report a change if tracking were on.
    const int steps = qMax(1, qAbs(dx) / 3);
    // Worked example: dx 10 gives 3 steps, and the mouse moves to 3, 6 and 10 pixels. Integer
    // division makes the last move land exactly on dx, and a dx below 3 still makes one move.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(bar, start + QPoint(dx * i / steps, 0));
    // The button stays pressed; this is where the mouse ended, for releaseThumb.
    return start + QPoint(dx, 0);
}

void releaseThumb(QScrollBar* bar, QPoint at) { QTest::mouseRelease(bar, Qt::LeftButton, {}, at); }

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Keeps the actions in menu order, so an entry's index matches its place in the list the user
// sees.
QList<QAction*> menuEntries(const QMenu* menu)
{
    QList<QAction*> entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action;
    return entries;
}

} // namespace ui
