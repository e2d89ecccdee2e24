#include "clipping.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace clipping {

std::optional<QLineF> clipLine(const QLineF& line, const QRectF& rect)
{
    const double dx = line.dx(), dy = line.dy();
    double t0 = 0, t1 = 1;
    // Each edge as p * t <= q.
    const double p[] = { -dx, dx, -dy, dy };
    const double q[] = { line.x1() - rect.left(), rect.right() - line.x1(), line.y1() - rect.top(),
        rect.bottom() - line.y1() };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt; // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return QLineF(line.pointAt(t0), line.pointAt(t1));
}

QPolygonF ellipsePolygon(const QRectF& box)
{
    const double rx = box.width() / 2, ry = box.height() / 2;
    // A chord of angle a strays r * (1 - cos(a / 2)) from the curve; keep that under 0.05.
    const double r = std::max({ rx, ry, 1.0 });
    const double step = 2 * std::acos(std::max(0.0, 1 - 0.05 / r));
    const int n = std::clamp(int(std::ceil(2 * M_PI / step)), 32, 8192);
    QPolygonF polygon;
    polygon.reserve(n + 1);
    const QPointF c = box.center();
    for (int i = 0; i <= n; ++i) {
        const double a = 2 * M_PI * i / n;
        polygon << QPointF(c.x() + rx * std::cos(a), c.y() + ry * std::sin(a));
    }
    return polygon;
}

} // namespace clipping
