#pragma once

#include <QObject>

class HelpCommand;
class LectureRoom;
class MainWindow;
class PatientViewCommand;
class PracticeRoom;
class QAction;
class QContextMenuEvent;
class QMenu;
class QPoint;

// The commands beyond the window's own controls: zoom, full screen, the any-axis mode, saving the
// figure, the classic cases, lecture files (their room, LectureRoom), the patient's view, the
// practice rounds (PracticeRoom) and the language. While a round runs, the any-axis mode, the
// classic cases and the lecture files are disabled: each would change or record the hidden eye.
// The help (HelpCommand) comes last and lists them all.
// They live in a context menu on the client area and on keyboard shortcuts that work wherever the
// focus is in the window; the window's layout gains no control for them, and the window does not
// know them. The commands watch it: the context-menu events of the client area (the mouse) and of
// every control (the menu key), and the window's language changes, which the menu follows.
class Commands : public QObject {
    Q_OBJECT

public:
    // Adds the commands to window, as a child of it: the window deletes them with itself, unless
    // they go first.
    explicit Commands(MainWindow& window);

    // The context menu, at a point on the screen (logical pixels).
    void popUpMenu(const QPoint& globalPosition);
    // The context menu as the keyboard opens it (the menu key, Shift+F10): at the middle of the
    // control with the focus, or of the client area when none has it.
    void popUpMenuAtFocus();
    QMenu* menu() const { return m_menu; }

    QAction* zoomIn() const { return m_zoomIn; }
    QAction* zoomOut() const { return m_zoomOut; }
    QAction* actualSize() const { return m_actualSize; }
    QAction* fullScreen() const { return m_fullScreen; }
    // The any-axis mode on and off (checked while it is on, however it was turned on).
    QAction* anyAxis() const { return m_anyAxis; }
    QAction* leaveFullScreen() const { return m_leaveFullScreen; }
    QAction* saveFigure() const { return m_saveFigure; }
    // Switches to the next language of the table (languages.h): English and Japanese in turn.
    QAction* switchLanguage() const { return m_language; }

    // Every text of the menu in the language shown.
    void retranslate();
    // The submenu of classic cases, one entry per case, each with its values as its tooltip.
    QMenu* cases() const { return m_cases; }
    // The lecture files' entries.
    LectureRoom* lecture() const { return m_lecture; }
    // The patient's view (見え方): its entry, its shortcut and the view.
    PatientViewCommand* patientView() const { return m_patientView; }
    // 練習, the practice rounds: their submenu, shortcut and panel.
    PracticeRoom* practice() const { return m_practice; }
    // 使い方, the help: its entry at the end of the menu, F1 and its window.
    HelpCommand* help() const { return m_help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's context-menu event: the mouse opens the menu on the client area, not on a
    // control; the keyboard opens it at the focus.
    void contextMenuOfWindow(const QContextMenuEvent& event);
    QAction* addAction(void (Commands::*slot)());
    void addCases();
    void onZoomIn();
    void onZoomOut();
    void onActualSize();
    void onFullScreen();
    void onAnyAxis();
    void onLeaveFullScreen();
    void onSaveFigure();
    void onSwitchLanguage();
    // What the menu and the shortcuts offer now: zooming only outside full screen.
    void refresh();

    MainWindow& m_window;
    QMenu* m_menu;
    QMenu* m_cases = nullptr;
    QAction* m_zoomIn;
    QAction* m_zoomOut;
    QAction* m_actualSize;
    QAction* m_fullScreen;
    QAction* m_anyAxis;
    QAction* m_leaveFullScreen;
    QAction* m_saveFigure;
    QAction* m_language;
    QAction* m_openMenu;
    LectureRoom* m_lecture;
    PatientViewCommand* m_patientView;
    PracticeRoom* m_practice = nullptr;
    HelpCommand* m_help = nullptr;
};
