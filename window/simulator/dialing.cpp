#include "dialing.h"

#include "layout_table.h"
#include "main_window.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <variant>

namespace {

// The controls of one panel that set a refraction.
struct RefractionControls {
    layout::ScrollBarId sphere;
    layout::ScrollBarId cylinder;
    layout::OptionId ninety;
    layout::OptionId oneEighty;
    layout::ScrollBarId axis; // the any-axis mode's
};

constexpr RefractionControls kEyeControls { layout::scrollBar("HScroll1"),
    layout::scrollBar("HScroll2"), layout::option("Option1"), layout::option("Option2"),
    layout::scrollBar("HScroll5") };
constexpr RefractionControls kLensControls { layout::scrollBar("HScroll3"),
    layout::scrollBar("HScroll4"), layout::option("Option3"), layout::option("Option4"),
    layout::scrollBar("HScroll6") };

// Sphere, cylinder, axis: the order of the read-outs, and the order a hand takes the controls
// in. The axis on the control that shows it: the scroll bar in the any-axis mode.
void dialRefraction(
    MainWindow& window, const RefractionControls& controls, const dial::ControlPositions& at)
{
    window.setValue(controls.sphere, at.sphere);
    window.setValue(controls.cylinder, at.cylinder);
    if (window.isAnyAxisMode())
        window.setValue(controls.axis, at.axis);
    else
        window.setValue(at.axis == 90 ? controls.ninety : controls.oneEighty, true);
}

// The refraction one panel's controls show, its axis on the control that shows it.
optics::Refraction shownBy(const MainWindow& window, const RefractionControls& controls)
{
    const int axis = window.isAnyAxisMode()           ? window.widget(controls.axis)->value()
        : window.widget(controls.ninety)->isChecked() ? 90
                                                      : 180;
    return dial::ControlPositions { window.widget(controls.sphere)->value(),
        window.widget(controls.cylinder)->value(), axis }
        .refraction();
}

} // namespace

bool applyRefractions(MainWindow& window, const optics::Refraction& eyeRefraction,
    const std::optional<optics::Refraction>& lensRefraction)
{
    const auto eye = dial::positionsOf(eyeRefraction, dial::Axes::AnyAxis);
    const auto lens = lensRefraction ? dial::positionsOf(*lensRefraction, dial::Axes::AnyAxis)
                                     : dial::ControlPositions {};
    if (!std::holds_alternative<dial::ControlPositions>(eye)
        || !std::holds_alternative<dial::ControlPositions>(lens))
        return false;
    std::optional<dial::ControlPositions> lensPositions;
    if (lensRefraction)
        lensPositions = std::get<dial::ControlPositions>(lens);
    dialPositions(window, std::get<dial::ControlPositions>(eye), lensPositions);
    return true;
}

void dialPositions(MainWindow& window, const dial::ControlPositions& eye,
    const std::optional<dial::ControlPositions>& lens)
{
    // An axis the options do not offer needs the any-axis mode, which the user turns on first.
    if (!dial::isOfferedAxis(eye.axis) || (lens && !dial::isOfferedAxis(lens->axis)))
        window.setAnyAxisMode(true);
    // A lens before the eye comes off first, with its own button.
    if (!window.control(layout::panel("Frame2"))->isHidden())
        window.widget(layout::button("Command3"))->click();
    dialRefraction(window, kEyeControls, eye);
    if (lens) {
        // The eye's first change shows the lens button; a lens before an eye of no error is
        // a lesson too, and the button opens the panel even before it is shown.
        window.widget(layout::button("Command2"))->click();
        dialRefraction(window, kLensControls, *lens);
    }
}

DialledRefractions dialledRefractions(const MainWindow& window)
{
    DialledRefractions shown { shownBy(window, kEyeControls), std::nullopt };
    if (!window.control(layout::panel("Frame2"))->isHidden())
        shown.lens = shownBy(window, kLensControls);
    return shown;
}
