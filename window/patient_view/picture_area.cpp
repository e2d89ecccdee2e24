#include "picture_area.h"

#include "view_settings.h"

#include <QPainter>

#include <algorithm>

PictureArea::PictureArea(Source source, int side, QWidget* parent)
    : QWidget(parent)
    , m_source(std::move(source))
    , m_hint(side, side)
{
    setMinimumSize(vision::kSmallestViewSize, vision::kSmallestViewSize);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int PictureArea::side() const
{
    return std::clamp(qRound(std::min(width(), height()) * devicePixelRatioF()),
        vision::kSmallestViewSize, vision::kLargestViewSize);
}

void PictureArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QImage& picture = m_source(side());
    const QSizeF shown = QSizeF(picture.size()) / devicePixelRatioF();
    const QRectF square(
        QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    painter.drawImage(square, picture);
}
