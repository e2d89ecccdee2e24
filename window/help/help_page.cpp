/*
 * Builds the help page as rich text from the menu as it stands. commandsOf walks the menu depth
 * first into a flat list, commandsTable turns that list into an HTML table, and fixed sections on
 * opening the menu, reading the drawing and the patient's view follow it. Every fixed string goes
 * through QCoreApplication::translate under the "HelpPage" context, so calling html again after a
 * language change gives the page in the new language. Menu texts and shortcuts are HTML-escaped
 * before they enter the markup.
 */
#include "help_page.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace helpPage {

namespace {

    // An entry's text as the menu shows it: "&&" is an ampersand, a single one marks the
    // mnemonic and is not shown.
    QString shownText(const QString& text)
    {
        QString shown;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // An ampersand followed by anything is dropped and the next character kept: "&&" gives
            // "&" and "&File" gives "File". A lone "&" at the very end is dropped.
            if (text[i] == u'&' && i + 1 < text.size())
                ++i;
            else if (text[i] == u'&')
                continue;
            shown += text[i];
        }
        return shown;
    }

    QString shortcutsOf(const QAction& action)
    {
        QStringList keys;
        for (const QKeySequence& key : action.shortcuts())
            keys << key.toString(QKeySequence::NativeText);
        return keys.join(QStringLiteral(", "));
    }

    void collect(const QMenu& menu, int depth, QList<Command>& commands)
    {
        for (const QAction* action : menu.actions()) {
            // A hidden submenu entry drops its whole subtree too, since recursion happens only for
            // entries that are appended.
            if (action->isSeparator() || !action->isVisible())
                continue;
            commands.append({ depth, shownText(action->text()), shortcutsOf(*action),
                action->menu() != nullptr });
            if (const QMenu* submenu = action->menu())
                collect(*submenu, depth + 1, commands);
        }
    }

    QString commandsTable(const QMenu& menu)
    {
        QString rows;
        for (const Command& command : commandsOf(menu)) {
            // Each level of a submenu indented by four spaces; its title in bold.
            const QString indent = QStringLiteral("&nbsp;").repeated(4 * command.depth);
            const QString text = command.text.toHtmlEscaped();
            // The three-argument arg substitutes all markers in one pass, so a "%1" inside a menu
            // text is left as it is.
            rows += QStringLiteral("<tr><td>%1%2</td><td>%3</td></tr>\n")
                        .arg(indent,
                            command.isSubmenu ? QStringLiteral("<b>%1 ▸</b>").arg(text) : text,
                            command.shortcuts.toHtmlEscaped());
        }
        return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">\n<tr><th "
                              "align=\"left\">%1</th><th align=\"left\">%2</th></tr>\n%3</table>\n")
            .arg(QCoreApplication::translate("HelpPage", "コマンド"),
                QCoreApplication::translate("HelpPage", "ショートカット"), rows);
    }

    QString section(const QString& heading, const QStringList& points)
    {
        QString items;
        for (const QString& point : points)
            items += QStringLiteral("<li>%1</li>\n").arg(point.toHtmlEscaped());
        // Points are escaped here, so the section texts must be plain text, never markup.
        return QStringLiteral("<h3>%1</h3>\n<ul>\n%2</ul>\n").arg(heading.toHtmlEscaped(), items);
    }

    QString openingTheMenu()
    {
        return section(QCoreApplication::translate("HelpPage", "メニューの開き方"),
            { QCoreApplication::translate("HelpPage",
                  "図の上でマウスの右ボタンを押すか、どこででもメニューキーか Shift+F10 "
                  "を押すと、メニューが開きます。"),
                QCoreApplication::translate("HelpPage",
                    "ショートカットは、ウィンドウのどこにフォーカスがあっても使えます。"),
                QCoreApplication::translate("HelpPage",
                    "Tab と Shift+Tab で操作部品を移り、矢印キー、Page Up、Page Down、"
                    "Home、End でスクロールバーを動かします。") });
    }

    QString readingTheDrawing()
    {
        return section(QCoreApplication::translate("HelpPage", "図の見方"),
            { QCoreApplication::translate(
                  "HelpPage", "青い光束：垂直経線を通る光線です。縦に描いています。"),
                QCoreApplication::translate("HelpPage",
                    "赤紫の光束：水平経線を通る光線です。奥へ遠ざかる斜めの線で描いています。"),
                QCoreApplication::translate(
                    "HelpPage", "赤い焦線：二つの焦点の間、スツルムの間隔を示します。"),
                QCoreApplication::translate("HelpPage", "網膜の上の小窓：網膜の上のぼけの形です。"),
                QCoreApplication::translate("HelpPage",
                    "任意軸モード（斜乱視）では、青は垂直に近い主経線、赤紫はもう一方の主経線"
                    "です。焦点の下の円板は、焦線を検者の側から正面に見た向きを示し、小窓の"
                    "右の光学十字は二つの主経線とその度数を示します。") });
    }

    QString thePatientsView()
    {
        return section(QCoreApplication::translate("HelpPage", "見え方"),
            { QCoreApplication::translate("HelpPage",
                "「見え方」は、視標を患者の側から見たとおりに示します。患者は検者と向かい"
                "合っているので、検者の側から見た図とは左右が逆になります。") });
    }

} // namespace

QList<Command> commandsOf(const QMenu& menu)
{
    QList<Command> commands;
    collect(menu, 0, commands);
    return commands;
}

QString html(const QMenu& menu)
{
    // The heading is escaped here after translation; the table and the sections escape their own
    // texts.
    return QStringLiteral("<h3>%1</h3>\n")
               .arg(QCoreApplication::translate("HelpPage", "コマンドとショートカット")
                        .toHtmlEscaped())
        + commandsTable(menu) + openingTheMenu() + readingTheDrawing() + thePatientsView();
}

} // namespace helpPage
