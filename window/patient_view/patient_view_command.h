#pragma once

#include "patient_view.h"

#include <QObject>
#include <QPointer>

class MainWindow;
class QAction;
class QMenu;

// Opens and closes the patient's view: a checkable entry of the window's context menu, and its
// shortcut Ctrl+Shift+P, which works in the main window and in the view alike. The entry is
// checked while the view is on the screen. The view is made when first opened; closed, it
// keeps its target, pupil and place for the next opening, for as long as the program runs.
class PatientViewCommand : public QObject {
    Q_OBJECT

public:
    // Adds the entry to menu and its shortcut to window, as a child of window.
    PatientViewCommand(MainWindow& window, QMenu& menu);

    QAction* toggle() const { return m_toggle; }
    // The view, once it has been opened; null before.
    PatientView* view() const { return m_view; }
    bool isOpen() const;
    void open();
    void close();

    // What the view shows, and the side of its picture when it first opens (the command line's
    // choice); an open view takes the target and the pupil at once.
    vision::ViewSettings settings() const;
    void setSettings(const vision::ViewSettings& settings);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();

    MainWindow& m_window;
    QAction* m_toggle;
    QPointer<PatientView> m_view;
    vision::ViewSettings m_settings;
};
