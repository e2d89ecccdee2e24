#pragma once

class QWidget;

// The menus, dialogs and messages that stand over a main window speak in its font, which grows
// with its zoom (fonts::windowDefault of the window's scale): the context menu and its
// submenus, the program's dialogs, Qt's own file dialogs and question boxes, the messages about
// printing, figures and lecture files, and whatever opens over one of them. A class then reads
// what the teacher picks at the size it reads the window. At 100 % that font is the one they
// have always had, the application's. Tooltips keep theirs, and so do the companion windows,
// which take the main window's font by themselves (Qt::WA_WindowPropagation).
namespace windowFonts {

// Watches the application for such windows as they are first shown and for each change of a
// main window's font; once, before the first main window is built.
void watchApplication();

// Whether window, a window of its own, takes the font of the main window it stands over.
bool followsMainWindow(const QWidget& window);

} // namespace windowFonts
