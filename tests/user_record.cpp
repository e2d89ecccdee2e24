#include "user_record.h"

#include "residual.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Slider units: a quarter dioptre and a dioptre; position 20 is zero dioptres.
constexpr int kSmallChange = 1;
constexpr int kLargeChange = 4;
constexpr int kZero = 20;
constexpr int kStepsPerDioptre = 4;

// The zoom steps, per cent.
constexpr std::array kZoomSteps { 100, 125, 150, 200, 250, 300, 400 };

int position(double dioptres) { return kZero + int(std::lround(dioptres * kStepsPerDioptre)); }

} // namespace

UserRecord::UserRecord()
    : m_sliders { { "HScroll1", { kZero, 40 } }, { "HScroll2", { kZero, 20 } },
        { "HScroll3", { kZero, 40 } }, { "HScroll4", { kZero, 20 } } }
{
}

void UserRecord::move(const QString& bar, Move move)
{
    const int now = value(bar);
    switch (move) {
    case Move::SmallLeft:
        return setValue(bar, now - kSmallChange);
    case Move::SmallRight:
        return setValue(bar, now + kSmallChange);
    case Move::LargeLeft:
        return setValue(bar, now - kLargeChange);
    case Move::LargeRight:
        return setValue(bar, now + kLargeChange);
    case Move::ToLeftEnd:
        return setValue(bar, 0);
    case Move::ToRightEnd:
        return setValue(bar, m_sliders[bar].maximum);
    }
}

void UserRecord::dropAt(const QString& bar, int value) { setValue(bar, value); }

void UserRecord::setValue(const QString& bar, int value)
{
    Slider& slider = m_sliders[bar];
    value = std::clamp(value, 0, slider.maximum);
    if (value == slider.value)
        return;
    slider.value = value;
    slider.moved = true;
    changed(bar);
}

void UserRecord::changed(const QString& bar)
{
    if (bar == "HScroll2")
        m_eyeAxisShown = value(bar) != kZero;
    if (bar == "HScroll4")
        m_lensAxisShown = value(bar) != kZero;
    if (bar == "HScroll3" || bar == "HScroll4") {
        m_lensApplied = true;
        m_lensOutline = true;
    }
}

void UserRecord::choose(const QString& option)
{
    if (chosen(option))
        return;
    const bool ninety = option == "Option1" || option == "Option3";
    if (option == "Option1" || option == "Option2") {
        m_eyeAtNinety = ninety;
        m_eyeAxisShown = true;
        return;
    }
    m_lensAtNinety = ninety;
    m_lensAxisShown = true;
    m_lensApplied = true;
}

void UserRecord::openLensPanel() { m_lensPanelOpen = true; }

void UserRecord::takeLensOff()
{
    m_lensPanelOpen = false;
    // Putting the lens controls back is itself a change of each that was off its start.
    setValue("HScroll3", kZero);
    setValue("HScroll4", kZero);
    choose("Option4");
    m_lensApplied = false;
    m_lensOutline = false;
}

void UserRecord::dial(const char* sphere, const char* cylinder, const char* ninety,
    const char* oneEighty, const optics::Refraction& r)
{
    setValue(sphere, position(r.sphere));
    setValue(cylinder, position(r.cylinder));
    choose(r.axis == 90 ? ninety : oneEighty);
}

void UserRecord::applyCase(
    const optics::Refraction& eye, const std::optional<optics::Refraction>& lens)
{
    if (m_lensPanelOpen)
        takeLensOff();
    dial("HScroll1", "HScroll2", "Option1", "Option2", eye);
    if (!lens)
        return;
    openLensPanel();
    dial("HScroll3", "HScroll4", "Option3", "Option4", *lens);
}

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

int UserRecord::value(const QString& bar) const { return m_sliders.value(bar).value; }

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
    return {
        { "Command2", moved("HScroll1") || moved("HScroll2") },
        { "Text1", moved("HScroll1") },
        { "Text2", value("HScroll2") != kZero },
        { "Text3", m_eyeAxisShown },
        { "Frame2", m_lensPanelOpen },
        { "Text4", moved("HScroll3") },
        { "Text5", value("HScroll4") != kZero },
        { "Text6", m_lensAxisShown },
        { "Label6", m_lensApplied },
        { "Shape5", m_lensOutline },
    };
}

double UserRecord::dioptres(const QString& bar) const { return optics::sliderDioptres(value(bar)); }

optics::Refraction UserRecord::drawn() const
{
    const int eyeAxis = m_eyeAtNinety ? 90 : 180;
    if (!m_lensApplied)
        return { dioptres("HScroll1"), dioptres("HScroll2"), eyeAxis };
    return optics::residualRefraction(dioptres("HScroll1"), dioptres("HScroll2"), eyeAxis,
        dioptres("HScroll3"), dioptres("HScroll4"), m_lensAtNinety ? 90 : 180);
}
