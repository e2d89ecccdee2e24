#pragma once

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QStringList>

#include <cstdint>

class QWidget;

// A window as the X server and its window manager see it, read past Qt: the state the window
// manager keeps for it, the frame it drew around it, and a panel that reserves the top of the
// screen as a desktop's task bar does. Needs the xcb platform.
namespace desktopProbe {

// The name the running window manager gives itself (_NET_SUPPORTING_WM_CHECK), empty when
// none runs.
QString windowManagerName();

// The window's _NET_WM_STATE, its atoms by name ("_NET_WM_STATE_FULLSCREEN"...).
QStringList netWmState(const QWidget& window);

// The frame's widths around the client area (_NET_FRAME_EXTENTS), none without a frame.
QMargins frameExtents(const QWidget& window);

// Where the window's frame stands on the screen, title bar included: the client window's place
// on the root window widened by the frame's widths.
QRect frameOnScreen(const QWidget& window);

// Waits until the window's place, frame and state have stayed the same for half a second, at
// most ten seconds: what a window manager does after a request is done by then. False when the
// window never came to rest.
bool settle(const QWidget& window);

// A panel along the top of the screen: a dock window that reserves its height (_NET_WM_STRUT
// and _NET_WM_STRUT_PARTIAL) and shows one colour. Gone with the object.
class Panel {
public:
    static constexpr QRgb kColour = 0x5a1e7c; // found nowhere in the simulator's window

    explicit Panel(int height);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    int height() const { return m_height; }

private:
    int m_height;
    std::uint32_t m_window;
};

} // namespace desktopProbe
