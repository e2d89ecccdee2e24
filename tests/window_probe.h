#pragma once

#include "refraction.h"

#include <QString>

class MainWindow;

// Reads the window back as a user sees it and says what disagrees; empty when all agree.
namespace probe {

// The diagram's elements against the focal geometry of r, property by property, in the single
// precision the window stores.
QString diagramMismatch(const MainWindow& window, const optics::Refraction& r);

// Every coordinate of every drawn element is a finite number.
QString nonFiniteCoordinate(const MainWindow& window);

// Each shown read-out says what its slider or option says, but for those the user has typed
// into since the program last wrote them.
QString readoutMismatch(const MainWindow& window);

} // namespace probe
