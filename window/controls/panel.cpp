#include "panel.h"

#include "canvas.h"
#include "colours.h"
#include "fonts.h"
#include "translation.h"

#include <QPainter>

namespace {

// Distance of the caption from the panel's left edge, logical pixels.
constexpr int kCaptionIndent = 8;

} // namespace

Panel::Panel(const layout::Element& row, QWidget* parent)
    : QWidget(parent)
    , m_row(row)
    , m_canvas(new Canvas(this))
    , m_captionFont(fonts::fontFor(row.font))
{
}

void Panel::setScale(double scale)
{
    m_scale = scale;
    m_canvas->setScale(scale);
    update();
}

void Panel::resizeEvent(QResizeEvent* event)
{
    m_canvas->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor back = colourOf(m_row.back, palette(), palette().color(QPalette::Button));
    painter.fillRect(rect(), back);
    const QString caption = translation::ofTable(m_row.text);
    if (caption.isEmpty())
        return;
    // Laid out in the logical pixels of 100 % and magnified.
    painter.scale(m_scale, m_scale);
    const QRect area(0, 0, qRound(width() / m_scale), qRound(height() / m_scale));

    // An etched border (a dark line with a light one inside) through the middle of the caption.
    // The caption's font is the panel's own; the controls inside keep theirs.
    painter.setFont(m_captionFont);
    const QFontMetrics metrics(m_captionFont);
    const int top = metrics.height() / 2;
    const QRect frame = area.adjusted(0, top, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));

    const QRect captionBox(
        kCaptionIndent, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
    painter.fillRect(captionBox, back);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionBox, Qt::AlignCenter, caption);
}
