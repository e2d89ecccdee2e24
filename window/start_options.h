#pragma once

#include "command_line.h"

class MainWindow;

// Puts a newly built window into the state the command line asks for, through its controls, so
// that each control's own handler runs as when the user sets it: the eye's sliders and axis,
// then, for a lens, the lens panel opened with its button and the lens's sliders and axis.
void applyStartOptions(MainWindow& window, const StartOptions& options);
