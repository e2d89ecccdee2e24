// What each control of the window does: the eye panel, the lens panel, and the commands.
#include "main_window.h"

#include "drawn_element.h"
#include "residual.h"

#include <QRadioButton>
#include <QScrollBar>

using optics::sliderDioptres;

bool MainWindow::lensApplied() const { return drawn(QStringLiteral("Label6"))->isShown(); }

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

void MainWindow::showCylinderReadout(const char* field, const char* axisField, double cylinder)
{
    showControl(field, true);
    if (cylinder == 0) {
        // No cylinder leaves neither a cylinder nor an axis read-out on the screen.
        setFieldText(field, optics::cylinderText(0));
        showControl(field, false);
        showControl(axisField, false);
    } else {
        setFieldText(field, optics::cylinderText(cylinder));
        showControl(axisField, true);
    }
}

// Eye panel.

void MainWindow::HScroll1_Change()
{
    m_state.eyeSphere = sliderDioptres(scrollBar("HScroll1")->value());
    showControl("Text1", true);
    setFieldText("Text1", optics::sphereText(m_state.eyeSphere));
    m_state.drawn.sphere = m_state.eyeSphere;
    redrawEye();
    showControl("Command2", true);
}

void MainWindow::HScroll2_Change()
{
    m_state.eyeCylinder = sliderDioptres(scrollBar("HScroll2")->value());
    showCylinderReadout("Text2", "Text3", m_state.eyeCylinder);
    m_state.drawn.cylinder = m_state.eyeCylinder;
    redrawEye();
    showControl("Command2", true);
}

void MainWindow::Option1_Click()
{
    showControl("Text3", true);
    setFieldText("Text3", optics::axisText(90));
    m_state.drawn.axis = 90;
    redrawEye();
}

void MainWindow::Option2_Click()
{
    showControl("Text3", true);
    setFieldText("Text3", optics::axisText(180));
    m_state.drawn.axis = 180;
    redrawEye();
}

// Lens panel.

void MainWindow::Command2_Click() { showControl("Frame2", true); }

void MainWindow::HScroll3_Change()
{
    m_state.lensSphere = sliderDioptres(scrollBar("HScroll3")->value());
    showControl("Text4", true);
    setFieldText("Text4", optics::sphereText(m_state.lensSphere));
    zanyodosu();
    drawn(QStringLiteral("Shape5"))->setShown(true);
}

void MainWindow::HScroll4_Change()
{
    m_state.lensCylinder = sliderDioptres(scrollBar("HScroll4")->value());
    showCylinderReadout("Text5", "Text6", m_state.lensCylinder);
    zanyodosu();
    drawn(QStringLiteral("Shape5"))->setShown(true);
}

void MainWindow::Option3_Click()
{
    showControl("Text6", true);
    setFieldText("Text6", optics::axisText(90));
    zanyodosu();
}

void MainWindow::Option4_Click()
{
    showControl("Text6", true);
    setFieldText("Text6", optics::axisText(180));
    zanyodosu();
}

void MainWindow::zanyodosu()
{
    m_state.lensSphere = sliderDioptres(scrollBar("HScroll3")->value());
    m_state.lensCylinder = sliderDioptres(scrollBar("HScroll4")->value());
    const int eyeAxis = option("Option1")->isChecked() ? 90 : 180;
    const int lensAxis = option("Option3")->isChecked() ? 90 : 180;
    m_state.drawn = optics::residualRefraction(m_state.eyeSphere, m_state.eyeCylinder, eyeAxis,
        m_state.lensSphere, m_state.lensCylinder, lensAxis);
    zusi();
    DrawnElement* sentence = drawn(QStringLiteral("Label6"));
    sentence->setShown(true);
    sentence->setText(QString::fromStdString(optics::residualMessage(m_state.drawn)));
}

void MainWindow::Command3_Click()
{
    // Takes the lens off. Each lens control that really changes runs its own handler here,
    // so the last of them leaves the diagram showing the eye itself.
    showControl("Frame2", false);
    setValue(scrollBar("HScroll3"), 20);
    setValue(scrollBar("HScroll4"), 20);
    setValue(option("Option3"), false);
    setValue(option("Option4"), true);
    drawn(QStringLiteral("Label6"))->setShown(false);
    drawn(QStringLiteral("Shape5"))->setShown(false);
}

// Commands.

void MainWindow::Command1_Click()
{
    // END: no question, nothing to save.
    endProgram();
}

void MainWindow::Command4_Click() { printClientArea(); }
