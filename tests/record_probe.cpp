#include "record_probe.h"

#include "drawn_element.h"
#include "language_probe.h"
#include "main_window.h"
#include "residual.h"
#include "user_record.h"
#include "window_probe.h"

#include <QRadioButton>
#include <QScrollBar>

namespace probe {

namespace {

    // The sliders and options against the record.
    QString controlsMismatch(const MainWindow& window, const UserRecord& record)
    {
        for (const QString& name : namesOfKind(layout::Kind::ScrollBar)) {
            const int value = static_cast<QScrollBar*>(window.control(elementNamed(name)))->value();
            if (value != record.value(name))
                return QString("%1 is at %2, the user's events put it at %3")
                    .arg(name)
                    .arg(value)
                    .arg(record.value(name));
        }
        for (const QString& name : namesOfKind(layout::Kind::OptionButton))
            if (static_cast<QRadioButton*>(window.control(elementNamed(name)))->isChecked()
                != record.chosen(name))
                return QString("%1 is %2 against the user's clicks")
                    .arg(name, record.chosen(name) ? "not chosen" : "chosen");
        return {};
    }

    QString showingMismatch(const MainWindow& window, const UserRecord& record)
    {
        for (const auto& [name, shown] : record.shown()) {
            const layout::ElementId element = elementNamed(name);
            const QWidget* control = window.control(element);
            const bool actual = control ? !control->isHidden() : window.drawn(element)->isShown();
            if (actual != shown)
                return QString("%1 is %2, after what the user did it must be %3")
                    .arg(name, actual ? "shown" : "hidden", shown ? "shown" : "hidden");
        }
        return {};
    }

} // namespace

QString recordMismatch(const MainWindow& window, const UserRecord& record)
{
    if (QString fault = controlsMismatch(window, record); !fault.isEmpty())
        return fault;
    const optics::Refraction expected = record.drawn();
    if (!(window.state().drawn == expected))
        return QString("draws %1/%2x%3, the user's settings give %4/%5x%6")
            .arg(window.state().drawn.sphere)
            .arg(window.state().drawn.cylinder)
            .arg(window.state().drawn.axis)
            .arg(expected.sphere)
            .arg(expected.cylinder)
            .arg(expected.axis);
    // Before the first change nothing is computed; the rays still meet at the retina.
    if (window.drawn(layout::id("Line26"))->isShown() || expected.sphere != 0
        || expected.cylinder != 0)
        if (QString fault = diagramMismatch(window, expected); !fault.isEmpty())
            return fault;
    if (QString fault = showingMismatch(window, record); !fault.isEmpty())
        return fault;
    const optics::Language language = record.language();
    if (window.language() != language)
        return "the window speaks the other language than the user chose";
    const DrawnElement* sentence = window.drawn(layout::id("Label6"));
    if (sentence->isShown()
        && sentence->text() != QString::fromStdString(optics::residualMessage(expected, language)))
        return "the residual sentence says " + sentence->text();
    if (QString fault = readoutMismatch(window, language); !fault.isEmpty())
        return fault;
    return languageProbe::textNotIn(window, language);
}

} // namespace probe
