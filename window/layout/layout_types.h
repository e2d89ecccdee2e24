#pragma once

#include <cstdint>

// Marks a text of the table that the window shows in the language chosen: the table holds the
// Japanese, and the window looks it up in context ("layout") of the translations. lupdate
// reads the mark as QT_TRANSLATE_NOOP (tests/CMakeLists.txt, window/CMakeLists.txt).
#define ORVALIN_UI_TEXT(context, text) text

// The vocabulary of the window's layout table (layout_table.h): what kind of element a row is,
// and its place, colours, font and start state. Places are twips (1/1440 inch, 15 twips to a
// logical pixel), x to the right and y downwards from the top left of the containing panel or
// of the client area.
namespace layout {

enum class Kind : std::uint8_t {
    // Controls: real widgets, always above the drawing.
    PushButton,
    Panel, // with a caption in its top border when it has text, else borderless
    TextField,
    ScrollBar,
    OptionButton,
    // Drawn elements, painted by the canvas of their container.
    Label,
    Line,
    Oval, // fills its box
    Circle, // diameter of the box's shorter side, centred in the box
    Rectangle,
};

// A colour given as #RRGGBB, one of the desktop's colours, or none at all.
struct Colour {
    enum class Role : std::uint8_t { None, Rgb, ButtonFace, WindowText, WindowBackground };
    Role role = Role::None;
    std::uint32_t rgb = 0; // 0xRRGGBB when role is Rgb

    constexpr bool isSet() const { return role != Role::None; }
};

constexpr Colour rgb(std::uint32_t value) { return { Colour::Role::Rgb, value }; }
inline constexpr Colour kNoColour {};
inline constexpr Colour kButtonFace { Colour::Role::ButtonFace };
inline constexpr Colour kWindowText { Colour::Role::WindowText };
inline constexpr Colour kWindowBackground { Colour::Role::WindowBackground };

// The two Japanese faces of the layout, or the window's default font.
enum class Face : std::uint8_t {
    Default,
    PGothic, // "ＭＳ Ｐゴシック", proportional
    Gothic, // "ＭＳ ゴシック", fixed pitch
};

struct Font {
    Face face = Face::Default;
    double points = 0; // typographic points; 0 with Face::Default
    bool bold = false;
    bool italic = false;
};

enum class Stroke : std::uint8_t { Solid, Dash, Dot };
enum class Align : std::uint8_t { Left, Centre };

struct Box {
    int left = 0, top = 0, width = 0, height = 0; // twips
};

struct Segment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // twips
};

struct ScrollRange {
    int minimum = 0, maximum = 0, smallChange = 0, largeChange = 0, value = 0;
};

struct Element {
    // The element's name as the window's design names it, kind and number, array index
    // included: "Label2(3)"; the handlers are named after their controls' names.
    const char* name;
    Kind kind;
    const char* panel = nullptr; // name of the containing panel; null for the client area
    Box box {}; // every kind but Line
    Segment ends {}; // Line only
    Colour back {}; // background of controls and opaque labels; fill of shapes
    Colour fore {}; // text colour; line colour; border colour of shapes
    int penWidth = 0; // line or border width in pixels; 0 for no border
    Stroke stroke = Stroke::Solid;
    Font font {};
    Align align = Align::Left;
    bool opaque = false; // a label that paints its background
    bool shown = true; // start state
    bool selected = false; // start state of an option button
    ScrollRange range {}; // scroll bars only
    const char* text = "";
    const char* tooltip = "";
    // What a screen reader calls a control that has neither text nor tooltip to name it.
    const char* accessibleName = "";
    // Place in the keyboard's tab order, from 1; 0 for elements that take no focus.
    int tabIndex = 0;
};

// Controls are real widgets, above the drawing; the other kinds are drawn.
constexpr bool isControl(Kind kind)
{
    switch (kind) {
    case Kind::PushButton:
    case Kind::Panel:
    case Kind::TextField:
    case Kind::ScrollBar:
    case Kind::OptionButton:
        return true;
    case Kind::Label:
    case Kind::Line:
    case Kind::Oval:
    case Kind::Circle:
    case Kind::Rectangle:
        break;
    }
    return false;
}

} // namespace layout
