#pragma once

#include "layout_types.h"
#include "slider_grid.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

// The window's layout as data: every control and every drawn element of the simulator, in the
// order in which they overlap, front to back. The window builds itself from this table alone,
// and everything else names an element through it (layout::id and its kinds below), checked
// when the program is compiled.
namespace layout {

namespace rows {

    constexpr Font kPGothic12Bold { Face::PGothic, 12, true, false };
    constexpr Font kGothic12Bold { Face::Gothic, 12, true, false };
    constexpr Font kGothic9 { Face::Gothic, 9, false, false };

    constexpr Colour kCyan = rgb(0x00FFFF);
    constexpr Colour kGreen = rgb(0x00FF00);
    constexpr Colour kBlue = rgb(0x0000FF);
    constexpr Colour kMagenta = rgb(0xFF00FF);
    constexpr Colour kRed = rgb(0xFF0000);

    // The read-outs: borderless fields, blue bold text centred on the panel's colour.
    constexpr Element field(const char* name, const char* panel, Box box, Colour back,
        const char* text, const char* tooltip, int tabIndex)
    {
        return { .name = name,
            .kind = Kind::TextField,
            .panel = panel,
            .box = box,
            .back = back,
            .fore = kBlue,
            .font = kPGothic12Bold,
            .align = Align::Centre,
            .shown = false,
            .text = text,
            .tooltip = tooltip,
            .tabIndex = tabIndex };
    }

    constexpr Element line(const char* name, Segment ends, Colour colour, int width,
        Stroke stroke = Stroke::Solid, bool shown = true)
    {
        return { .name = name,
            .kind = Kind::Line,
            .ends = ends,
            .fore = colour,
            .penWidth = width,
            .stroke = stroke,
            .shown = shown };
    }

    // A slider on the sliders' grid: a step for a click on an arrow, a dioptre for a click in
    // the trough, at 0.00 D to start.
    constexpr ScrollRange slider(dial::SliderRange positions)
    {
        return { positions.minimum, positions.maximum, 1, dial::kStepsPerDioptre,
            dial::kZeroDioptrePosition };
    }

    // The axis scroll bar of the any-axis mode: a degree for a click on an arrow, 15 for a click
    // in the trough, at 180 as the options start. It stands where its panel's pair of axis options
    // stands, the box that holds both, and is shown in their place while the mode is on.
    constexpr Element axisBar(
        const char* name, const char* panel, Box pairBox, const char* accessibleName, int tabIndex)
    {
        return { .name = name,
            .kind = Kind::ScrollBar,
            .panel = panel,
            .box = pairBox,
            .shown = false,
            .range = { dial::kAxisRange.minimum, dial::kAxisRange.maximum, 1,
                dial::kAxisLargeChange, dial::kAxisRange.maximum },
            .tooltip = ORVALIN_UI_TEXT("layout", "乱視軸を1゜きざみで設定（1～180゜）"),
            .accessibleName = accessibleName,
            .tabIndex = tabIndex };
    }

    // What only the any-axis mode draws, hidden until it draws them. A label of a principal
    // meridian: its angle and power, in its pencil's colour.
    constexpr Element meridianLabel(
        const char* name, Box box, Colour colour, Align align, const char* tooltip)
    {
        return { .name = name,
            .kind = Kind::Label,
            .box = box,
            .fore = colour,
            .font = kGothic9,
            .align = align,
            .shown = false,
            .tooltip = tooltip };
    }

    // A face-on view of a pencil's cross-section at its focus: a circle in the pencil's colour,
    // moved along under the focus, with the focal line in it.
    constexpr Element focusDisc(const char* name, Box box, Colour colour)
    {
        return { .name = name,
            .kind = Kind::Circle,
            .box = box,
            .fore = colour,
            .penWidth = 1,
            .shown = false };
    }

    // The dioptre scale: the number n stands centred over the retina plus n * 480 twips.
    constexpr Element scaleNumber(const char* name, int n, const char* text)
    {
        return { .name = name,
            .kind = Kind::Label,
            .box = { 8400 + 480 * n, 3480, 255, 255 },
            .font = kPGothic12Bold,
            .align = Align::Centre,
            .text = text };
    }

    constexpr Element scaleTick(const char* name, int n)
    {
        const int x = 8520 + 480 * n;
        return line(name, { x, 3960, x, 4080 }, kWindowText, 1);
    }

