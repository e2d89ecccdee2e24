#pragma once

#include <QRadioButton>

// An option of an exclusive pair. The pair is one stop of the tab order, and the keyboard
// arrives at the chosen option, wherever it stands in the pair.
class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    OptionButton(const QString& text, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
