// What each control of the window does: the eye panel, the lens panel and the commands; the
// routines they share, the diagram (zusi) and the residual (zanyodosu); and the few ways they
// read and change the window.
#include "main_window.h"

#include "drawn_element.h"
#include "power_vector.h"
#include "residual.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

using optics::sliderDioptres;

namespace {

// The elements of the drawing that the diagram moves, in the order of the diagram's own list,
// each found in the layout table by its name when the program is compiled.
constexpr auto kDiagramElements = []() consteval
{
    std::array<layout::ElementId, optics::kDiagramElementCount> ids {};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ids[i] = layout::id(optics::nameOf(optics::DiagramElement(i)));
        if (layout::isControl(layout::row(ids[i]).kind))
            throw std::invalid_argument("the diagram moves a control");
    }
    return ids;
}
();

} // namespace

// Reading and changing the window.

int MainWindow::value(layout::ScrollBarId bar) const { return widget(bar)->value(); }

bool MainWindow::isSelected(layout::OptionId option) const { return widget(option)->isChecked(); }

void MainWindow::setShown(layout::ElementId element, bool shown)
{
    if (QWidget* w = control(element)) {
        if (m_eyeHidden && isEyeControl(element))
            m_shownBehindMask[element.index] = shown;
        else
            w->setVisible(shown);
    } else
        drawn(element)->setShown(shown);
}

void MainWindow::setText(layout::FieldId field, const std::string& text)
{
    m_written[field.index] = true;
    // A read-out under the eye's mask is written as the mask lifts.
    if (!(m_eyeHidden && isEyeControl(field)))
        widget(field)->setText(QString::fromStdString(text));
}

std::string MainWindow::readoutText(layout::FieldId field) const
{
    const optics::Language lang = language();
    const auto dioptres = [this](layout::ScrollBarId bar) { return sliderDioptres(value(bar)); };
    if (field == layout::field("Text1"))
        return optics::sphereText(dioptres(layout::scrollBar("HScroll1")), lang);
    if (field == layout::field("Text2"))
        return optics::cylinderText(dioptres(layout::scrollBar("HScroll2")), lang);
    if (field == layout::field("Text3"))
        return optics::axisText(eyeAxis(), lang);
    if (field == layout::field("Text4"))
        return optics::sphereText(dioptres(layout::scrollBar("HScroll3")), lang);
    if (field == layout::field("Text5"))
        return optics::cylinderText(dioptres(layout::scrollBar("HScroll4")), lang);
    return optics::axisText(lensAxis(), lang);
}

int MainWindow::eyeAxis() const
{
    if (m_anyAxis)
        return value(layout::scrollBar("HScroll5"));
    return isSelected(layout::option("Option1")) ? 90 : 180;
}

int MainWindow::lensAxis() const
{
    if (m_anyAxis)
        return value(layout::scrollBar("HScroll6"));
    return isSelected(layout::option("Option3")) ? 90 : 180;
}

void MainWindow::setValue(layout::ScrollBarId bar, int value)
{
    // The Change handler is connected directly to valueChanged, which fires only on a change.
    widget(bar)->setValue(value);
}

