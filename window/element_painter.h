#pragma once

class DrawnElement;
class QPainter;
class QPalette;

// Paints one label, line or shape in logical pixels, with the desktop colours of palette.
void paintElement(QPainter& painter, const DrawnElement& element, const QPalette& palette);
