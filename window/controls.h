#pragma once

#include "layout_types.h"

class QStyle;
class QWidget;

// Builds the widget for a control of the layout table (not a panel): placed, coloured, with its
// text, tooltip, start state and a name and description for screen readers. scrollStyle is
// given to scroll bars.
QWidget* createControl(const layout::Element& row, QWidget* parent, QStyle* scrollStyle);

// Gives a control of the table its name, place, tooltip, description and start visibility.
void placeControl(QWidget* widget, const layout::Element& row);

// Names and describes a control for screen readers from its text and tooltip.
void describeForAccessibility(QWidget* widget, const layout::Element& row);