void MainWindow::setValue(layout::OptionId id, bool selected)
{
    QRadioButton* option = widget(id);
    if (option->isChecked() == selected)
        return;
    if (selected) {
        option->setChecked(true); // the Click handler runs from toggled(true)
        return;
    }
    // Clearing an option leaves its group without a selection until the next one is chosen.
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    const QSignalBlocker quiet(option);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

// The diagram and the residual.

void MainWindow::zusi()
{
    const double x0 = drawn(layout::id("Line25"))->x1(); // the retina
    const double y0 = drawn(layout::id("Line1"))->y1(); // the optical axis
    m_diagramDrawn = true;
    if (m_anyAxis)
        drawAnyAxis(x0, y0);
    else
        applyDiagram(optics::computeFocalGeometry(m_state.drawn, x0, y0));
    // Once everything is drawn, the any-axis meridians and their turn too: whoever follows the
    // diagram finds it whole.
    emit diagramRedrawn();
}

void MainWindow::applyDiagram(const optics::FocalGeometry& geometry)
{
    for (const optics::ElementUpdate& update : geometry)
        drawn(kDiagramElements[std::size_t(update.element)])->apply(update);
}

void MainWindow::zanyodosu()
{
    m_state.lensSphere = sliderDioptres(value(layout::scrollBar("HScroll3")));
    m_state.lensCylinder = sliderDioptres(value(layout::scrollBar("HScroll4")));
    if (m_anyAxis) {
        // Any pair of axes: eye less lens as power vectors, in minus-cylinder form at its own
        // axis. Behind a lens of no power that is the eye itself, taken as its controls state it
        // rather than from the round trip through power vectors, which may leave a residue in the
        // last bits.
        const optics::Refraction eye { m_state.eyeSphere, m_state.eyeCylinder, eyeAxis() };
        m_state.drawn = m_state.lensSphere == 0 && m_state.lensCylinder == 0
            ? eye
            : optics::anyAxisResidual(
                eye, { m_state.lensSphere, m_state.lensCylinder, lensAxis() });
    } else
        m_state.drawn = optics::residualRefraction(m_state.eyeSphere, m_state.eyeCylinder,
            eyeAxis(), m_state.lensSphere, m_state.lensCylinder, lensAxis());
    zusi();
    DrawnElement* sentence = drawn(layout::id("Label6"));
    sentence->setShown(true);
    m_residual = m_state.drawn;
    sentence->setText(QString::fromStdString(optics::residualMessage(m_residual, language())));
    // At any axis the sentence's hint also gives the spherical equivalent and the plus-cylinder
    // form.
    if (m_anyAxis)
        sentence->setNote(QString::fromStdString(optics::residualDetails(m_residual, language())));
}

bool MainWindow::lensApplied() const { return drawn(layout::id("Label6"))->isShown(); }

void MainWindow::redrawEye()
{
    // Behind a lens the diagram shows the residual; replacing one component of it with the
    // eye's value would show neither the eye nor the eye with its lens.
    if (lensApplied()) {
        zanyodosu();
        return;
    }
    zusi();
}

void MainWindow::showCylinderReadout(
    layout::FieldId cylinder, layout::FieldId axis, double dioptres)
{
    setShown(cylinder, true);
    if (dioptres == 0) {
        // No cylinder leaves neither a cylinder nor an axis read-out on the screen.
        setText(cylinder, optics::cylinderText(0, language()));
        setShown(cylinder, false);
        setShown(axis, false);
    } else {
        setText(cylinder, optics::cylinderText(dioptres, language()));
        setShown(axis, true);
    }
}

// Eye panel.

void MainWindow::HScroll1_Change()
{
    m_state.eyeSphere = sliderDioptres(value(layout::scrollBar("HScroll1")));
    setShown(layout::field("Text1"), true);
    setText(layout::field("Text1"), optics::sphereText(m_state.eyeSphere, language()));
    m_state.drawn.sphere = m_state.eyeSphere;
    redrawEye();
    setShown(layout::button("Command2"), true);
}

void MainWindow::HScroll2_Change()
{
    m_state.eyeCylinder = sliderDioptres(value(layout::scrollBar("HScroll2")));
    showCylinderReadout(layout::field("Text2"), layout::field("Text3"), m_state.eyeCylinder);
    m_state.drawn.cylinder = m_state.eyeCylinder;
    redrawEye();
    setShown(layout::button("Command2"), true);
}

void MainWindow::Option1_Click()
{
    setShown(layout::field("Text3"), true);
    setText(layout::field("Text3"), optics::axisText(90, language()));
    m_state.drawn.axis = 90;
    redrawEye();
}

void MainWindow::Option2_Click()
{
    setShown(layout::field("Text3"), true);
    setText(layout::field("Text3"), optics::axisText(180, language()));
    m_state.drawn.axis = 180;
    redrawEye();
}

void MainWindow::HScroll5_Change()
{
    const int axis = value(layout::scrollBar("HScroll5"));
    setShown(layout::field("Text3"), true);
    setText(layout::field("Text3"), optics::axisText(axis, language()));
    m_state.drawn.axis = axis;
    redrawEye();
}

// Lens panel.

void MainWindow::Command2_Click() { setShown(layout::panel("Frame2"), true); }

void MainWindow::HScroll3_Change()
{
    m_state.lensSphere = sliderDioptres(value(layout::scrollBar("HScroll3")));
    setShown(layout::field("Text4"), true);
    setText(layout::field("Text4"), optics::sphereText(m_state.lensSphere, language()));
    zanyodosu();
    setShown(layout::id("Shape5"), true);
}

void MainWindow::HScroll4_Change()
{
    m_state.lensCylinder = sliderDioptres(value(layout::scrollBar("HScroll4")));
    showCylinderReadout(layout::field("Text5"), layout::field("Text6"), m_state.lensCylinder);
    zanyodosu();
    setShown(layout::id("Shape5"), true);
}

void MainWindow::Option3_Click()
{
    setShown(layout::field("Text6"), true);
    setText(layout::field("Text6"), optics::axisText(90, language()));
    zanyodosu();
}

void MainWindow::Option4_Click()
{
    setShown(layout::field("Text6"), true);
    setText(layout::field("Text6"), optics::axisText(180, language()));
    zanyodosu();
}

void MainWindow::HScroll6_Change()
{
    setShown(layout::field("Text6"), true);
    setText(
        layout::field("Text6"), optics::axisText(value(layout::scrollBar("HScroll6")), language()));
    zanyodosu();
}

void MainWindow::Command3_Click()
{
    // Takes the lens off. Each lens control that really changes runs its own handler here,
    // so the last of them leaves the diagram showing the eye itself.
    setShown(layout::panel("Frame2"), false);
    setValue(layout::scrollBar("HScroll3"), 20);
    setValue(layout::scrollBar("HScroll4"), 20);
    if (m_anyAxis) {
        const layout::ScrollBarId axis = layout::scrollBar("HScroll6");
        setValue(axis, layout::row(axis).range.value);
    } else {
        setValue(layout::option("Option3"), false);
        setValue(layout::option("Option4"), true);
    }
    setShown(layout::id("Label6"), false);
    setShown(layout::id("Shape5"), false);
}

// Commands.

void MainWindow::Command1_Click()
{
    // END ends the program at once, as closing the window does (closeEvent). The request goes as
    // the window's close event, so that a room holding work the user has not saved may ask first,
    // as it does when the window's frame closes it; nothing else asks.
    QCloseEvent request;
    QCoreApplication::sendEvent(this, &request);
}

void MainWindow::Command4_Click() { printClientArea(); }
