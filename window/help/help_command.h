#pragma once

#include "help_window.h"

#include <QObject>
#include <QPointer>

class MainWindow;
class QAction;
class QMenu;

// Opens and closes the help: a checkable entry at the end of the window's context menu, and its
// shortcut F1, which works in the main window and in the help alike. The entry is checked while
// the help is on the screen. The help is made when first opened.
class HelpCommand : public QObject {
    Q_OBJECT

public:
    // Adds the entry to the end of menu and its shortcut to window, as a child of window; the
    // help lists the commands of menu.
    HelpCommand(MainWindow& window, QMenu& menu);

    QAction* toggle() const { return m_toggle; }
    // The help, once it has been opened; null before.
    HelpWindow* window() const { return m_help; }
    bool isOpen() const;
    void open();
    void close();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();

    MainWindow& m_window;
    QMenu& m_menu;
    QAction* m_toggle;
    QPointer<HelpWindow> m_help;
};
