/*
 * Holds the live state of one drawn element of the layout table: where it is, in four twip values,
 * whether it is shown or masked, its text, note and turn. Each setter changes nothing on an
 * unchanged value; otherwise it tells an active screen reader and emits changed with the pixel
 * area to repaint, which covers both the old and the new place when the element moved or turned.
 * bounds turns the twip place into that pixel area, widened for the pen.
 */
#include "drawn_element.h"

#include "translation.h"
#include "twips.h"

#include <QAccessible>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>

DrawnElement::DrawnElement(const layout::Element& row, QObject* parent)
    : QObject(parent)
    , m_row(row)
    , m_shown(row.shown)
    , m_text(translation::ofTable(row.text))
{
    setObjectName(QString::fromUtf8(row.name));
    // m_place keeps the ends x1, y1, x2, y2 for a line and left, top, width, height for any other
    // kind.
    if (row.kind == layout::Kind::Line)
        m_place
            = { float(row.ends.x1), float(row.ends.y1), float(row.ends.x2), float(row.ends.y2) };
    else
        m_place = { float(row.box.left), float(row.box.top), float(row.box.width),
            float(row.box.height) };
}

void DrawnElement::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
    }
    // Emitted on hiding too, so the area it covered is repainted.
    emit changed(bounds());
}

void DrawnElement::setMasked(bool masked)
{
    if (masked == m_masked)
        return;
    m_masked = masked;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, masked ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&event);
    }
    // Masking a hidden element needs no repaint.
    if (m_shown)
        emit changed(bounds());
}

void DrawnElement::setText(const QString& text)
{
    // Once text is set here, translate no longer replaces it with the table's.
    m_written = true;
    showText(text);
}

void DrawnElement::translate()
{
    if (!m_written)
        showText(translation::ofTable(m_row.text));
}

void DrawnElement::showText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (m_shown)
        emit changed(bounds());
}

QString DrawnElement::toolTip() const
{
    const QString hint = translation::ofTable(m_row.tooltip);
    // The note goes on its own line below the table's hint.
    return m_note.isEmpty() ? hint : hint + u'\n' + m_note;
}

void DrawnElement::setNote(const QString& note)
{
    if (note == m_note)
        return;
    m_note = note;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void DrawnElement::setTurn(double degrees)
{
    if (degrees == m_turn)
        return;
    // The old area is taken before the turn so the repaint covers where it was as well as where it
    // goes.
    const QRectF before = m_shown ? bounds() : QRectF();
    m_turn = degrees;
    if (m_shown)
        emit changed(before.united(bounds()));
}

QPointF DrawnElement::turned(QPointF twips) const
{
    if (m_turn == 0)
        return twips;
    // The turn pivots about the middle of the line or of the box.
    const QPointF middle = m_row.kind == layout::Kind::Line
        ? QPointF(x1() + x2(), y1() + y2()) / 2
        : QPointF(left() + width() / 2, top() + height() / 2);
    // On a screen with y downwards a turn counter-clockwise as seen is a negative rotation.
    QTransform turn;
    turn.translate(middle.x(), middle.y());
    // Example: at 90 degrees a point one twip right of the middle maps to one twip above it,
    // counter-clockwise on the screen.
    turn.rotate(-m_turn);
    turn.translate(-middle.x(), -middle.y());
    return turn.map(twips);
}

void DrawnElement::moveTo(double a, double b, double c, double d)
{
    optics::ElementUpdate update;
    if (m_row.kind == layout::Kind::Line) {
        update.x1 = a;
        update.y1 = b;
        update.x2 = c;
        update.y2 = d;
    } else {
        update.left = a;
        update.top = b;
        update.width = c;
        update.height = d;
    }
    // a, b, c, d are x1, y1, x2, y2 for a line and left, top, width, height otherwise.
    apply(update);
}

void DrawnElement::apply(const optics::ElementUpdate& update)
{
    const QRectF before = m_shown ? bounds() : QRectF();
    if (m_row.kind == layout::Kind::Line) {
        setPlace(0, update.x1);
        setPlace(1, update.y1);
        setPlace(2, update.x2);
        setPlace(3, update.y2);
    } else {
        setPlace(0, update.left);
        setPlace(1, update.top);
        setPlace(2, update.width);
        setPlace(3, update.height);
    }
    if (update.visible)
        m_shown = *update.visible;
    // An element hidden before and after gives two empty areas, so no signal is sent.
    const QRectF after = m_shown ? bounds() : QRectF();
    if (before != after)
        emit changed(before.united(after));
}

void DrawnElement::setPlace(std::size_t index, const std::optional<double>& value)
{
    // An absent field leaves its value as it was, so an update may move a single coordinate.
    if (value)
        m_place[index] = static_cast<float>(*value);
}

QRectF DrawnElement::bounds() const
{
    // Half a pen and a pixel of antialiasing on every side.
    const qreal margin = m_row.penWidth / 2.0 + 1.0;
    QRectF area;
    if (m_turn != 0) {
        const QPolygonF corners = m_row.kind == layout::Kind::Line
            ? QPolygonF({ turned({ x1(), y1() }), turned({ x2(), y2() }) })
            : QPolygonF({ turned({ left(), top() }), turned({ left() + width(), top() }),
                turned({ left() + width(), top() + height() }),
                turned({ left(), top() + height() }) });
        // The bounding box of the turned corners, converted from twips to pixels.
        area = twips::toPixels(corners.boundingRect());
    } else if (m_row.kind == layout::Kind::Line) {
        const QPointF a(twips::toPixels(x1()), twips::toPixels(y1()));
        const QPointF b(twips::toPixels(x2()), twips::toPixels(y2()));
        // Normalized so a line running up or left still has a positive width and height.
        area = QRectF(a, b).normalized();
    } else {
        area = twips::toPixels(QRectF(left(), top(), width(), height())).normalized();
    }
    return area.adjusted(-margin, -margin, margin, margin);
}
