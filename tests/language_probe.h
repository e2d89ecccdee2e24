#pragma once

#include "layout_table.h"
#include "notation.h"

#include <QStringList>

class MainWindow;

// The window's words read back as a user and a screen reader meet them.
namespace languageProbe {

// One line "Name.what: text" for each text of one element: a control's caption, tooltip, and
// the name and description its accessible interface gives; a drawn label's text, and the name
// and description of the drawing's accessible view of it. Lines and shapes say nothing.
QStringList textsOf(const MainWindow& window, layout::ElementId element);

// Every text of the window: each element's, the title, then each entry of the context menu
// and of its cases with their tooltips.
QStringList everyText(const MainWindow& window);

// The first text that is not in language, empty when all are. In Japanese a text the table
// holds reads exactly as the table has it; in English no text holds a Japanese letter but the
// language entry of the menu, which names both. What the user typed into a read-out is theirs
// and left out.
QString textNotIn(const MainWindow& window, optics::Language language);

// Whether text holds kana, kanji, a fullwidth form or the semi-voiced mark used as a degree.
bool hasJapanese(const QString& text);

} // namespace languageProbe
