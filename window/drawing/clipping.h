#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <optional>

// Cuts the drawing's geometry to its canvas. A line of the diagram can run far past the window
// (the optical axis does, and so does an unbounded focal line), and the painter may not clip it:
// clipping a painter that renders into a PDF misplaces the drawing.
namespace clipping {

// The part of a segment inside the rectangle, if any (Liang-Barsky).
std::optional<QLineF> clipLine(const QLineF& line, const QRectF& rect);

// An ellipse as a closed polygon, fine enough that no chord strays more than a twentieth of a
// pixel from the curve.
QPolygonF ellipsePolygon(const QRectF& box);

} // namespace clipping
