#pragma once

class DrawnElement;
class QPainter;
class QPalette;
class QRectF;

// Paints one label, line or shape in logical pixels, with the desktop colours of palette, cut
// to the canvas rectangle clip.
void paintElement(
    QPainter& painter, const DrawnElement& element, const QPalette& palette, const QRectF& clip);
