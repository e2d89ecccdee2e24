#pragma once

#include "companion_layout.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class MainWindow;
class QWidget;

// What a companion window tells its arrangement: its client sizes beside and below the main
// window (logical pixels), and where it was put, so that a panel lays itself out as a column
// beside the window or as a row below it. A companion that says nothing is taken at its size
// hint, down to its minimum size hint.
class CompanionShape {
public:
    virtual ~CompanionShape() = default;
    virtual companions::Shape shapeAt(companions::Side side) const = 0;
    virtual void standOn(companions::Side side) { static_cast<void>(side); }
};

// The program's other windows beside the main window: the patient's view, the practice panel,
// help. One rule (companion_layout.h) places them all whenever one opens, the window zooms or
// moves to another screen, or full screen ends: every frame within the screen's available area,
// none over the main window, the main window moved towards the screen's edge or zoomed out where
// they would not fit beside it. A companion the user has moved by hand stays where it was put.
// In full screen the companions stand inside the main window beside its client area, in one
// layout of the screen, and come out again as it ends. The window's shortcuts work in each of
// them.
class CompanionWindows : public QObject {
    Q_OBJECT

public:
    explicit CompanionWindows(MainWindow& window);

    // A child window of the main window becomes a companion, standing on the first of sides
    // that has room. Not shown.
    void add(QWidget* companion, std::vector<companions::Side> sides);
    // Shows a companion (or brings it to the front) where the rule puts it, with the others.
    void show(QWidget* companion);
    // Places every companion shown that was not moved by hand.
    void arrange();
    bool isMovedByHand(const QWidget* companion) const;
    // The main window is being destroyed: its companions hide with it, and nothing may follow
    // them into a window that is no longer whole. Nothing is watched or arranged from here on.
    void letGo();

    // Full screen: the companions shown go inside the main window, and come out where they were.
    // Leaving tells whether a companion opened meanwhile has no place yet (arrange places it).
    void enterFullScreen();
    bool leaveFullScreen();
    // The layout of a full-screen window of size with the companions inside it: the scale and
    // place of a block (the client area and what stands under it) of blockAt100 at 100 %, the
    // companions placed; nothing when none is shown.
    std::optional<companions::ScreenLayout> layOutInside(QSize size, QSize blockAt100);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
        std::vector<companions::Side> sides;
        Qt::WindowFlags flags; // as a window of its own
        QRect placed; // the client box it was last put at, on the screen
        companions::Side side = companions::Side::Right; // and the side it stood on
        companions::Frame frame; // the frame it was placed with
        QElapsedTimer sincePlaced;
        bool byHand = false;
        bool opening = false; // about to be shown
        bool inside = false; // standing inside the full-screen window
        QRect beforeFullScreen;
    };

    Entry* entryOf(const QWidget* widget);
    const Entry* entryOf(const QWidget* widget) const;
    std::vector<Entry*> shownToArrange();
    companions::Companion describe(const Entry& entry, const companions::Frame& estimate) const;
    // Places the companions at the first zoom, from the window's down, at which they fit beside
    // it; false where none does.
    bool arrangeBeside(const std::vector<Entry*>& entries);
    // Where even the smallest do not fit at 100 %: each at its smallest in the screen's right
    // column, over the main window's right side.
    void arrangeOver(const std::vector<Entry*>& entries);
    void place(Entry& entry, const QRect& client, companions::Side side);
    // The main window's actions with a shortcut, which work from every companion too.
    void shareShortcuts(QWidget* companion);
    void embed(Entry& entry);
    void release(Entry& entry);
    void followMove(Entry& entry);
    // The main window's frame, or the last one it had while it has none.
    companions::Frame mainFrame();

    MainWindow& m_window;
    std::vector<Entry> m_entries;
    bool m_arranging = false;
    companions::Frame m_mainFrame;
};
