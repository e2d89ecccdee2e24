#pragma once

#include "notation.h"

#include <QString>

// The language of the window's texts. Japanese is the texts' own language: with it chosen the
// window shows them as they stand, byte for byte, and Qt's own dialogs speak Japanese too (Qt's
// Japanese translations). English comes from the program's translations (translations/*.ts,
// compiled into the program). Each language's translations are named in its row of
// languages.h. Switching sends every widget a LanguageChange event.
namespace translation {

// Makes language the one shown, for the whole program.
void setLanguage(optics::Language language);
optics::Language language();

// A text of the layout table in the language shown ("layout" context).
QString ofTable(const char* text);

} // namespace translation
