#include "window_probe.h"

#include "drawn_element.h"
#include "focal_geometry.h"
#include "main_window.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include <cmath>

namespace probe {

namespace {

    int valueOf(const MainWindow& w, const char* bar)
    {
        return static_cast<QScrollBar*>(w.control(bar))->value();
    }

    bool selected(const MainWindow& w, const char* option)
    {
        return static_cast<QRadioButton*>(w.control(option))->isChecked();
    }

    QString compare(const QString& what, float actual, const std::optional<double>& expected)
    {
        if (!expected || actual == static_cast<float>(*expected))
            return {};
        return QString("%1 is %2, expected %3").arg(what).arg(actual).arg(*expected);
    }

    QString fieldMismatch(const MainWindow& w, const char* field, const std::string& expected)
    {
        // A field the user has typed into keeps the typing until the program writes it again.
        const auto* edit = static_cast<QLineEdit*>(w.control(field));
        if (edit->isHidden() || edit->isModified()
            || edit->text() == QString::fromStdString(expected))
            return {};
        return QString("%1 reads %2, expected %3")
            .arg(field, edit->text(), QString::fromStdString(expected));
    }

} // namespace

QString diagramMismatch(const MainWindow& window, const optics::Refraction& r)
{
    for (const optics::ElementUpdate& u : optics::computeFocalGeometry(r, 8520, 4080)) {
        const QString name = QString::fromStdString(u.element);
        const DrawnElement* e = window.drawn(name);
        if (!e)
            return name + " is missing";
        if (u.visible && e->isShown() != *u.visible)
            return name + (*u.visible ? " is hidden" : " is shown");
        const bool line = e->spec().kind == layout::Kind::Line;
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

QString nonFiniteCoordinate(const MainWindow& window)
{
    for (const DrawnElement* e : window.findChildren<DrawnElement*>())
        for (float v : { e->x1(), e->y1(), e->x2(), e->y2() })
            if (!std::isfinite(v))
                return e->objectName() + " has a coordinate that is not finite";
    return {};
}

QString readoutMismatch(const MainWindow& w)
{
    using namespace optics;
    const QString faults[] = {
        fieldMismatch(w, "Text1", sphereText(sliderDioptres(valueOf(w, "HScroll1")))),
        fieldMismatch(w, "Text2", cylinderText(sliderDioptres(valueOf(w, "HScroll2")))),
        fieldMismatch(w, "Text3", axisText(selected(w, "Option1") ? 90 : 180)),
        fieldMismatch(w, "Text4", sphereText(sliderDioptres(valueOf(w, "HScroll3")))),
        fieldMismatch(w, "Text5", cylinderText(sliderDioptres(valueOf(w, "HScroll4")))),
        fieldMismatch(w, "Text6", axisText(selected(w, "Option3") ? 90 : 180)),
    };
    for (const QString& fault : faults)
        if (!fault.isEmpty())
            return fault;
    // A cylinder read-out stands exactly while its cylinder is not zero.
    if (w.control("Text2")->isHidden() != (valueOf(w, "HScroll2") == 20))
        return "Text2 shown or hidden against its cylinder";
    if (w.control("Text5")->isHidden() != (valueOf(w, "HScroll4") == 20))
        return "Text5 shown or hidden against its cylinder";
    return {};
}

} // namespace probe
