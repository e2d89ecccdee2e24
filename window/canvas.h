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

    // The front-most shown element under a point (logical pixels) that has a tooltip.
    const DrawnElement* tooltipElementAt(const QPointF& point) const;

    // Paints every shown element onto painter, in overlap order.
    void paintElements(QPainter& painter, const QRegion& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QList<DrawnElement*> m_elements;
};
