/*
 * Keeps the window's expected state using only the inputs a test sends, never by reading the
 * window. Each slider sits in a hash keyed by its object name. Every slider change goes through
 * setValue, which clamps to the slider's range, ignores a non-change, marks the slider moved and
 * calls changed to raise the display flags. applyCase, startRound and takeLensOff are built from
 * these same primitive moves, so a control that does not really move has no effect. shown and
 * drawn derive the expected visibility list and the diagram's refraction from these flags and
 * values.
 */
#include "user_record.h"

#include "power_vector.h"
#include "residual.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Slider units: a quarter dioptre and a dioptre; position 20 is zero dioptres. The axis bars
// move a degree and 15 degrees, from 1 to 180.
constexpr int kSmallChange = 1;
constexpr int kZero = 20;
constexpr int kStepsPerDioptre = 4;
constexpr int kAxisStart = 180;

// The zoom steps, per cent.
constexpr std::array kZoomSteps { 100, 125, 150, 200, 250, 300, 400 };

// Rounds to the nearest slider step and leaves clamping to setValue. For example, 1.25 dioptres
// gives 20 + 5 = 25 and -0.5 gives 18.
int position(double dioptres) { return kZero + int(std::lround(dioptres * kStepsPerDioptre)); }

} // namespace

// Sphere bars run 0..40 and cylinder bars 0..20, both starting at position 20 (zero dioptres), so
// a cylinder bar can only go down from zero. The axis bars run 1..180, start at 180 and move 15
// per large change.
UserRecord::UserRecord()
    : m_sliders { { "HScroll1", { kZero, 0, 40, 4 } }, { "HScroll2", { kZero, 0, 20, 4 } },
        { "HScroll3", { kZero, 0, 40, 4 } }, { "HScroll4", { kZero, 0, 20, 4 } },
        { "HScroll5", { kAxisStart, 1, 180, 15 } }, { "HScroll6", { kAxisStart, 1, 180, 15 } } }
{
}

// The value is read before the reference, and operator[] inserts a default Slider (20, 0..40, step
// 4) for a name the hash lacks.
void UserRecord::move(const QString& bar, Move move)
{
    const int now = value(bar);
    const Slider& slider = m_sliders[bar];
    switch (move) {
    case Move::SmallLeft:
        return setValue(bar, now - kSmallChange);
    case Move::SmallRight:
        return setValue(bar, now + kSmallChange);
    case Move::LargeLeft:
        return setValue(bar, now - slider.largeChange);
    case Move::LargeRight:
        return setValue(bar, now + slider.largeChange);
    case Move::ToLeftEnd:
        return setValue(bar, slider.minimum);
    case Move::ToRightEnd:
        return setValue(bar, slider.maximum);
    }
}

void UserRecord::dropAt(const QString& bar, int value) { setValue(bar, value); }

// For example, 45 on HScroll1 clamps to 40. If the slider already stands at 40 nothing happens and
// moved stays as it was, just as a thumb pushed against its end does not move.
void UserRecord::setValue(const QString& bar, int value)
{
    Slider& slider = m_sliders[bar];
    value = std::clamp(value, slider.minimum, slider.maximum);
    if (value == slider.value)
        return;
    slider.value = value;
    // moved is never cleared, so returning a slider to its start still counts as having moved it.
    slider.moved = true;
    changed(bar);
}

// Runs only after a real value change, so a clamped no-op never draws the diagram.
void UserRecord::changed(const QString& bar)
{
    m_diagramDrawn = true;
    // The flag is assigned, not just raised: bringing the cylinder back to 20 hides the read-out
    // even if an option had shown it.
    if (bar == "HScroll2")
        m_eyeAxisShown = value(bar) != kZero;
    if (bar == "HScroll4")
        m_lensAxisShown = value(bar) != kZero;
    // Only the lens sliders draw the outline; a lens axis option or bar applies the lens without
    // it.
    if (bar == "HScroll3" || bar == "HScroll4") {
        m_lensApplied = true;
        m_lensOutline = true;
    }
    // An axis bar does what an axis option does.
    if (bar == "HScroll5")
        m_eyeAxisShown = true;
    if (bar == "HScroll6") {
        m_lensAxisShown = true;
        m_lensApplied = true;
    }
}

