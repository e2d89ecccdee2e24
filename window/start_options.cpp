#include "start_options.h"

#include "main_window.h"

#include <QPushButton>

namespace {

// The controls that set one refraction: sphere and cylinder sliders, and the axis options.
struct RefractionControls {
    layout::ScrollBarId sphere;
    layout::ScrollBarId cylinder;
    layout::OptionId axis90;
    layout::OptionId axis180;
};

constexpr RefractionControls kEye { layout::scrollBar("HScroll1"), layout::scrollBar("HScroll2"),
    layout::option("Option1"), layout::option("Option2") };
constexpr RefractionControls kLens { layout::scrollBar("HScroll3"), layout::scrollBar("HScroll4"),
    layout::option("Option3"), layout::option("Option4") };

// Sphere, cylinder, axis: the order of the read-outs. A control already where the setting puts
// it runs nothing, as it would for the user.
void set(MainWindow& window, const RefractionControls& controls, const Setting& setting)
{
    window.setValue(controls.sphere, setting.sphereSlider);
    window.setValue(controls.cylinder, setting.cylinderSlider);
    window.setValue(setting.axis == 90 ? controls.axis90 : controls.axis180, true);
}

} // namespace

void applyStartOptions(MainWindow& window, const StartOptions& options)
{
    if (options.eye)
        set(window, kEye, *options.eye);
    if (options.lens) {
        // The lens panel's button opens it even while the button is hidden, as it is until an
        // eye slider has moved: a lens before an eye of no error is a lesson too.
        window.widget(layout::button("Command2"))->click();
        set(window, kLens, *options.lens);
    }
    // The zoom, full screen and the figure's export are applied here once the window can do
    // them; until then main.cpp does not offer their options (Feature::Zoom, FullScreen,
    // Export), so they stand at their defaults.
}
