#include "canvas.h"

#include "drawn_element.h"
#include "element_painter.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

Canvas::Canvas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("canvas"));
    // The drawing is transparent where nothing is drawn: the container's background shows.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void Canvas::addElement(DrawnElement* element)
{
    m_elements.append(element);
    connect(element, &DrawnElement::changed, this, [this](const QRectF& area) {
        update(QRectF(area.topLeft() * m_scale, area.size() * m_scale).toAlignedRect());
    });
}

void Canvas::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    update();
}

QRectF Canvas::areaOf(const DrawnElement& element) const
{
    const QRectF bounds = element.bounds();
    return { bounds.topLeft() * m_scale, bounds.size() * m_scale };
}

const DrawnElement* Canvas::tooltipElementAt(const QPointF& point) const
{
    for (const DrawnElement* e : m_elements) {
        if (e->isVisible() && *e->row().tooltip && areaOf(*e).contains(point))
            return e;
    }
    return nullptr;
}

void Canvas::paintElements(QPainter& painter, const QRegion& area) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(m_scale, m_scale);
    // The canvas in the logical pixels of 100 %, where the elements are laid out.
    const QRectF clip(QPointF(0, 0), QSizeF(size()) / m_scale);
    for (auto it = m_elements.crbegin(); it != m_elements.crend(); ++it) {
        const DrawnElement* e = *it;
        if (e->isVisible() && area.intersects(areaOf(*e).toAlignedRect()))
            paintElement(painter, *e, palette(), clip);
    }
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintElements(painter, event->region());
}

bool Canvas::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const DrawnElement* e = tooltipElementAt(help->pos())) {
            QToolTip::showText(help->globalPos(), e->toolTip(), this, areaOf(*e).toAlignedRect());
            return true;
        }
        // Nothing drawn here has a hint of its own: the container below (a panel, or the
        // window) shows its own, as it would without a drawing on top of it.
        event->ignore();
        return false;
    }
    return QWidget::event(event);
}
