#include "element_painter.h"

#include "clipping.h"
#include "colours.h"
#include "drawn_element.h"
#include "fonts.h"
#include "twips.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTransform>

#include <algorithm>

namespace {

using layout::Kind;

// A pen of a whole number of pixels. Dashes and dots show only on one-pixel lines; their
// lengths are in pixels, as a thin line's pattern is on screen.
QPen penFor(const layout::Element& row, const QPalette& palette)
{
    QPen pen(colourOf(row.fore, palette, palette.color(QPalette::WindowText)), row.penWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (row.penWidth == 1 && row.stroke == layout::Stroke::Dash)
        pen.setDashPattern({ 18, 6 });
    else if (row.penWidth == 1 && row.stroke == layout::Stroke::Dot)
        pen.setDashPattern({ 3, 3 });
    return pen;
}

// An odd pen width centred on a whole pixel would smear over two; centre it on the pixel.
qreal pixelCentre(int penWidth) { return penWidth % 2 ? 0.5 : 0.0; }

void paintLine(
    QPainter& painter, const DrawnElement& e, const QPalette& palette, const QRectF& clip)
{
    const qreal offset = pixelCentre(e.row().penWidth);
    const QPointF a = e.turned({ e.x1(), e.y1() }), b = e.turned({ e.x2(), e.y2() });
    const QLineF line(QPointF(twips::toPixels(a.x()) + offset, twips::toPixels(a.y()) + offset),
        QPointF(twips::toPixels(b.x()) + offset, twips::toPixels(b.y()) + offset));
    if (const auto visible = clipping::clipLine(line, clip)) {
        const QPen pen = penFor(e.row(), palette);
        painter.setPen(pen);
        painter.drawLine(*visible);
        if (e.row().penWidth > 1) {
            const qreal r = e.row().penWidth / 2.0;
            painter.setPen(Qt::NoPen);
            painter.setBrush(pen.color());
            painter.drawEllipse(visible->p1(), r, r);
            painter.drawEllipse(visible->p2(), r, r);
        }
    }
}

// A shape that runs past the canvas: its fill cut to the canvas, its outline drawn only where it
// lies inside.
void paintCutShape(QPainter& painter, const QPolygonF& outline, const QRectF& clip)
{
    if (painter.brush().style() != Qt::NoBrush) {
        QPainterPath area;
        area.addPolygon(outline);
        QPainterPath canvas;
        canvas.addRect(clip);
        painter.fillPath(area.intersected(canvas), painter.brush());
    }
    if (painter.pen().style() == Qt::NoPen)
        return;
    QPainterPath visible;
    for (qsizetype i = 1; i < outline.size(); ++i)
        if (const auto piece = clipping::clipLine(QLineF(outline[i - 1], outline[i]), clip)) {
            if (visible.currentPosition() != piece->p1() || visible.elementCount() == 0)
                visible.moveTo(piece->p1());
            visible.lineTo(piece->p2());
        }
    painter.strokePath(visible, painter.pen());
}

void paintShape(
    QPainter& painter, const DrawnElement& e, const QPalette& palette, const QRectF& clip)
{
    const layout::Element& row = e.row();
    QRectF box = twips::toPixels(QRectF(e.left(), e.top(), e.width(), e.height())).normalized();
    if (row.kind == Kind::Circle) {
        const qreal side = std::min(box.width(), box.height());
        box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    // The border lies inside the box.
    const qreal inset = row.penWidth / 2.0;
    box.adjust(inset, inset, -inset, -inset);
    painter.setPen(row.penWidth > 0 ? penFor(row, palette) : QPen(Qt::NoPen));
    painter.setBrush(
        row.back.isSet() ? QBrush(colourOf(row.back, palette, Qt::white)) : QBrush(Qt::NoBrush));
    if (e.turn() != 0) {
        // Turned about the middle of its box, counter-clockwise as seen on a y-down screen.
        QTransform turn;
        turn.translate(box.center().x(), box.center().y());
        turn.rotate(-e.turn());
        turn.translate(-box.center().x(), -box.center().y());
        const QPolygonF outline
            = turn.map(row.kind == Kind::Rectangle ? QPolygonF(box) << box.topLeft()
                                                   : clipping::ellipsePolygon(box));
        if (clip.contains(outline.boundingRect().adjusted(-inset, -inset, inset, inset))) {
            painter.save();
            painter.setTransform(turn, true);
            if (row.kind == Kind::Rectangle)
                painter.drawRect(box);
            else
                painter.drawEllipse(box);
            painter.restore();
        } else {
            paintCutShape(painter, outline, clip);
        }
        return;
    }
    const bool inside = clip.contains(box.adjusted(-inset, -inset, inset, inset));
    if (row.kind == Kind::Rectangle && inside) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawRect(box);
        painter.restore();
    } else if (inside)
        painter.drawEllipse(box);
    else
        paintCutShape(painter,
            row.kind == Kind::Rectangle ? QPolygonF(box) << box.topLeft()
                                        : clipping::ellipsePolygon(box),
            clip);
}

void paintLabel(QPainter& painter, const DrawnElement& e, const QPalette& palette)
{
    const layout::Element& row = e.row();
    const QRectF box = twips::toPixels(QRectF(e.left(), e.top(), e.width(), e.height()));
    if (row.opaque)
        painter.fillRect(box, colourOf(row.back, palette, palette.color(QPalette::Button)));
    // Every text of the program fits its box (a test checks the widest), so the painter is
    // not clipped: clipping the painter that renders the window into a PDF misplaces it.
    painter.setFont(fonts::fontFor(row.font));
    painter.setPen(colourOf(row.fore, palette, palette.color(QPalette::WindowText)));
    const int align = Qt::AlignTop | Qt::TextWordWrap
        | (row.align == layout::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
    painter.drawText(box, align, e.text());
}

} // namespace

void paintElement(
    QPainter& painter, const DrawnElement& element, const QPalette& palette, const QRectF& clip)
{
    switch (element.row().kind) {
    case Kind::Line:
        paintLine(painter, element, palette, clip);
        break;
    case Kind::Oval:
    case Kind::Circle:
    case Kind::Rectangle:
        paintShape(painter, element, palette, clip);
        break;
    case Kind::Label:
        paintLabel(painter, element, palette);
        break;
    default:
        break;
    }
}
