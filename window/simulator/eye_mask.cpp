// The eye hidden for a practice round: which controls and drawn elements would tell the eye's
// refraction or the residual, and masking them.
#include "main_window.h"

#include "diagram_element.h"
#include "drawn_element.h"
#include "translation.h"

#include <QLineEdit>

#include <algorithm>
#include <array>

namespace {

// The eye panel's controls: its sliders, its read-outs and the panel of its axis (the options
// or the axis bar).
constexpr std::array kEyeControls { layout::id("HScroll1"), layout::id("HScroll2"),
    layout::id("Text1"), layout::id("Text2"), layout::id("Text3"), layout::id("Frame1") };

// What is drawn from the refraction shown: the residual sentence, the any-axis mode's meridians
// with their labels and power cross, and every element the diagram moves (the pencils behind
// the lens, their foci and the blur inset).
constexpr auto kRefractionDrawing = []() consteval
{
    constexpr std::array fixed { "Label6", "Label7", "Label8", "Label9", "Label10", "Shape6",
        "Shape7", "Line35", "Line36", "Line37", "Line38" };
    std::array<layout::ElementId, fixed.size() + optics::kDiagramElementCount> ids {};
    for (std::size_t i = 0; i < fixed.size(); ++i)
        ids[i] = layout::id(fixed[i]);
    for (std::size_t i = 0; i < optics::kDiagramElementCount; ++i)
        ids[fixed.size() + i] = layout::id(optics::nameOf(optics::DiagramElement(i)));
    return ids;
}
();

} // namespace

bool MainWindow::isEyeControl(layout::ElementId element)
{
    return std::ranges::find(kEyeControls, element) != kEyeControls.end();
}

void MainWindow::setEyeHidden(bool hidden)
{
    if (hidden == m_eyeHidden)
        return;
    for (const layout::ElementId element : kRefractionDrawing)
        drawn(element)->setMasked(hidden);
    for (const layout::ElementId element : kEyeControls) {
        QWidget* w = control(element);
        const bool field = layout::row(element).kind == layout::Kind::TextField;
        if (hidden) {
            m_shownBehindMask[element.index] = !w->isHidden();
            w->hide();
            // Hidden is not enough: a screen reader reads a hidden field's text too.
            if (field)
                static_cast<QLineEdit*>(w)->clear();
            continue;
        }
        if (field)
            static_cast<QLineEdit*>(w)->setText(m_written[element.index]
                    ? QString::fromStdString(readoutText(layout::FieldId { element }))
                    : translation::ofTable(layout::row(element).text));
        w->setVisible(m_shownBehindMask[element.index]);
    }
    m_eyeHidden = hidden;
    emit eyeHiddenChanged(hidden);
}
