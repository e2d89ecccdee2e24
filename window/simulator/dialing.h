#pragma once

#include "refraction.h"
#include "slider_grid.h"

#include <optional>

class MainWindow;

// Setting an eye and a lens through the window's controls as a user dials them, so that the
// handlers run and the window ends as it would by hand: a lens before the eye is taken off
// (レンズなし), the eye's sphere, cylinder and axis are set with setValue, and with a lens the
// lens panel is opened with its button and the lens set likewise. A control already where the
// refraction puts it runs nothing, as for the hand. What a classic case, the command line and
// a lecture's case apply.
//
// An axis may be any whole degree from 1 to 180: one that the options do not offer (other than
// 90 and 180) turns the any-axis mode on first, as the user would. In that mode every axis, 90
// and 180 too, is dialled on the axis scroll bar. Neither function ever turns the mode off.

// Dioptres and degrees; false, with nothing changed, when a value is off the controls' grid.
bool applyRefractions(MainWindow& window, const optics::Refraction& eye,
    const std::optional<optics::Refraction>& lens);

// The same for an eye and a lens already on the controls' grid, as the command line's --eye
// and --lens read them.
void dialPositions(MainWindow& window, const dial::ControlPositions& eye,
    const std::optional<dial::ControlPositions>& lens);

// The eye and the lens as the window's controls stand now, in dioptres and degrees: the lens
// while its panel is open, changed or not, and each axis on the control that shows it (the axis
// bar in the any-axis mode). What a lecture's new case records, and what dialing them again, in
// the same mode, sets the controls to.
struct DialledRefractions {
    optics::Refraction eye;
    std::optional<optics::Refraction> lens;

    friend bool operator==(const DialledRefractions&, const DialledRefractions&) = default;
};
DialledRefractions dialledRefractions(const MainWindow& window);
