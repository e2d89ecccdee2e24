#include "classic_cases.h"

#include "control_positions.h"
#include "main_window.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using enum CaseKind;
using optics::Refraction;

// Every text of the cases stands in this table and in the words below it, which frame the
// read-outs in a description.
constexpr std::array kCases {
    ClassicCase { "正視", Emmetropia, { 0.00, 0.00, 180 }, {} },
    ClassicCase { "単性近視", SimpleMyopia, { -2.00, 0.00, 180 }, {} },
    ClassicCase { "単性遠視", SimpleHyperopia, { +2.00, 0.00, 180 }, {} },
    ClassicCase { "単性近視性乱視", SimpleMyopicAstigmatism, { 0.00, -1.50, 180 }, {} },
    ClassicCase { "単性遠視性乱視", SimpleHyperopicAstigmatism, { +1.50, -1.50, 90 }, {} },
    ClassicCase { "複性近視性乱視", CompoundMyopicAstigmatism, { -2.00, -1.00, 180 }, {} },
    ClassicCase { "複性遠視性乱視", CompoundHyperopicAstigmatism, { +3.00, -1.00, 180 }, {} },
    ClassicCase { "混合乱視", MixedAstigmatism, { +1.00, -2.00, 180 }, {} },
    ClassicCase { "直乱視", WithTheRule, { -0.50, -2.00, 180 }, {} },
    ClassicCase { "倒乱視", AgainstTheRule, { -0.50, -2.00, 90 }, {} },
    ClassicCase {
        "近視の完全矯正", FullCorrection, { -3.00, 0.00, 180 }, Refraction { -3.00, 0.00, 180 } },
    ClassicCase {
        "乱視の完全矯正", FullCorrection, { -1.00, -1.50, 90 }, Refraction { -1.00, -1.50, 90 } },
    ClassicCase {
        "近視の低矯正", UnderCorrection, { -3.00, 0.00, 180 }, Refraction { -2.00, 0.00, 180 } },
    ClassicCase {
        "遠視の低矯正", UnderCorrection, { +3.00, 0.00, 180 }, Refraction { +2.00, 0.00, 180 } },
    ClassicCase {
        "近視の過矯正", OverCorrection, { -2.00, 0.00, 180 }, Refraction { -3.00, 0.00, 180 } },
    ClassicCase { "乱視軸を誤った矯正", CrossedAxisLens, { -2.00, -1.00, 180 },
        Refraction { -2.00, -1.00, 90 } },
};

struct DescriptionWords {
    const char* eye;
    const char* lens;
    const char* separator;
};

constexpr DescriptionWords kWords { "眼：", "レンズ：", " ／ " };

constexpr bool onGrid(const std::optional<Refraction>& r)
{
    return !r || std::holds_alternative<dial::ControlPositions>(dial::positionsOf(*r));
}

constexpr bool namesDiffer()
{
    for (std::size_t i = 0; i < kCases.size(); ++i)
        for (std::size_t j = i + 1; j < kCases.size(); ++j)
            if (std::string_view(kCases[i].name) == kCases[j].name)
                return false;
    return true;
}

static_assert(std::ranges::all_of(
                  kCases, [](const ClassicCase& c) { return onGrid(c.eye) && onGrid(c.lens); }),
    "a case of the table is off the controls' grid");
static_assert(namesDiffer(), "two cases of the table have the same name");

// The read-outs of one panel as the window shows them: the cylinder and axis only with a
// cylinder.
std::string readouts(const Refraction& r)
{
    std::string text = optics::sphereText(r.sphere);
    if (r.cylinder != 0)
        text += ' ' + optics::cylinderText(r.cylinder) + ' ' + optics::axisText(r.axis);
    return text;
}

// The controls of one panel that set a refraction.
struct RefractionControls {
    layout::ScrollBarId sphere;
    layout::ScrollBarId cylinder;
    layout::OptionId ninety;
    layout::OptionId oneEighty;
};

constexpr RefractionControls kEyeControls { layout::scrollBar("HScroll1"),
    layout::scrollBar("HScroll2"), layout::option("Option1"), layout::option("Option2") };
constexpr RefractionControls kLensControls { layout::scrollBar("HScroll3"),
    layout::scrollBar("HScroll4"), layout::option("Option3"), layout::option("Option4") };

// Sets a slider so that its Change handler runs with the value in place, also where the slider
// stands there already: it then goes one step aside first, as a hand that dials it would. So
// the read-out and the drawing are the handler's, never a read-out the user typed over or a
// drawing not yet computed.
void dialSlider(MainWindow& window, layout::ScrollBarId bar, int value)
{
    if (window.widget(bar)->value() == value)
        window.setValue(bar, value < window.widget(bar)->maximum() ? value + 1 : value - 1);
    window.setValue(bar, value);
}

// Chooses an axis so that its Click handler runs, by way of the other axis where it is chosen
// already.
void chooseAxis(MainWindow& window, const RefractionControls& controls, int axis)
{
    const bool ninety = axis == 90;
    const layout::OptionId target = ninety ? controls.ninety : controls.oneEighty;
    if (window.widget(target)->isChecked())
        window.setValue(ninety ? controls.oneEighty : controls.ninety, true);
    window.setValue(target, true);
}

// The axis before the cylinder: a cylinder of zero then hides the axis read-out again, as the
// window does whenever a cylinder is dialled to zero.
void dialRefraction(
    MainWindow& window, const RefractionControls& controls, const dial::ControlPositions& at)
{
    chooseAxis(window, controls, at.axis);
    dialSlider(window, controls.sphere, at.sphere);
    dialSlider(window, controls.cylinder, at.cylinder);
}

} // namespace

std::span<const ClassicCase> classicCases() { return kCases; }

std::string caseDescription(const ClassicCase& c)
{
    std::string text = kWords.eye + readouts(c.eye);
    if (c.lens)
        text += kWords.separator + (kWords.lens + readouts(*c.lens));
    return text;
}

bool applyCase(MainWindow& window, const ClassicCase& c)
{
    const auto eye = dial::positionsOf(c.eye);
    const auto lens = c.lens ? dial::positionsOf(*c.lens) : dial::ControlPositions {};
    if (!std::holds_alternative<dial::ControlPositions>(eye)
        || !std::holds_alternative<dial::ControlPositions>(lens))
        return false;

    if (!window.control(layout::panel("Frame2"))->isHidden())
        window.widget(layout::button("Command3"))->click();
    // The eye's first change shows Command2, which opens the lens panel.
    dialRefraction(window, kEyeControls, std::get<dial::ControlPositions>(eye));
    window.widget(layout::button("Command2"))->click();
    // Without a lens the panel is still dialled, to no lens, and the lens taken off, so that
    // the panel's read-outs are the program's own when it is next opened, not what the user
    // left in them.
    dialRefraction(window, kLensControls, std::get<dial::ControlPositions>(lens));
    if (!c.lens)
        window.widget(layout::button("Command3"))->click();
    return true;
}
