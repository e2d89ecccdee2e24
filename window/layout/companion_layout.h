#pragma once

#include <optional>
#include <span>
#include <vector>

// Where the program's companion windows (the patient's view, the practice panel, help) stand
// beside the main window: plain geometry in logical pixels of the screen, x to the right and y
// downwards. The window side of it (window/simulator) measures the windows and moves them; the
// rule is here, so that it is one rule for every companion and can be tested without a screen.
namespace companions {

struct Size {
    int width = 0;
    int height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle; right() and bottom() are one past its last column and row.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool contains(const Box& other) const;
    bool overlaps(const Box& other) const;

    friend bool operator==(const Box&, const Box&) = default;
};

// The frame a window manager puts around a window's client box: title bar and borders.
struct Frame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const Frame&, const Frame&) = default;
};

Box framed(const Box& client, const Frame& frame);
Box unframed(const Box& outer, const Frame& frame);

// Where a companion prefers to stand: beside the main window on its right or its left, or below
// it.
enum class Side { Right, Left, Below };

// A companion's client sizes: the one it asks for, and the least it works at (the view's smallest
// picture, the panel's compact form).
struct Shape {
    Size preferred;
    Size smallest;
    // Where the least height depends on the width, as a panel's wrapping rows make it: widths
    // rising from the smallest, each with the least height at that width and at any width up to
    // the next. Empty where only the smallest size bounds it.
    std::vector<Size> leastHeights = {};

    // The size a fraction shrink of the way from preferred (0) to smallest (1): both sides shrink
    // together, so a square picture stays square; never lower than the least height at its width.
    Size at(double shrink) const;
    // The least height at a width, in pixels: 0 where the shape sets none.
    int leastHeightAt(int width) const;
};

struct Companion {
    Shape beside; // on the main window's left or right: a column
    Shape below; // below the main window: a row, which may be wider and lower than a column
    std::vector<Side> sides; // where it may stand, first choice first
    Frame frame;

    const Shape& shapeAt(Side side) const { return side == Side::Below ? below : beside; }
};

// The main window's client box and each companion's, in the order the companions were given,
// and the side each stands on.
struct Arrangement {
    Box main;
    std::vector<Box> companions;
    std::vector<Side> sides;

    friend bool operator==(const Arrangement&, const Arrangement&) = default;
};

// The companions beside the main window (its client box main, framed by mainFrame), every frame
// inside available (the screen without its panels) and none over another or over the main window.
// First at their preferred sizes with the main window where it stands; then with the main window
// moved towards the screen's edge, as little as makes room; then smaller, down to their smallest
// sizes. Each tries its sides in order, the first choices of all before any second choice.
// Nothing where even the smallest do not fit.
std::optional<Arrangement> besideMain(
    const Box& available, const Box& main, const Frame& mainFrame, std::span<const Companion> all);

// Full screen with companions: one layout of the whole screen, the companions that prefer the
// left in a column there and the others in a column on the right, each column as narrow as its
// companions' smallest widths allow, and the client area at the largest scale that leaves them
// that room, in the middle of what is left. What the client area does not need goes to the
// columns, up to their preferred widths.
struct ScreenLayout {
    double scale = 1.0; // of the client area, 1 at 100 %
    Box client;
    std::vector<Box> companions;
};

// clientAt100: the client area's size at 100 %. The companions' frames are not used: in full
// screen they stand inside the main window.
ScreenLayout fullScreen(const Box& screen, Size clientAt100, std::span<const Companion> all);

} // namespace companions