// Turning the mode on writes the bar values directly, bypassing setValue, so nothing counts as
// moved or changed. Turning it off goes through setValue, so a real jump does count.
void UserRecord::toggleAnyAxis()
{
    const std::pair<const char*, bool*> axes[] { { "HScroll5", &m_eyeAtNinety },
        { "HScroll6", &m_lensAtNinety } };
    if (!m_anyAxis) {
        for (const auto& [bar, ninety] : axes)
            m_sliders[bar].value = *ninety ? 90 : 180;
        m_anyAxis = true;
        return;
    }
    for (const auto& [bar, ninety] : axes) {
        // The nearer of 90 and 180, worked out here from the angles between them.
        const int axis = value(bar);
        // Worked example: axis 60 gives 30 against 60, so 90. Axis 45 gives 45 against 45, and a
        // tie goes to 180; 135 ties too and also goes to 180.
        const int toNinety = std::abs(axis - 90);
        // Axes wrap at 180, so 1 degree is 1 away from 180 rather than 179.
        const int toOneEighty = std::min(180 - axis, axis);
        setValue(bar, toNinety < toOneEighty ? 90 : 180);
        *ninety = value(bar) == 90;
    }
    m_anyAxis = false;
}

int UserRecord::eyeAxis() const
{
    return m_anyAxis ? value("HScroll5") : (m_eyeAtNinety ? 90 : 180);
}

int UserRecord::lensAxis() const
{
    return m_anyAxis ? value("HScroll6") : (m_lensAtNinety ? 90 : 180);
}

// An option already chosen returns before anything is set, so re-clicking it neither draws the
// diagram nor shows a read-out. Option1 and Option3 mean 90; Option1 and Option2 belong to the
// eye, and any other name to the lens.
void UserRecord::choose(const QString& option)
{
    if (chosen(option))
        return;
    const bool ninety = option == "Option1" || option == "Option3";
    m_diagramDrawn = true;
    if (option == "Option1" || option == "Option2") {
        m_eyeAtNinety = ninety;
        m_eyeAxisShown = true;
        return;
    }
    // A lens option applies the lens but does not set the outline.
    m_lensAtNinety = ninety;
    m_lensAxisShown = true;
    m_lensApplied = true;
}

void UserRecord::openLensPanel() { m_lensPanelOpen = true; }

// The flags are cleared last because each reset that really moves a lens slider runs changed,
// which raises m_lensApplied and m_lensOutline again.
void UserRecord::takeLensOff()
{
    m_lensPanelOpen = false;
    // Putting the lens controls back is itself a change of each that was off its start.
    setValue("HScroll3", kZero);
    setValue("HScroll4", kZero);
    if (m_anyAxis)
        setValue("HScroll6", kAxisStart);
    else
        choose("Option4");
    m_lensApplied = false;
    m_lensOutline = false;
}

// Outside the mode an axis other than 90 selects the 180 option; applyCase avoids this for oblique
// axes by turning the mode on first.
void UserRecord::dial(const char* sphere, const char* cylinder, const char* ninety,
    const char* oneEighty, const char* axisBar, const optics::Refraction& r)
{
    setValue(sphere, position(r.sphere));
    setValue(cylinder, position(r.cylinder));
    if (m_anyAxis)
        setValue(axisBar, r.axis);
    else
        choose(r.axis == 90 ? ninety : oneEighty);
}

void UserRecord::applyCase(
    const optics::Refraction& eye, const std::optional<optics::Refraction>& lens)
{
    const auto oblique = [](int axis) { return axis != 90 && axis != 180; };
    // The mode is only ever turned on here, so a case with axes of 90 and 180 leaves an already-on
    // mode on.
    if (!m_anyAxis && (oblique(eye.axis) || (lens && oblique(lens->axis))))
        toggleAnyAxis();
    // The lens comes off before the eye is dialled, so a case without a lens never leaves an
    // earlier lens applied.
    if (m_lensPanelOpen)
        takeLensOff();
    dial("HScroll1", "HScroll2", "Option1", "Option2", "HScroll5", eye);
    if (!lens)
        return;
    openLensPanel();
    dial("HScroll3", "HScroll4", "Option3", "Option4", "HScroll6", *lens);
}

// The mode is matched first because applyCase can turn it on but never off. The lens of no power
// at 180 is dialled by the same path, so only lens controls standing elsewhere move.
void UserRecord::startRound(const optics::Refraction& eye, bool anyAxis)
{
    m_eyeHidden = true;
    if (m_anyAxis != anyAxis)
        toggleAnyAxis();
    applyCase(eye, optics::Refraction { 0, 0, 180 });
    m_lensButtonShown = true;
}

