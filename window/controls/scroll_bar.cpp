#include "scroll_bar.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyleOptionSlider>

ScrollBar::ScrollBar(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
}

void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    setKeyboardCue(true);
    triggerAction(action);
    event->accept();
}

void ScrollBar::mousePressEvent(QMouseEvent* event)
{
    setKeyboardCue(false);
    QScrollBar::mousePressEvent(event);
}

void ScrollBar::focusInEvent(QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        setKeyboardCue(true);
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break; // back from a menu or another window: as it was
    default:
        setKeyboardCue(false);
        break;
    }
    QScrollBar::focusInEvent(event);
}

void ScrollBar::focusOutEvent(QFocusEvent* event)
{
    // A menu or another window takes the focus for a while and gives it back here; any other
    // focus leaves the bar.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        setKeyboardCue(false);
    QScrollBar::focusOutEvent(event);
    update();
}

void ScrollBar::initStyleOption(QStyleOptionSlider* option) const
{
    QScrollBar::initStyleOption(option);
    // The style frames the bar that has the focus after keyboard navigation only; the window's
    // own record of it (Qt::WA_KeyboardFocusChange) outlasts a later click.
    option->state.setFlag(QStyle::State_KeyboardFocusChange, m_keyboardCue);
}

void ScrollBar::setKeyboardCue(bool on)
{
    if (on == m_keyboardCue)
        return;
    m_keyboardCue = on;
    update();
}
