/*
 * Renders the window's whole visible state as text so that two states can be compared line by
 * line. There is one line per layout element in table order, plus a final line for the simulation
 * state. Controls report whether they are shown and, by widget type, their value, choice or text.
 * Drawn elements report their coordinates and text, plus any turn or note.
 */
#include "window_snapshot.h"

#include "drawn_element.h"
#include "main_window.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace probe {

namespace {

    // Nine significant digits are enough to tell any two distinct float values apart in text.
    QString number(double x) { return QString::number(x, 'g', 9); }

    QString controlLine(const QWidget* control)
    {
        QString line = control->objectName() + (control->isHidden() ? " hidden" : " shown");
        if (auto* bar = qobject_cast<const QScrollBar*>(control))
            line += QString(" at %1").arg(bar->value());
        if (auto* option = qobject_cast<const QRadioButton*>(control))
            line += option->isChecked() ? " chosen" : " not chosen";
        if (auto* field = qobject_cast<const QLineEdit*>(control))
            line += " reads " + field->text() + (field->isModified() ? " (typed)" : "");
        return line;
    }

    QString drawnLine(const DrawnElement* element)
    {
        // Hidden elements report no coordinates, so changes in them while hidden do not alter the
        // snapshot.
        if (!element->isShown())
            return element->objectName() + " hidden";
        QString line = QString("%1 shown at %2 %3 %4 %5 reads %6")
                           .arg(element->objectName(), number(element->x1()), number(element->y1()),
                               number(element->x2()), number(element->y2()), element->text());
        // What only the any-axis mode gives an element: a turn, and a note in its hint.
        if (element->turn() != 0)
            line += " turned " + number(element->turn());
        if (!element->note().isEmpty())
            line += " noting " + element->note();
        return line;
    }

} // namespace

QStringList snapshot(const MainWindow& window)
{
    QStringList lines;
    // Any element with no control is read as a drawn element.
    for (std::size_t i = 0; i < layout::kElementCount; ++i) {
        const layout::ElementId element = layout::idAt(i);
        const QWidget* control = window.control(element);
        lines << (control ? controlLine(control) : drawnLine(window.drawn(element)));
    }
    // The last line holds the values behind the controls and the diagram, so a difference there
    // shows even when every element's line agrees.
    const optics::SimState& s = window.state();
    lines << QString("eye %1 %2, lens %3 %4, drawn %5 %6 at %7")
                 .arg(number(s.eyeSphere), number(s.eyeCylinder), number(s.lensSphere),
                     number(s.lensCylinder), number(s.drawn.sphere), number(s.drawn.cylinder))
                 .arg(s.drawn.axis);
    return lines;
}

} // namespace probe