// Stops at the first step above the current zoom and takes it only if it is within the largest
// allowed. With a largest of 200, 150 goes to 200, but 200 stays because 250 is too large.
void UserRecord::zoomIn()
{
    if (m_fullScreen)
        return;
    for (int step : kZoomSteps)
        if (step > m_zoomPercent) {
            if (step <= m_largestZoom)
                m_zoomPercent = step;
            return;
        }
}

void UserRecord::zoomOut()
{
    if (m_fullScreen)
        return;
    // Searches from the largest step down, so it takes the nearest step below; at 100 nothing is
    // lower and the zoom stays.
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < m_zoomPercent) {
            m_zoomPercent = *it;
            return;
        }
}

void UserRecord::resetZoom()
{
    if (!m_fullScreen)
        m_zoomPercent = 100;
}

// QHash::value returns a default-constructed Slider for an unknown name, which reads 20 without
// inserting it.
int UserRecord::value(const QString& bar) const { return m_sliders.value(bar).value; }

// Any name other than Option1 to Option3 is answered as Option4.
bool UserRecord::chosen(const QString& option) const
{
    if (option == "Option1")
        return m_eyeAtNinety;
    if (option == "Option2")
        return !m_eyeAtNinety;
    if (option == "Option3")
        return m_lensAtNinety;
    return !m_lensAtNinety;
}

QList<std::pair<QString, bool>> UserRecord::shown() const
{
    const auto moved = [this](const char* bar) { return m_sliders.value(bar).moved; };
    // What only the any-axis mode draws, once the diagram is drawn; a focal line seen face on
    // only where the residual has one, a cylinder.
    const bool meridians = m_anyAxis && m_diagramDrawn;
    // Calls drawn, so the cylinder tested is the residual behind any applied lens, not the eye's
    // own.
    const bool focalLines = meridians && drawn().cylinder != 0;
    // The eye's mask hides the eye panel and its read-outs whatever they would show.
    const bool eye = !m_eyeHidden;
    // Text1 and Text4 follow moved, which stays set, while Text2 and Text5 follow the cylinder's
    // current value. Command2 appears once an eye slider has moved or a round has shown it.
    return {
        { "Command2", moved("HScroll1") || moved("HScroll2") || m_lensButtonShown },
        { "Frame1", eye },
        { "HScroll1", eye },
        { "HScroll2", eye },
        { "Text1", eye && moved("HScroll1") },
        { "Text2", eye && value("HScroll2") != kZero },
        { "Text3", eye && m_eyeAxisShown },
        { "Frame2", m_lensPanelOpen },
        { "Text4", moved("HScroll3") },
        { "Text5", value("HScroll4") != kZero },
        { "Text6", m_lensAxisShown },
        { "Label6", m_lensApplied },
        { "Shape5", m_lensOutline },
        { "HScroll5", m_anyAxis },
        { "Option1", !m_anyAxis },
        { "Option2", !m_anyAxis },
        { "HScroll6", m_anyAxis },
        { "Option3", !m_anyAxis },
        { "Option4", !m_anyAxis },
        { "Label7", meridians },
        { "Label8", meridians },
        { "Label9", meridians },
        { "Label10", meridians },
        { "Line37", meridians },
        { "Line38", meridians },
        { "Shape6", focalLines },
        { "Line35", focalLines },
        { "Shape7", focalLines },
        { "Line36", focalLines },
    };
}

double UserRecord::dioptres(const QString& bar) const { return optics::sliderDioptres(value(bar)); }

// With no lens applied the eye alone is drawn. Outside the mode the residual comes from the six
// scalars; in the mode a lens of no power returns the eye as it stands, without calling
// anyAxisResidual.
optics::Refraction UserRecord::drawn() const
{
    const optics::Refraction eye { dioptres("HScroll1"), dioptres("HScroll2"), eyeAxis() };
    const optics::Refraction lens { dioptres("HScroll3"), dioptres("HScroll4"), lensAxis() };
    if (!m_lensApplied)
        return eye;
    if (!m_anyAxis)
        return optics::residualRefraction(
            eye.sphere, eye.cylinder, eye.axis, lens.sphere, lens.cylinder, lens.axis);
    // Behind a lens of no power, the eye as its controls state it.
    if (lens.sphere == 0 && lens.cylinder == 0)
        return eye;
    return optics::anyAxisResidual(eye, lens);
}
