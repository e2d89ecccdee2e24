/*
 * Reads a live MainWindow and reports its first disagreement with what a test expects as a
 * message, or an empty string when there is none. Names used by tests are resolved through the
 * layout table. An unknown name, a window without its Commands child, or a window never activated
 * ends the run through qFatal. diagramMismatch recomputes the focal geometry and compares each
 * drawn element's visibility and four coordinates. readoutMismatch rebuilds each read-out's text
 * from the slider and option values the window holds at that moment.
 */
#include "window_probe.h"

#include "any_axis_view.h"
#include "commands.h"
#include "drawn_element.h"
#include "focal_geometry.h"
#include "main_window.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <cmath>

namespace probe {

namespace {

    int valueOf(const MainWindow& w, layout::ScrollBarId bar) { return w.widget(bar)->value(); }

    // A panel's axis as its controls show it: on the axis scroll bar in the any-axis mode.
    int axisOf(const MainWindow& w, const char* bar, const char* ninety)
    {
        // The casts rely on the named elements being a scroll bar and a radio button respectively.
        if (w.isAnyAxisMode())
            return static_cast<QScrollBar*>(w.control(elementNamed(bar)))->value();
        // Outside the mode only the 90 option is read; if it is unchecked the panel is taken to
        // stand at 180.
        return static_cast<QRadioButton*>(w.control(elementNamed(ninety)))->isChecked() ? 90 : 180;
    }

    // An absent expectation is not checked. The expected value is narrowed to float before
    // comparing, so a stored 0.1f matches an expected 0.1, which as doubles would differ.
    QString compare(const QString& what, float actual, const std::optional<double>& expected)
    {
        if (!expected || actual == static_cast<float>(*expected))
            return {};
        return QString("%1 is %2, expected %3").arg(what).arg(actual).arg(*expected);
    }