    constexpr std::array kElements {
        Element { .name = "Command4",
            .kind = Kind::PushButton,
            .box = { 8160, 6720, 975, 495 },
            .text = "PRINT",
            .tooltip = ORVALIN_UI_TEXT("layout", "現在の画面をプリントアウトします"),
            .tabIndex = 19 },
        Element { .name = "Frame2",
            .kind = Kind::Panel,
            .box = { 720, 5520, 5535, 1575 },
            .back = kGreen,
            .font = kPGothic12Bold,
            .shown = false,
            .text = ORVALIN_UI_TEXT("layout", "矯正レンズ度数"),
            .tooltip = ORVALIN_UI_TEXT("layout", "ｽｸﾛｰﾙﾊﾞｰを用いて矯正レンズ度数を入力") },
        Element { .name = "Command3",
            .kind = Kind::PushButton,
            .panel = "Frame2",
            .box = { 4320, 240, 1095, 375 },
            .font = kGothic9,
            .text = ORVALIN_UI_TEXT("layout", "レンズなし"),
            .tooltip = ORVALIN_UI_TEXT("layout", "矯正レンズをはずす"),
            .tabIndex = 18 },
        field("Text6", "Frame2", { 3240, 480, 1095, 270 }, kGreen,
            ORVALIN_UI_TEXT("layout", "Ａ180゜"), ORVALIN_UI_TEXT("layout", "乱視軸"), 14),
        field("Text5", "Frame2", { 2160, 480, 1095, 255 }, kGreen, "Text5",
            ORVALIN_UI_TEXT("layout", "円柱度数"), 13),
        field("Text4", "Frame2", { 840, 480, 1095, 255 }, kGreen,
            ORVALIN_UI_TEXT("layout", "Ｓ0.00Ｄ"), ORVALIN_UI_TEXT("layout", "球面度数"), 11),
        Element { .name = "HScroll4",
            .kind = Kind::ScrollBar,
            .panel = "Frame2",
            .box = { 2040, 840, 1095, 255 },
            .range = slider(dial::kCylinderRange),
            .accessibleName = ORVALIN_UI_TEXT("layout", "矯正レンズの円柱度数"),
            .tabIndex = 12 },
        Element { .name = "HScroll3",
            .kind = Kind::ScrollBar,
            .panel = "Frame2",
            .box = { 480, 840, 1335, 255 },
            .range = slider(dial::kSphereRange),
            .accessibleName = ORVALIN_UI_TEXT("layout", "矯正レンズの球面度数"),
            .tabIndex = 10 },
        axisBar("HScroll6", "Frame2", { 3360, 840, 1335, 255 },
            ORVALIN_UI_TEXT("layout", "矯正レンズの乱視軸"), 15),
        Element { .name = "Option4",
            .kind = Kind::OptionButton,
            .panel = "Frame2",
            .box = { 3960, 840, 735, 255 },
            .back = kGreen,
            .selected = true,
            .text = ORVALIN_UI_TEXT("layout", "180゜"),
            .tooltip = ORVALIN_UI_TEXT("layout", "直乱視"),
            .tabIndex = 17 },
        Element { .name = "Option3",
            .kind = Kind::OptionButton,
            .panel = "Frame2",
            .box = { 3360, 840, 615, 255 },
            .back = kGreen,
            .text = ORVALIN_UI_TEXT("layout", "90゜"),
            .tooltip = ORVALIN_UI_TEXT("layout", "倒乱視"),
            .tabIndex = 16 },
        Element { .name = "Label5(4)",
            .kind = Kind::Label,
            .panel = "Frame2",
            .box = { 2160, 1080, 1215, 255 },
            .font = kGothic9,
            .text = "-5     0" },
        Element { .name = "Label5(3)",
            .kind = Kind::Label,
            .panel = "Frame2",
            .box = { 600, 1080, 1335, 255 },
            .font = kGothic9,
            .text = "-5    0    +5" },
        Element { .name = "Label5(2)",
            .kind = Kind::Label,
            .panel = "Frame2",
            .box = { 3720, 1200, 255, 255 },
            .font = kGothic12Bold,
            .align = Align::Centre,
            .text = ORVALIN_UI_TEXT("layout", "Ａ") },
        Element { .name = "Label5(1)",
            .kind = Kind::Label,
            .panel = "Frame2",
            .box = { 1920, 1200, 255, 255 },
            .font = kGothic12Bold,
            .align = Align::Centre,
            .text = ORVALIN_UI_TEXT("layout", "Ｃ") },
        Element { .name = "Label5(0)",
            .kind = Kind::Label,
            .panel = "Frame2",
            .box = { 360, 1200, 255, 255 },
            .font = kGothic12Bold,
            .align = Align::Centre,
            .text = ORVALIN_UI_TEXT("layout", "Ｓ") },
        field("Text3", nullptr, { 4080, 1440, 735, 255 }, kCyan,
            ORVALIN_UI_TEXT("layout", "Ａ180゜"), ORVALIN_UI_TEXT("layout", "乱視軸"), 5),
        Element { .name = "HScroll2",
            .kind = Kind::ScrollBar,
            .box = { 2760, 1800, 1095, 255 },
            .range = slider(dial::kCylinderRange),
            .accessibleName = ORVALIN_UI_TEXT("layout", "眼の円柱度数"),
            .tabIndex = 3 },
        field("Text2", nullptr, { 2880, 1440, 975, 255 }, kCyan, "Text2",
            ORVALIN_UI_TEXT("layout", "円柱度数"), 4),
        field("Text1", nullptr, { 1560, 1440, 1095, 255 }, kCyan, "Text1",
            ORVALIN_UI_TEXT("layout", "球面度数"), 2),
        Element { .name = "HScroll1",
            .kind = Kind::ScrollBar,
            .box = { 1200, 1800, 1335, 255 },
            .range = slider(dial::kSphereRange),
            .accessibleName = ORVALIN_UI_TEXT("layout", "眼の球面度数"),
            .tabIndex = 1 },
        Element { .name = "Frame1",
            .kind = Kind::Panel,
            .box = { 4080, 1680, 1455, 375 },
            .back = kCyan,
            .accessibleName = ORVALIN_UI_TEXT("layout", "眼の乱視軸") },
        axisBar("HScroll5", "Frame1", { 0, 120, 1335, 255 },
            ORVALIN_UI_TEXT("layout", "眼の乱視軸"), 6),
        Element { .name = "Option2",
            .kind = Kind::OptionButton,
            .panel = "Frame1",
            .box = { 600, 120, 735, 255 },
            .back = kCyan,
            .selected = true,
            .text = ORVALIN_UI_TEXT("layout", "180゜"),
            .tooltip = ORVALIN_UI_TEXT("layout", "直乱視"),
            .tabIndex = 8 },
        Element { .name = "Option1",
            .kind = Kind::OptionButton,
            .panel = "Frame1",
            .box = { 0, 120, 615, 255 },
            .back = kCyan,
            .text = ORVALIN_UI_TEXT("layout", "90゜"),
            .tooltip = ORVALIN_UI_TEXT("layout", "倒乱視"),
            .tabIndex = 7 },
        Element { .name = "Command1",
            .kind = Kind::PushButton,
            .box = { 9480, 6360, 1335, 855 },
            .text = "END",
            .tooltip = ORVALIN_UI_TEXT("layout", "プログラムを終了します"),
            .tabIndex = 20 },
        Element { .name = "Command2",
            .kind = Kind::PushButton,
            .box = { 1440, 6240, 1935, 495 },
            .shown = false,
            .text = ORVALIN_UI_TEXT("layout", "矯正レンズの装用"),
            .tooltip = ORVALIN_UI_TEXT("layout", "矯正レンズを装用したときのシミュレーション"),
            .tabIndex = 9 },
        Element { .name = "Label19",
            .kind = Kind::Label,
            .box = { 8160, 7320, 2655, 255 },
            .fore = kBlue,
            .font = { Face::PGothic, 9.75, true, true },
            .align = Align::Centre,
            .text = "Tessarine" },
        Element { .name = "Shape5",
            .kind = Kind::Oval,
            .box = { 1680, 3000, 615, 2175 },
            .fore = kWindowText,
            .penWidth = 1,
            .shown = false },
        Element { .name = "Label6",
            .kind = Kind::Label,
            .box = { 720, 7200, 5535, 255 },
            .back = rgb(0xFFFF00),
            .font = kPGothic12Bold,
            .align = Align::Centre,
            .opaque = true,
            .shown = false,
            .text = "Label6",
            .tooltip = ORVALIN_UI_TEXT("layout", "矯正レンズ装用後の残りの度数") },
        Element { .name = "Label4",
            .kind = Kind::Label,
            .box = { 480, 240, 5895, 375 },
            .back = rgb(0x80FF80),
            .fore = rgb(0x000000),
            .font = { Face::PGothic, 18, true, true },
            .align = Align::Centre,
            .opaque = true,
            .text = "Orvalin" },
        // The any-axis mode's side view. The blue pencil's label above it, the magenta one's below
        // the pencils.
        meridianLabel("Label7", { 240, 2760, 1335, 255 }, kBlue, Align::Left,
            ORVALIN_UI_TEXT("layout", "主経線の角度と屈折力")),
        meridianLabel("Label8", { 240, 5130, 1335, 255 }, kMagenta, Align::Left,
            ORVALIN_UI_TEXT("layout", "主経線の角度と屈折力")),
        // Under each pencil's focus its focal line seen face on, as the examiner sees it: laid out
        // as at axis 180, where the blue pencil's focal line lies horizontal and the magenta
        // one's vertical, and turned with the residual's meridians.
        line("Line35", { 8385, 4680, 8655, 4680 }, kRed, 2, Stroke::Solid, false),
        focusDisc("Shape6", { 8355, 4515, 330, 330 }, kBlue),
        line("Line36", { 8520, 4965, 8520, 5235 }, kRed, 2, Stroke::Solid, false),
        focusDisc("Shape7", { 8355, 4935, 330, 330 }, kMagenta),
        // The power cross (光学十字) of the residual, right of the inset: the blue meridian's arm
        // and its label above, the magenta one's below, laid out as at axis 180.
        meridianLabel("Label9", { 9480, 480, 1500, 255 }, kBlue, Align::Centre,
            ORVALIN_UI_TEXT("layout", "光学十字：主経線の角度と屈折力")),
        line("Line37", { 10230, 840, 10230, 1680 }, kBlue, 2, Stroke::Solid, false),
        line("Line38", { 9810, 1260, 10650, 1260 }, kMagenta, 2, Stroke::Solid, false),
        meridianLabel("Label10", { 9480, 1800, 1500, 255 }, kMagenta, Align::Centre,
            ORVALIN_UI_TEXT("layout", "光学十字：主経線の角度と屈折力")),
        line("Line26", { 8760, 4560, 9240, 5040 }, kRed, 3, Stroke::Solid, false),
        line("Line27", { 9600, 4560, 9600, 5040 }, kRed, 3, Stroke::Solid, false),
        line("Line13", { 720, 3120, 720, 5040 }, kBlue, 3),
        line("Line14", { 240, 3600, 1200, 4560 }, kMagenta, 3),
        line("Line15", { 3720, 3120, 3720, 5040 }, kBlue, 2, Stroke::Dot),
        line("Line16", { 3240, 3600, 4200, 4560 }, kMagenta, 2, Stroke::Dot),
        Element { .name = "Shape4",
            .kind = Kind::Oval,
            .box = { 8280, 840, 495, 735 },
            .fore = kWindowText,
            .penWidth = 2,
            .shown = false },
        line("Line32", { 8280, 1200, 8760, 1200 }, kMagenta, 2, Stroke::Solid, false),
        line("Line34", { 8520, 1800, 8520, 3360 }, kWindowText, 1, Stroke::Dot),
        line("Line33", { 8520, 840, 8520, 1560 }, kBlue, 2, Stroke::Solid, false),
        line("Line31", { 10080, 5280, 10680, 5400 }, kRed, 1, Stroke::Solid, false),
        line("Line30", { 10080, 5160, 10680, 5040 }, kRed, 1, Stroke::Solid, false),
        line("Line29", { 10080, 4680, 10680, 4800 }, kBlue, 1, Stroke::Solid, false),
        line("Line28", { 10080, 4560, 10680, 4440 }, kBlue, 1, Stroke::Solid, false),
        line("Line22", { 4200, 4560, 8520, 4080 }, kMagenta, 2),
        line("Line21", { 3720, 5040, 8520, 4080 }, kBlue, 2),
        line("Line20", { 3720, 3120, 8520, 4080 }, kBlue, 2),
        line("Line25", { 8520, 3840, 8520, 4200 }, kWindowText, 1),
        Element { .name = "Label2(2)",
            .kind = Kind::Label,
            .box = { 4320, 2160, 375, 255 },
            .back = kCyan,
            .font = kGothic12Bold,
            .align = Align::Centre,
            .opaque = true,
            .text = ORVALIN_UI_TEXT("layout", "Ａ") },
        Element { .name = "Label3(1)",
            .kind = Kind::Label,
            .box = { 2880, 2040, 1335, 255 },
            .back = kCyan,
            .font = kGothic9,
            .opaque = true,
            .text = "-5     0" },
        Element { .name = "Label2(1)",
            .kind = Kind::Label,
            .box = { 2640, 2160, 375, 255 },
            .back = kCyan,
            .font = kGothic12Bold,
            .align = Align::Centre,
            .opaque = true,
            .text = ORVALIN_UI_TEXT("layout", "Ｃ") },
        Element { .name = "Label3(0)",
            .kind = Kind::Label,
            .box = { 1320, 2040, 1335, 255 },
            .back = kCyan,
            .font = kGothic9,
            .opaque = true,
            .text = "-5    0    +5" },
        Element { .name = "Label2(0)",
            .kind = Kind::Label,
            .box = { 1080, 2160, 375, 255 },
            .back = kCyan,
            .font = kGothic12Bold,
            .align = Align::Centre,
            .opaque = true,
            .text = ORVALIN_UI_TEXT("layout", "Ｓ") },
        Element { .name = "Label1",
            .kind = Kind::Label,
            .box = { 960, 1080, 1335, 255 },
            .back = kCyan,
            .font = kPGothic12Bold,
            .align = Align::Centre,
            .opaque = true,
            .text = ORVALIN_UI_TEXT("layout", "屈折異常度"),
            .tooltip = ORVALIN_UI_TEXT("layout", "ｽｸﾛｰﾙﾊﾞｰを用いて屈折異常度を入力") },
        Element { .name = "Shape3",
            .kind = Kind::Rectangle,
            .box = { 720, 960, 4935, 1575 },
            .back = kCyan,
            .fore = kWindowText,
            .penWidth = 1 },
        scaleNumber("Label2(13)", 5, "5"),
        scaleTick("Line24", 5),
        scaleNumber("Label2(12)", -5, "-5"),
        scaleNumber("Label2(11)", -4, "-4"),
        scaleNumber("Label2(10)", -3, "-3"),
        scaleNumber("Label2(9)", -2, "-2"),
        scaleNumber("Label2(8)", -1, "-1"),
        scaleNumber("Label2(7)", 4, "4"),
        scaleNumber("Label2(6)", 3, "3"),
        scaleNumber("Label2(5)", 2, "2"),
        scaleNumber("Label2(4)", 1, "1"),
        scaleNumber("Label2(3)", 0, "0"),
        line("Line1", { 360, 4080, 11400, 4080 }, kWindowText, 2),
        line("Line19", { 1200, 4560, 4200, 4560 }, kMagenta, 2),
        line("Line23", { 3240, 3600, 8520, 4080 }, kMagenta, 1, Stroke::Dash),
        line("Line18", { 720, 3600, 3240, 3600 }, kMagenta, 1, Stroke::Dot),
        line("Line17", { 240, 3600, 720, 3600 }, kMagenta, 2),
        line("Line12", { 720, 5040, 3720, 5040 }, kBlue, 2),
        line("Line11", { 720, 3120, 3720, 3120 }, kBlue, 2),
        scaleTick("Line10", 4),
        scaleTick("Line9", 3),
        scaleTick("Line8", 2),
        scaleTick("Line7", 1),
        scaleTick("Line6", -5),
        scaleTick("Line5", -4),
        scaleTick("Line4", -3),
        scaleTick("Line3", -2),
        scaleTick("Line2", -1),
        Element { .name = "Shape1",
            .kind = Kind::Circle,
            .box = { 3360, 1440, 5175, 5295 },
            .back = kWindowBackground },
        Element { .name = "Shape2",
            .kind = Kind::Circle,
            .box = { 2880, 2760, 2655, 2655 },
            .back = kWindowBackground },
    };

} // namespace rows

// The client area of the window, twips: 747 x 525 logical pixels at 100 %. Every element of
// the client area itself is placed in it.
inline constexpr Box kClientArea { 0, 0, 11205, 7875 };

// All elements, front to back.
inline constexpr std::span<const Element> elements() { return rows::kElements; }
inline constexpr std::size_t kElementCount = rows::kElements.size();

// An element of the table, known by its row. One is made only from a name the table has, when
// the program is compiled: a misspelt name does not compile.
struct ElementId {
    std::size_t index;
    friend constexpr bool operator==(ElementId, ElementId) = default;
};

// An element known also to be of one kind, so that the window hands out its widget as such.
template <Kind K> struct IdOf : ElementId {
};

// The element of that name: none when the table has no such element. The one search of the
// table by name; for names that come only when the program runs (a test's table), too.
constexpr std::optional<ElementId> find(std::string_view name)
{
    for (std::size_t i = 0; i < kElementCount; ++i)
        if (std::string_view(rows::kElements[i].name) == name)
            return ElementId { i };
    return std::nullopt;
}

consteval ElementId id(std::string_view name)
{
    if (const std::optional<ElementId> element = find(name))
        return *element;
    throw std::invalid_argument("no element of this name in the layout table");
}

template <Kind K> consteval IdOf<K> idOf(std::string_view name)
{
    const ElementId element = id(name);
    if (rows::kElements[element.index].kind != K)
        throw std::invalid_argument("the element of this name is of another kind");
    return { element };
}

using ButtonId = IdOf<Kind::PushButton>;
using PanelId = IdOf<Kind::Panel>;
using FieldId = IdOf<Kind::TextField>;
using ScrollBarId = IdOf<Kind::ScrollBar>;
using OptionId = IdOf<Kind::OptionButton>;

consteval ButtonId button(std::string_view name) { return idOf<Kind::PushButton>(name); }
consteval PanelId panel(std::string_view name) { return idOf<Kind::Panel>(name); }
consteval FieldId field(std::string_view name) { return idOf<Kind::TextField>(name); }
consteval ScrollBarId scrollBar(std::string_view name) { return idOf<Kind::ScrollBar>(name); }
consteval OptionId option(std::string_view name) { return idOf<Kind::OptionButton>(name); }

// The row of an element, and the element of a row.
constexpr const Element& row(ElementId element) { return rows::kElements[element.index]; }
constexpr ElementId idAt(std::size_t index) { return { index }; }

// The panel that holds an element, if any.
constexpr const Element* panelOf(const Element& element)
{
    if (!element.panel)
        return nullptr;
    const std::optional<ElementId> panel = find(element.panel);
    return panel ? &rows::kElements[panel->index] : nullptr;
}

namespace rows {

