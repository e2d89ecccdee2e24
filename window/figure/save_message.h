#pragma once

#include "figure.h"
#include "figure_target.h"

#include <QMessageBox>

// The one message about a figure that could not be saved. A save that fails while it is open
// tells itself in it instead of stacking another box, and after a switch of language it speaks
// the window's language, its title and text as well as Qt's own button. It does not block the
// window: END and closing the window still work while it is shown.
class SaveMessage : public QMessageBox {
    Q_OBJECT

public:
    // Tells why a figure (or a record) was not saved, in the message of window that is open, or
    // a new one.
    static void report(QWidget* window, const figure::Problem& problem,
        figure::Saved saved = figure::Saved::Figure);

protected:
    void changeEvent(QEvent* event) override;

private:
    explicit SaveMessage(QWidget* window);
    void retranslate();

    figure::Problem m_problem;
    figure::Saved m_saved = figure::Saved::Figure;
};
