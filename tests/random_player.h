#pragma once

#include "user_record.h"

#include <QRandomGenerator>
#include <QString>

class MainWindow;
class QScrollBar;

// Plays random user events on the real window: arrow and trough clicks, keys, an arrow key held
// down for a thousand repeats, thumb drags, option clicks, the lens buttons, and typing into
// the read-outs. Each call to play() performs one, notes it in the player's own record of what
// the user did, and says what it did. The window must be newly built.
class RandomPlayer {
public:
    RandomPlayer(MainWindow& window, quint32 seed);

    QString play();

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
    template <typename T> T* pick(const QStringList& names);

    // The sliders and options against the record, then what is shown and hidden.
    QString controlsAgainstRecord() const;
    QString showingAgainstRecord() const;

    MainWindow& m_window;
    QRandomGenerator m_random;
    UserRecord m_record;
};
