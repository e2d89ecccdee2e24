/*
 * Tab or Shift+Tab focus that reaches an unchecked option is passed to the checked option beside
 * it, so the keyboard enters the pair at the chosen option.
 */
#include "option_button.h"

#include <QFocusEvent>

OptionButton::OptionButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
{
}

void OptionButton::focusInEvent(QFocusEvent* event)
{
    const bool byTab
        = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byTab && !isChecked()) {
        // Only the parent's direct children are searched; when none is checked and visible, this
        // button keeps the focus.
        for (auto* sibling :
            parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (sibling->isChecked() && sibling->isVisibleTo(parentWidget())) {
                sibling->setFocus(event->reason());
                return;
            }
        }
    }
    QRadioButton::focusInEvent(event);
}
