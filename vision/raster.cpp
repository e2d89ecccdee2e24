#include "raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vision {

namespace {

    // Samples along each side of a pixel that an outline crosses.
    constexpr int kSamples = 16;
    // Half the diagonal of a pixel: a pixel whose centre is farther than this from every
    // outline lies wholly inside or wholly outside.
    constexpr double kHalfDiagonal = 0.7072;

    Point unitVector(GapDirection direction)
    {
        switch (direction) {
        case GapDirection::Right:
            return { 1, 0 };
        case GapDirection::Up:
            return { 0, -1 };
        case GapDirection::Left:
            return { -1, 0 };
        case GapDirection::Down:
            return { 0, 1 };
        }
        return { 1, 0 };
    }

    double distance(const Bar& bar, Point p)
    {
        const double dx = bar.to.x - bar.from.x;
        const double dy = bar.to.y - bar.from.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        const double ux = dx / length;
        const double uy = dy / length;
        const double rx = p.x - (bar.from.x + bar.to.x) / 2;
        const double ry = p.y - (bar.from.y + bar.to.y) / 2;
        const double along = rx * ux + ry * uy;
        const double across = rx * uy - ry * ux;
        return std::max(std::fabs(along) - length / 2, std::fabs(across) - bar.width / 2);
    }

    double distance(const LandoltShape& ring, Point p)
    {
        const double rx = p.x - ring.centre.x;
        const double ry = p.y - ring.centre.y;
        const double r = std::sqrt(rx * rx + ry * ry);
        const double annulus = std::max(r - 2.5 * ring.gap, 1.5 * ring.gap - r);
        const Point u = unitVector(ring.direction);
        const double along = rx * u.x + ry * u.y;
        const double across = std::fabs(rx * u.y - ry * u.x);
        const double slot = std::max(-along, across - ring.gap / 2);
        return std::max(annulus, -slot);
    }

    struct Box {
        int left, top, right, bottom; // inclusive pixel indices
    };

    Box boundingBox(const Shape& shape, int width, int height)
    {
        double x0, y0, x1, y1;
        if (const auto* bar = std::get_if<Bar>(&shape)) {
            const double pad = bar->width / 2;
            x0 = std::min(bar->from.x, bar->to.x) - pad;
            x1 = std::max(bar->from.x, bar->to.x) + pad;
            y0 = std::min(bar->from.y, bar->to.y) - pad;
            y1 = std::max(bar->from.y, bar->to.y) + pad;
        } else {
            const auto& ring = std::get<LandoltShape>(shape);
            const double r = 2.5 * ring.gap;
            x0 = ring.centre.x - r;
            x1 = ring.centre.x + r;
            y0 = ring.centre.y - r;
            y1 = ring.centre.y + r;
        }
        return { std::clamp(static_cast<int>(std::floor(x0)) - 1, 0, width - 1),
            std::clamp(static_cast<int>(std::floor(y0)) - 1, 0, height - 1),
            std::clamp(static_cast<int>(std::floor(x1)) + 1, 0, width - 1),
            std::clamp(static_cast<int>(std::floor(y1)) + 1, 0, height - 1) };
    }

    bool contains(const Box& box, int x, int y)
    {
        return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
    }

} // namespace

double signedDistance(const Shape& shape, Point p)
{
    return std::visit([p](const auto& s) { return distance(s, p); }, shape);
}

GreyImage rasterise(int width, int height, std::span<const Shape> shapes)
{
    GreyImage image = GreyImage::filled(width, height, 1.0f);
    if (width <= 0 || height <= 0)
        return image;
    std::vector<Box> boxes;
    boxes.reserve(shapes.size());
    for (const Shape& shape : shapes)
        boxes.push_back(boundingBox(shape, width, height));

    // First the pixels each shape covers wholly; those an outline may cross wait for sampling.
    enum : unsigned char { Open, Edge, Covered };
    std::vector<unsigned char> state(image.luminance.size(), Open);
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        const Box& box = boxes[s];
        for (int y = box.top; y <= box.bottom; ++y) {
            for (int x = box.left; x <= box.right; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                if (state[i] == Covered)
                    continue;
                const double d = signedDistance(shapes[s], { x + 0.5, y + 0.5 });
                if (d < -kHalfDiagonal)
                    state[i] = Covered;
                else if (d <= kHalfDiagonal)
                    state[i] = Edge;
            }
        }
    }

    std::vector<const Shape*> near;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            if (state[i] == Covered) {
                image.luminance[i] = 0.0f;
                continue;
            }
            if (state[i] != Edge)
                continue;
            near.clear();
            for (std::size_t s = 0; s < shapes.size(); ++s) {
                if (contains(boxes[s], x, y))
                    near.push_back(&shapes[s]);
            }
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Point p { x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples };
                    for (const Shape* shape : near) {
                        if (signedDistance(*shape, p) < 0) {
                            ++inside;
                            break;
                        }
                    }
                }
            }
            image.luminance[i] = 1.0f - static_cast<float>(inside) / (kSamples * kSamples);
        }
    }
    return image;
}

} // namespace vision
