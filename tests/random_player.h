#pragma once

#include <QRandomGenerator>
#include <QString>

class MainWindow;
class QScrollBar;

// Plays random user events on the real window: arrow and trough clicks, keys, an arrow key held
// down for a thousand repeats, thumb drags, option clicks, the lens buttons, and typing into
// the read-outs. Each call to play() performs one and says what it did.
class RandomPlayer {
public:
    RandomPlayer(MainWindow& window, quint32 seed);

    QString play();

    // Set when a change was handled while a thumb was still held.
    QString duringDrag;

    // What the program promises of the window now; empty when it all holds.
    QString brokenPromise() const;

private:
    QString drag(QScrollBar* bar);
    QString holdKey(QScrollBar* bar);
    QString type();
    template <typename T> T* pick(const QStringList& names);

    MainWindow& m_window;
    QRandomGenerator m_random;
};
