#pragma once

#include <QList>
#include <QWidget>

class DrawnElement;

// The drawing of one container (the client area or a panel): its labels, lines and shapes,
// painted below every control. This is the one place that decides the paint order: the
// elements are kept front to back, as the layout table lists them, and painted back to front.
class Canvas : public QWidget {
    Q_OBJECT

public:
    explicit Canvas(QWidget* parent);

    // Appends an element behind those already added.
    void addElement(DrawnElement* element);
    const QList<DrawnElement*>& elements() const { return m_elements; }

    // The window's zoom as a factor (1 for 100 %): the drawing is laid out in the logical pixels
    // of 100 % and drawn magnified, as vectors.
    void setScale(double scale);
    double scale() const { return m_scale; }

    // What an element covers on the canvas as shown, logical pixels of the canvas.
    QRectF areaOf(const DrawnElement& element) const;

    // The front-most shown element under a point (logical pixels of the canvas) that has a
    // tooltip.
    const DrawnElement* tooltipElementAt(const QPointF& point) const;

    // Paints every shown element that meets area (logical pixels of the canvas) onto painter,
    // in overlap order.
    void paintElements(QPainter& painter, const QRegion& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QList<DrawnElement*> m_elements;
    double m_scale = 1.0;
};
