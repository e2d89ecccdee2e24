#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Lets a screen reader find the drawing's labels: the title, the scale, and above all the
// residual sentence under the diagram. Install with QAccessible::installFactory.
QAccessibleInterface* canvasAccessibleFactory(const QString& className, QObject* object);
