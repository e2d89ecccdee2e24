#pragma once

#include <QStringList>

class MainWindow;

namespace probe {

// Everything of the window that a user can see now or bring to the screen without the program
// writing it first, one line per element in the layout table's order, then the simulator's
// state: each control's own shown flag, slider value, option choice, and read-out text with
// whether it was typed over; each drawn element's showing and, while shown, its place (twips)
// and text. Where a hidden drawn element stands is left out: the diagram moves only what it
// shows, so a hidden one keeps whatever place it last had. Two windows alike in every line
// look and behave alike.
QStringList snapshot(const MainWindow& window);

} // namespace probe
