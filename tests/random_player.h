#pragma once

#include "patient_generator.h"
#include "user_record.h"

#include <QRandomGenerator>
#include <QString>

#include <optional>

class MainWindow;
class QAction;
class QScrollBar;

// Plays random user events on the real window: arrow and trough clicks, keys, an arrow key held
// down for a thousand repeats, thumb drags (the axis bars of the any-axis mode among the scroll
// bars), option clicks, the lens buttons, typing into the read-outs, and between them the
// commands of the menu: zoom, full screen, the any-axis mode, the classic cases, the language and
// practice rounds started and ended, by their shortcuts or the menu's entries. Each call to play()
// performs one, notes it in the player's own record of what the user did, and says what it did. The
// window must be newly built, with its commands (Commands).
class RandomPlayer {
public:
    // The language is the whole program's: a test that keeps two windows side by side to
    // compare them plays without switching it.
    enum class Languages { Switched, Kept };
    RandomPlayer(MainWindow& window, quint32 seed, Languages languages = Languages::Switched);

    QString play();
    // Ends a practice round if one runs, as its done does, so that every control is in reach
    // again; says what it did.
    QString endRound();

    // Set when a change was handled while a thumb was still held.
    QString duringDrag;

    // What the program promises of the window now, after what the user did; empty when it all
    // holds.
    QString brokenPromise() const;

    const UserRecord& record() const { return m_record; }

private:
    QString stepBar(QScrollBar* bar, bool trough, bool left);
    QString pressKey(QScrollBar* bar);
    QString drag(QScrollBar* bar);
    QString holdKey(QScrollBar* bar);
    QString type();
    QString clickOption();
    QString pressButton();
    QString zoom();
    QString toggleFullScreen();
    QString switchFullScreen();
    QString chooseCase();
    QString switchLanguage();
    QString switchAnyAxis();
    QString practise();
    // A command by its shortcut, while the window has the keyboard, or by its menu entry.
    bool byShortcut(QAction* action, QKeyCombination key);
    template <typename T> T* pick(const QStringList& names);

    // The zoom and full screen against the record: the window's factor and every control's
    // place at it.
    QString zoomAgainstRecord() const;

    MainWindow& m_window;
    QRandomGenerator m_random;
    Languages m_languages;
    UserRecord m_record;
    // The hidden eyes of the practice sequence the player chose, drawn as the room draws them.
    std::optional<practice::PatientGenerator> m_patients;
    bool m_anyAxisRounds = false;
};