    // Every name once, and every panel named by a row is a panel of the table.
    consteval bool wellFormed()
    {
        for (std::size_t i = 0; i < kElements.size(); ++i) {
            for (std::size_t j = i + 1; j < kElements.size(); ++j)
                if (std::string_view(kElements[i].name) == kElements[j].name)
                    return false;
            if (kElements[i].panel) {
                const Element* holder = panelOf(kElements[i]);
                if (!holder || holder->kind != Kind::Panel)
                    return false;
            }
        }
        return true;
    }
    static_assert(wellFormed(), "a name stands twice in the layout table, or a panel is missing");

    // The smallest box that holds both boxes.
    constexpr Box unionOf(const Box& a, const Box& b)
    {
        const int left = a.left < b.left ? a.left : b.left;
        const int top = a.top < b.top ? a.top : b.top;
        const int right = a.left + a.width > b.left + b.width ? a.left + a.width : b.left + b.width;
        const int bottom
            = a.top + a.height > b.top + b.height ? a.top + a.height : b.top + b.height;
        return { left, top, right - left, bottom - top };
    }

    // Each axis scroll bar stands exactly where its pair of axis options stands, in their panel.
    consteval bool standsForItsOptions(
        std::string_view bar, std::string_view ninety, std::string_view oneEighty)
    {
        const Element& b = kElements[find(bar)->index];
        const Element& n = kElements[find(ninety)->index];
        const Element& o = kElements[find(oneEighty)->index];
        const Box pair = unionOf(n.box, o.box);
        return std::string_view(b.panel) == n.panel && std::string_view(b.panel) == o.panel
            && b.box.left == pair.left && b.box.top == pair.top && b.box.width == pair.width
            && b.box.height == pair.height;
    }
    static_assert(standsForItsOptions("HScroll5", "Option1", "Option2")
            && standsForItsOptions("HScroll6", "Option3", "Option4"),
        "an axis scroll bar does not stand where its pair of axis options stands");

} // namespace rows

} // namespace layout
