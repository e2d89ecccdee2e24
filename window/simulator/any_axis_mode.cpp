// The any-axis mode: turning it on and off, and what the side view draws in it.
#include "main_window.h"

#include "any_axis_view.h"
#include "drawn_element.h"
#include "power_vector.h"

#include <QRadioButton>
#include <QScrollBar>

#include <array>

namespace {

// One panel's axis controls: the pair of options and the scroll bar that stands in their place.
struct AxisControls {
    layout::ScrollBarId bar;
    layout::OptionId ninety;
    layout::OptionId oneEighty;
};

constexpr std::array kAxisControls {
    AxisControls {
        layout::scrollBar("HScroll5"), layout::option("Option1"), layout::option("Option2") },
    AxisControls {
        layout::scrollBar("HScroll6"), layout::option("Option3"), layout::option("Option4") },
};

// What the mode draws for one principal meridian of the residual: its label beside the pencils,
// the face-on view of the pencil's focal line under its focus (a disc and the line in it), and
// its arm of the power cross with the arm's label.
struct MeridianElements {
    layout::ElementId label;
    layout::ElementId disc;
    layout::ElementId focalLine;
    layout::ElementId arm;
    layout::ElementId armLabel;
};

constexpr MeridianElements kBlue { layout::id("Label7"), layout::id("Shape6"), layout::id("Line35"),
    layout::id("Line37"), layout::id("Label9") };
constexpr MeridianElements kMagenta { layout::id("Label8"), layout::id("Shape7"),
    layout::id("Line36"), layout::id("Line38"), layout::id("Label10") };

// The elements the mode turns with the residual's meridians: the inset's blur figure and its two
// extents, the focal lines seen face on and the power cross.
constexpr std::array kTurned { layout::id("Shape4"), layout::id("Line32"), layout::id("Line33"),
    kBlue.focalLine, kMagenta.focalLine, kBlue.arm, kMagenta.arm };

} // namespace

void MainWindow::setAnyAxisMode(bool on)
{
    if (on == m_anyAxis)
        return;
    if (on) {
        // The axes stay as they are: each scroll bar takes its panel's axis, which is no change
        // to handle.
        for (const AxisControls& c : kAxisControls) {
            const QSignalBlocker quiet(widget(c.bar));
            widget(c.bar)->setValue(isSelected(c.ninety) ? 90 : 180);
        }
        m_anyAxis = true;
    } else {
        // Each axis to the nearer of 90 and 180 through its scroll bar, whose handler runs when
        // it really moves; then the options show that axis, which is no further change.
        for (const AxisControls& c : kAxisControls)
            setValue(c.bar, optics::nearerOf90And180(value(c.bar)));
        for (const AxisControls& c : kAxisControls) {
            QRadioButton* chosen = widget(value(c.bar) == 90 ? c.ninety : c.oneEighty);
            const QSignalBlocker quietNinety(widget(c.ninety));
            const QSignalBlocker quietOneEighty(widget(c.oneEighty));
            chosen->setChecked(true);
        }
        m_anyAxis = false;
        clearAnyAxisDrawing();
    }
    for (const AxisControls& c : kAxisControls) {
        const bool focused = widget(c.bar)->hasFocus() || widget(c.ninety)->hasFocus()
            || widget(c.oneEighty)->hasFocus();
        setShown(c.bar, on);
        setShown(c.ninety, !on);
        setShown(c.oneEighty, !on);
        // The keyboard stays on the panel's axis, now on the control that shows it.
        if (focused) {
            QWidget* now = on ? static_cast<QWidget*>(widget(c.bar))
                              : widget(value(c.bar) == 90 ? c.ninety : c.oneEighty);
            now->setFocus();
        }
    }
    // Once shown, the diagram and the sentence are as the mode now shows them.
    if (m_diagramDrawn) {
        if (lensApplied())
            zanyodosu();
        else
            zusi();
    }
    emit anyAxisModeChanged(on);
}

void MainWindow::drawAnyAxis(double x0, double y0)
{
    const optics::AnyAxisSideView view = optics::anyAxisSideView(m_state.drawn, eyeAxis(), x0);
    // The pencils as the default mode draws them, the blue meridian's power in the vertical one.
    applyDiagram(optics::computeFocalGeometry(view.drawn, x0, y0));

    // Laid out as at axis 180, where the blue meridian is vertical; everything that shows a
    // meridian's direction turns by the blue meridian's angle from vertical, so nothing turns at
    // 90 and 180.
    const double turn = view.blue.meridian - 90;
    for (const layout::ElementId element : kTurned)
        drawn(element)->setTurn(turn);

    // A sphere comes to a point focus: there is no focal line to show face on.
    const bool focalLines = m_state.drawn.cylinder != 0;
    for (const auto& [pencil, elements] :
        { std::pair { view.blue, kBlue }, std::pair { view.magenta, kMagenta } }) {
        const QString label = QString::fromStdString(optics::pencilLabel(pencil, language()));
        for (const layout::ElementId text : { elements.label, elements.armLabel }) {
            drawn(text)->setText(label);
            drawn(text)->setShown(true);
        }
        drawn(elements.arm)->setShown(true);
        // The disc and its line stand under the pencil's focus, at their laid-out height.
        DrawnElement* disc = drawn(elements.disc);
        const layout::Box& box = disc->row().box;
        disc->moveTo(pencil.focusX - box.width / 2.0, box.top, box.width, box.height);
        DrawnElement* line = drawn(elements.focalLine);
        const layout::Segment& ends = line->row().ends;
        const double shift = pencil.focusX - (ends.x1 + ends.x2) / 2.0;
        line->moveTo(ends.x1 + shift, ends.y1, ends.x2 + shift, ends.y2);
        disc->setShown(focalLines);
        line->setShown(focalLines);
    }
}

void MainWindow::clearAnyAxisDrawing()
{
    for (const layout::ElementId element : kTurned)
        drawn(element)->setTurn(0);
    for (const MeridianElements& elements : { kBlue, kMagenta }) {
        for (const layout::ElementId element :
            { elements.label, elements.disc, elements.focalLine, elements.arm, elements.armLabel })
            drawn(element)->setShown(false);
        for (const layout::ElementId text : { elements.label, elements.armLabel })
            drawn(text)->setText(QString());
    }
    drawn(layout::id("Label6"))->setNote(QString());
}
