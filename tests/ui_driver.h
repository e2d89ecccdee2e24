#pragma once

#include <QList>
#include <QPoint>

class QAbstractButton;
class QAction;
class QMenu;
class QScrollBar;

// Drives the real widgets as a user does: mouse on the arrows, the trough and the thumb.
namespace ui {

enum class Side { Left, Right };

// One click on the left or right arrow: one small change.
void clickArrow(QScrollBar* bar, Side side);

// One click in the trough beside the thumb: one large change. False when the thumb already
// fills that side, so there is no trough there to click.
bool clickTrough(QScrollBar* bar, Side side);

// Presses the thumb and moves it by dx pixels, holding it; returns where the mouse is.
QPoint pressAndDragThumb(QScrollBar* bar, int dx);
// Lets go of the thumb there.
void releaseThumb(QScrollBar* bar, QPoint at);

// A click in the middle of a button's box.
void click(QAbstractButton* button);

// The entries of a menu as the user sees them listed, separators left out.
QList<QAction*> menuEntries(const QMenu* menu);

} // namespace ui