    // A hidden field or a field the user has typed into passes whatever its text says.
    QString fieldMismatch(const MainWindow& w, layout::FieldId field, const std::string& expected)
    {
        // A field the user has typed into keeps the typing until the program writes it again.
        const QLineEdit* edit = w.widget(field);
        if (edit->isHidden() || edit->isModified()
            || edit->text() == QString::fromStdString(expected))
            return {};
        return QString("%1 reads %2, expected %3")
            .arg(layout::row(field).name, edit->text(), QString::fromStdString(expected));
    }

} // namespace

layout::ElementId elementNamed(const QString& name)
{
    const std::optional<layout::ElementId> element = layout::find(name.toStdString());
    if (!element)
        qFatal("no element called %s in the layout table", qPrintable(name));
    return *element;
}

QWidget* controlNamed(const MainWindow& window, const QString& name)
{
    return window.control(elementNamed(name));
}

DrawnElement* drawnNamed(const MainWindow& window, const QString& name)
{
    return window.drawn(elementNamed(name));
}

Commands& commandsOf(const MainWindow& window)
{
    // Only direct children are searched, so Commands built with some other parent would not be
    // found.
    auto* commands = window.findChild<Commands*>(QString(), Qt::FindDirectChildrenOnly);
    if (!commands)
        qFatal("the window was built without its commands");
    return *commands;
}

std::unique_ptr<MainWindow> shownWindowWithCommands()
{
    auto window = std::make_unique<MainWindow>();
    new Commands(*window); // the window owns them, as main() builds them
    window->show();
    // Waits for activation so that later simulated mouse and key events reach the window.
    if (!QTest::qWaitForWindowActive(window.get()))
        qFatal("the window was never activated");
    return window;
}

QStringList namesOfKind(layout::Kind kind)
{
    QStringList names;
    for (const layout::Element& row : layout::elements())
        if (row.kind == kind)
            names << QString::fromUtf8(row.name);
    return names;
}

QString diagramMismatch(const MainWindow& window, const optics::Refraction& r)
{
    // The retina's x and the optical axis's y come from the layout table's Line25 and Line1, the
    // same inputs the geometry computation is given.
    const double retina = layout::row(layout::id("Line25")).ends.x1;
    const double axis = layout::row(layout::id("Line1")).ends.y1;
    for (const optics::ElementUpdate& u : optics::computeFocalGeometry(r, retina, axis)) {
        const QString name = QString::fromLatin1(optics::nameOf(u.element));
        // An update for an element the table lacks, or one that has no drawn object, is reported
        // as missing.
        const std::optional<layout::ElementId> id = layout::find(optics::nameOf(u.element));
        const DrawnElement* e = id ? window.drawn(*id) : nullptr;
        if (!e)
            return name + " is missing";
        // An unset visibility means the geometry does not decide whether the element shows, so it
        // is not checked.
        if (u.visible && e->isShown() != *u.visible)
            return name + (*u.visible ? " is hidden" : " is shown");
        // Lines are compared by their end points and other elements by left, top, width and
        // height, all held in the same x1 to y2 slots.
        const bool line = e->row().kind == layout::Kind::Line;
        for (const QString& fault :
            { compare(name + (line ? ".x1" : ".left"), e->x1(), line ? u.x1 : u.left),
                compare(name + (line ? ".y1" : ".top"), e->y1(), line ? u.y1 : u.top),
                compare(name + (line ? ".x2" : ".width"), e->x2(), line ? u.x2 : u.width),
                compare(name + (line ? ".y2" : ".height"), e->y2(), line ? u.y2 : u.height) })
            if (!fault.isEmpty())
                return fault;
    }
    return {};
}

QString diagramMismatch(const MainWindow& window)
{
    // In the mode the side view turns the drawn refraction into the one whose geometry the diagram
    // shows.
    if (!window.isAnyAxisMode())
        return diagramMismatch(window, window.state().drawn);
    const double retina = layout::row(layout::id("Line25")).ends.x1;
    return diagramMismatch(
        window, optics::anyAxisSideView(window.state().drawn, window.eyeAxis(), retina).drawn);
}

QString nonFiniteCoordinate(const MainWindow& window)
{
    for (const DrawnElement* e : window.findChildren<DrawnElement*>())
        for (float v : { e->x1(), e->y1(), e->x2(), e->y2() })
            if (!std::isfinite(v))
                return e->objectName() + " has a coordinate that is not finite";
    return {};
}

QString readoutMismatch(const MainWindow& w, optics::Language language)
{
    using namespace optics;
    using layout::field, layout::scrollBar;
    // All six read-outs are checked, and the first fault in the order Text1 to Text6 is returned.
    const QString faults[] = {
        fieldMismatch(w, field("Text1"),
            sphereText(sliderDioptres(valueOf(w, scrollBar("HScroll1"))), language)),
        fieldMismatch(w, field("Text2"),
            cylinderText(sliderDioptres(valueOf(w, scrollBar("HScroll2"))), language)),
        fieldMismatch(w, field("Text3"), axisText(axisOf(w, "HScroll5", "Option1"), language)),
        fieldMismatch(w, field("Text4"),
            sphereText(sliderDioptres(valueOf(w, scrollBar("HScroll3"))), language)),
        fieldMismatch(w, field("Text5"),
            cylinderText(sliderDioptres(valueOf(w, scrollBar("HScroll4"))), language)),
        fieldMismatch(w, field("Text6"), axisText(axisOf(w, "HScroll6", "Option3"), language)),
    };
    for (const QString& fault : faults)
        if (!fault.isEmpty())
            return fault;
    // Under the eye's mask the eye's read-outs are hidden and tell nothing, not even to a
    // screen reader; otherwise a cylinder read-out stands exactly while its cylinder is not zero.
    if (w.isEyeHidden()) {
        // Under the mask each eye field must be both hidden and empty.
        for (const layout::FieldId eye : { field("Text1"), field("Text2"), field("Text3") })
            if (const QLineEdit* edit = w.widget(eye); !edit->isHidden() || !edit->text().isEmpty())
                return QString("%1 tells the hidden eye: %2")
                    .arg(layout::row(eye).name, edit->text());
    } else if (w.control(layout::id("Text2"))->isHidden()
        != (valueOf(w, scrollBar("HScroll2")) == 20))
        return "Text2 shown or hidden against its cylinder";
    // Position 20 is zero cylinder. Text5 is checked whether or not the eye is hidden, since the
    // mask covers only the eye panel.
    if (w.control(layout::id("Text5"))->isHidden() != (valueOf(w, scrollBar("HScroll4")) == 20))
        return "Text5 shown or hidden against its cylinder";
    return {};
}

} // namespace probe
