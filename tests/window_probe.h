#pragma once

#include "layout_table.h"
#include "refraction.h"

#include <QString>
#include <QStringList>

#include <memory>

class Commands;
class DrawnElement;
class MainWindow;
class QWidget;

// Reads the window back as a user sees it and says what disagrees; empty when all agree.
namespace probe {

// The element of the layout table called name, for names a test holds as data; a name the
// table lacks stops the test run with a message.
layout::ElementId elementNamed(const QString& name);

// The control, or the drawn element, called name in the layout table; a name the table lacks
// stops the test run with a message.
QWidget* controlNamed(const MainWindow& window, const QString& name);
DrawnElement* drawnNamed(const MainWindow& window, const QString& name);

// The commands built for the window, as main() builds them (Commands); a window built without
// them stops the test run with a message.
Commands& commandsOf(const MainWindow& window);

// A window with its commands, as main() builds it, shown and active; a window never activated
// stops the test run with a message.
std::unique_ptr<MainWindow> shownWindowWithCommands();

// The names of all elements of one kind, front to back as the table lists them.
QStringList namesOfKind(layout::Kind kind);

// The diagram's elements against the focal geometry of r, property by property, in the single
// precision the window stores.
QString diagramMismatch(const MainWindow& window, const optics::Refraction& r);

// The diagram's elements against what the window must draw for its drawn refraction: its focal
// geometry, or in the any-axis mode that of its side view (the pencils of its principal
// meridians, drawn as at 90 or 180).
QString diagramMismatch(const MainWindow& window);

// Every coordinate of every drawn element is a finite number.
QString nonFiniteCoordinate(const MainWindow& window);

// Each shown read-out says what its slider or option says, in language, but for those the user
// has typed into since the program last wrote them.
QString readoutMismatch(
    const MainWindow& window, optics::Language language = optics::Language::Japanese);

} // namespace probe
