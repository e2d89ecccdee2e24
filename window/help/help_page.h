#pragma once

#include <QList>
#include <QString>

class QMenu;

// The help's page in the language shown: how to open the menu, its commands with their
// shortcuts as the menu itself holds them, then what the drawing's colours and figures mean and
// what the patient's view shows.
namespace helpPage {

// One entry of the menu.
struct Command {
    int depth = 0; // 0 for the menu's own entries, 1 for a submenu's, and so on
    QString text; // as the menu shows it, without the ampersands of its mnemonic
    QString shortcuts; // every shortcut of the entry in the platform's words, ", " between
    bool isSubmenu = false;
};

// The menu's entries in its order, each submenu's after its title, one level deeper; separators
// and hidden entries are left out.
QList<Command> commandsOf(const QMenu& menu);

// The whole page, as rich text.
QString html(const QMenu& menu);

} // namespace helpPage
