#include "language_probe.h"

#include "commands.h"
#include "drawn_element.h"
#include "main_window.h"
#include "window_probe.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace languageProbe {

namespace {

    QString line(const char* name, const char* what, const QString& text)
    {
        return QString("%1.%2: %3").arg(QString::fromUtf8(name), what, text);
    }

    QStringList accessibleLines(const char* name, QObject* object)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
        if (!face)
            return { line(name, "accessible", "none") };
        return { line(name, "accessibleName", face->text(QAccessible::Name)),
            line(name, "accessibleDescription", face->text(QAccessible::Description)) };
    }

    QStringList menuTexts(const QMenu* menu)
    {
        QStringList lines { "menu " + menu->title() };
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                lines << "entry " + action->text() + " | " + action->toolTip();
        return lines;
    }

    // The texts a read-out shows that the program, not the user, wrote.
    bool typedOver(const QWidget* control)
    {
        const auto* field = qobject_cast<const QLineEdit*>(control);
        return field && field->isModified();
    }

    // What the table gives an element in its own language, Japanese: the caption, tooltip and
    // screen reader's name of each text the element shows from the table.
    QString tableMismatch(const MainWindow& window, layout::ElementId element)
    {
        const layout::Element& row = layout::row(element);
        const QString text = QString::fromUtf8(row.text);
        const QString tooltip = QString::fromUtf8(row.tooltip);
        const auto differs = [&](const char* what, const QString& shown, const QString& own) {
            return shown == own ? QString()
                                : line(row.name, what, shown) + " against the table's " + own;
        };
        if (const DrawnElement* e = window.drawn(element)) {
            // A masked element tells nothing at all, in either language.
            if (row.kind != layout::Kind::Label || e->isMasked())
                return {};
            if (QString fault = e->isWritten() ? QString() : differs("text", e->text(), text);
                !fault.isEmpty())
                return fault;
            // What the program adds to the hint (the residual's other forms) is its own.
            return differs("tooltip",
                QAccessible::queryAccessibleInterface(const_cast<DrawnElement*>(e))
                    ->text(QAccessible::Description),
                e->note().isEmpty() ? tooltip : tooltip + u'\n' + e->note());
        }
        const QWidget* control = window.control(element);
        if (QString fault = differs("tooltip", control->toolTip(), tooltip); !fault.isEmpty())
            return fault;
        if (row.kind == layout::Kind::PushButton || row.kind == layout::Kind::OptionButton)
            return differs("caption", control->property("text").toString(), text);
        return {};
    }

} // namespace

bool hasJapanese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF)
            || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

QStringList textsOf(const MainWindow& window, layout::ElementId element)
{
    const layout::Element& row = layout::row(element);
    if (DrawnElement* e = window.drawn(element)) {
        if (row.kind != layout::Kind::Label)
            return {};
        return QStringList { line(row.name, "text", e->text()) } + accessibleLines(row.name, e);
    }
    QWidget* control = window.control(element);
    QStringList lines;
    if (const QVariant text = control->property("text"); text.isValid())
        lines << line(row.name, "text", text.toString());
    lines << line(row.name, "tooltip", control->toolTip());
    return lines + accessibleLines(row.name, control);
}

QStringList everyText(const MainWindow& window)
{
    QStringList lines;
    for (std::size_t i = 0; i < layout::kElementCount; ++i)
        lines << textsOf(window, layout::idAt(i));
    lines << "title " + window.windowTitle();
    return lines + menuTexts(probe::commandsOf(window).menu())
        + menuTexts(probe::commandsOf(window).cases());
}

QString textNotIn(const MainWindow& window, optics::Language language)
{
    const QString languageEntry = probe::commandsOf(window).switchLanguage()->text();
    if (language == optics::Language::Japanese) {
        for (std::size_t i = 0; i < layout::kElementCount; ++i)
            if (QString fault = tableMismatch(window, layout::idAt(i)); !fault.isEmpty())
                return fault;
        for (const QAction* action : probe::commandsOf(window).menu()->actions())
            if (!action->isSeparator() && !hasJapanese(action->text()))
                return "the menu's entry " + action->text() + " is not in Japanese";
        return {};
    }
    for (std::size_t i = 0; i < layout::kElementCount; ++i) {
        const layout::ElementId element = layout::idAt(i);
        const QString typed = QString::fromUtf8(layout::row(element).name) + ".text: ";
        for (const QString& text : textsOf(window, element))
            if (hasJapanese(text)
                && !(typedOver(window.control(element)) && text.startsWith(typed)))
                return text + " is not in English";
    }
    for (const QString& text :
        menuTexts(probe::commandsOf(window).menu()) + menuTexts(probe::commandsOf(window).cases()))
        if (hasJapanese(text) && !text.contains(languageEntry))
            return text + " is not in English";
    return {};
}

} // namespace languageProbe
