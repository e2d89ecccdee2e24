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
    // Pixel for pixel, from a whole device pixel: the picture is in the screen's format and its
    // pixels are the device's, so painting it is a copy. (Giving the picture the ratio instead
    // would copy it on every paint.)
    const double ratio = devicePixelRatioF();
    const QImage& picture = m_source(side());
    const QSize device = (QSizeF(size()) * ratio).toSize();
    const QPoint corner(
        (device.width() - picture.width()) / 2, (device.height() - picture.height()) / 2);
    painter.drawImage(QRectF(QPointF(corner) / ratio, QSizeF(picture.size()) / ratio), picture);
}
