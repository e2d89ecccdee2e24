#pragma once

#include "layout_types.h"

class QPoint;
class QStyle;
class QWidget;

// Builds the widget for a control of the layout table (not a panel): placed, coloured, with its
// text, tooltip, start state, a name and description for screen readers, and the window's style
// for its controls.
QWidget* createControl(const layout::Element& row, QWidget* parent, QStyle* style);

// Gives a control of the table its name, place, tooltip, description and start visibility.
void placeControl(QWidget* widget, const layout::Element& row);

// Gives a control of the table its texts in the language shown: caption, tooltip, and the
// name and description screen readers say. A read-out's own text is the window's to write.
void translateControl(QWidget* widget, const layout::Element& row);

// Names and describes a control for screen readers from its text and tooltip.
void describeForAccessibility(QWidget* widget, const layout::Element& row);

// Lays a control of the table out at a zoom (scale 1 for 100 %): its box magnified, at origin
// (logical pixels) when it stands in the client area itself, its font and margins grown.
void zoomControl(QWidget* widget, const layout::Element& row, double scale, QPoint origin);
