#pragma once

#include "print_result.h"

#include <QPointer>

class QMessageBox;
class QWidget;

// The one message about printing on the screen at a time. It does not block the window: END
// and closing the window still work while it is shown. A page that meets the same kind of end
// while it is open counts in it ("印刷できませんでした（3 件）。") instead of stacking a new box.
class PrintMessage {
public:
    explicit PrintMessage(QWidget* window);

    // Tells the user what became of a page that was not simply printed.
    void report(const printing::Result& result);

    // Says it all again in the language shown now: the title, what happened and what to do.
    // The print system's own words in the details stay as it said them.
    void retranslate();

    // The box, while it is shown.
    QMessageBox* box() const;
    void close();

private:
    // The title, the headline and the advice in the language shown, for the pages counted.
    void writeTexts();

    QWidget* m_window;
    QPointer<QMessageBox> m_box;
    bool m_held = false; // what the pages counted in the open box met: held, or not printed
    int m_pages = 0;
    printing::Result m_last; // the latest page counted in the open box
};
