/*
 * Compares a MainWindow with the UserRecord that a player filled as it acted, and returns the
 * first disagreement as text, or empty when all agree. recordMismatch runs its checks in a fixed
 * order: scroll bars and options, the drawn refraction, the any-axis flag and the practice mask,
 * the diagram, what only the any-axis mode draws, what is shown, the language, the residual
 * sentence, the read-outs and the remaining text. The helpers each return empty when their part
 * agrees.
 */
#include "record_probe.h"

#include "any_axis_view.h"
#include "diagram_element.h"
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
            // static_cast relies on every name of the ScrollBar kind being a QScrollBar. Each
            // value must equal the record's exactly.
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
            // Names that are widgets use isHidden, the widget's own flag, regardless of its
            // parents. Other names are drawn elements and use isShown.
            const bool actual = control ? !control->isHidden() : window.drawn(element)->isShown();
            if (actual != shown)
                return QString("%1 is %2, after what the user did it must be %3")
                    .arg(name, actual ? "shown" : "hidden", shown ? "shown" : "hidden");
        }
        return {};
    }

    // The principal meridian of the residual nearer vertical, which is drawn blue: the one of
    // 45 ... 134 degrees, the axis or the meridian at right angles to it.
    int blueMeridian(const optics::Refraction& r)
    {
        // For example, axis 30 lies outside 45 to 134, so the blue meridian is 120. Axis 100 is
        // blue itself.
        const int across = r.axis > 90 ? r.axis - 90 : r.axis + 90;
        return r.axis >= 45 && r.axis <= 134 ? r.axis : across;
    }

    // What only the any-axis mode draws: the pencils' and the power cross's labels, the turn of
    // everything that shows a meridian's direction, and the residual's other forms in the
    // sentence's hint. Out of the mode, none of it.
    QString anyAxisMismatch(const MainWindow& window, const UserRecord& record)
    {
        const optics::Refraction r = record.drawn();
        const bool drawn = record.anyAxis() && record.diagramDrawn();
        // The turn is the blue meridian minus 90. For example, blue 120 turns each listed element
        // by 30. Outside the mode, or with no diagram, every turn must be 0.
        const double turn = drawn ? blueMeridian(r) - 90 : 0;
        for (const char* name :
            { "Shape4", "Line32", "Line33", "Line35", "Line36", "Line37", "Line38" })
            if (drawnNamed(window, name)->turn() != turn)
                return QString("%1 is turned by %2 degrees, the residual %3/%4x%5 turns it by %6")
                    .arg(name)
                    .arg(drawnNamed(window, name)->turn())
                    .arg(r.sphere)
                    .arg(r.cylinder)
                    .arg(r.axis)
                    .arg(turn);
        if (drawn) {
            const int blue = blueMeridian(r);
            // The power along the axis is the sphere, and across it the sphere plus the cylinder.
            // For example, 1/-2x30 has blue 120 with power -1, and magenta 30 with power 1.
            const double bluePower = blue == r.axis ? r.sphere : r.sphere + r.cylinder;
            const double magentaPower = blue == r.axis ? r.sphere + r.cylinder : r.sphere;
            const int magenta = blue == r.axis ? (r.axis > 90 ? r.axis - 90 : r.axis + 90) : r.axis;
            const auto label = [&record](int meridian, double power) {
                optics::Pencil pencil;
                pencil.meridian = meridian;
                pencil.power = power;
                return QString::fromStdString(optics::pencilLabel(pencil, record.language()));
            };
            // Label7 and Label9 must both carry the blue pencil's label, and Label8 and Label10
            // the magenta one's, in the recorded language.
            for (const auto& [name, text] : { std::pair { "Label7", label(blue, bluePower) },
                     std::pair { "Label9", label(blue, bluePower) },
                     std::pair { "Label8", label(magenta, magentaPower) },
                     std::pair { "Label10", label(magenta, magentaPower) } })
                if (drawnNamed(window, name)->text() != text)
                    return QString("%1 reads %2, expected %3")
                        .arg(name, drawnNamed(window, name)->text(), text);
        }
        const DrawnElement* sentence = window.drawn(layout::id("Label6"));
        // The hint is expected only in the any-axis mode while the sentence shows. Otherwise it
        // must be empty.
        const QString note = record.anyAxis() && sentence->isShown()
            ? QString::fromStdString(optics::residualDetails(r, record.language()))
            : QString();
        if (sentence->isShown() && sentence->note() != note)
            return "the residual sentence's hint adds " + sentence->note() + ", expected " + note;
        return {};
    }

    // The eye's mask stands exactly while a practice round runs: then the residual sentence and
    // every element the diagram moves are masked, out of one, nothing is.
    QString maskMismatch(const MainWindow& window, const UserRecord& record)
    {
        if (window.isEyeHidden() != record.eyeHidden())
            return QString("the eye is %1 against the user's practice rounds")
                .arg(record.eyeHidden() ? "shown" : "hidden");
        using layout::Kind;
        // Outside a round, no label, line, oval, circle or rectangle may be masked.
        for (const Kind kind :
            { Kind::Label, Kind::Line, Kind::Oval, Kind::Circle, Kind::Rectangle })
            for (const QString& name : namesOfKind(kind))
                if (drawnNamed(window, name)->isMasked() && !record.eyeHidden())
                    return name + " is masked with no round running";
        if (!record.eyeHidden())
            return {};
        // During a round, every diagram element must be masked, as must the residual sentence.
        for (std::size_t i = 0; i < optics::kDiagramElementCount; ++i) {
            const QString name = QString::fromUtf8(optics::nameOf(optics::DiagramElement(i)));
            if (!drawnNamed(window, name)->isMasked())
                return name + " shows the hidden eye's light";
        }
        if (!window.drawn(layout::id("Label6"))->isMasked())
            return "the residual sentence tells the hidden eye";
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
    if (window.isAnyAxisMode() != record.anyAxis())
        return QString("the any-axis mode is %1 against the user's commands")
            .arg(record.anyAxis() ? "off" : "on");
    if (QString fault = maskMismatch(window, record); !fault.isEmpty())
        return fault;
    // Before the first change nothing is computed; the rays still meet at the retina. In the
    // any-axis mode the pencils are the residual's principal meridians, drawn as at 90 or 180.
    const double retina = layout::row(layout::id("Line25")).ends.x1;
    const optics::Refraction pencils = record.anyAxis()
        ? optics::anyAxisSideView(expected, record.eyeAxis(), retina).drawn
        : expected;
    // The diagram is checked once Line26 shows or the drawn refraction has a non-zero sphere or
    // cylinder.
    if (window.drawn(layout::id("Line26"))->isShown() || expected.sphere != 0
        || expected.cylinder != 0)
        if (QString fault = diagramMismatch(window, pencils); !fault.isEmpty())
            return fault;
    if (QString fault = anyAxisMismatch(window, record); !fault.isEmpty())
        return fault;
    if (QString fault = showingMismatch(window, record); !fault.isEmpty())
        return fault;
    const optics::Language language = record.language();
    if (window.language() != language)
        return "the window speaks the other language than the user chose";
    const DrawnElement* sentence = window.drawn(layout::id("Label6"));
    // The sentence must read the residual message for the expected refraction, in the recorded
    // language.
    if (sentence->isShown()
        && sentence->text() != QString::fromStdString(optics::residualMessage(expected, language)))
        return "the residual sentence says " + sentence->text();
    if (QString fault = readoutMismatch(window, language); !fault.isEmpty())
        return fault;
    return languageProbe::textNotIn(window, language);
}

} // namespace probe
