#include "view_blur.h"

#include "bessel.h"

#include <kiss_fft.h>
#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vision {

namespace {

    // Step of the table of 2 J1(ρ) / ρ. Linear interpolation between steps of 1/64 is within
    // 1e-5 of the function, whose second derivative never exceeds 1/4.
    constexpr double kTransferStep = 1.0 / 64.0;
    // Transforms of this many sizes are kept; a view blurred at a few sizes of ellipse in turn
    // computes each spectrum once.
    constexpr std::size_t kKeptTransforms = 6;
    // Columns transformed back before their rows in the view are copied out together.
    constexpr int kBlock = 8;
    // A pixel darker than this is ink.
    constexpr float kWhite = 1.0f - 1e-6f;

    // Transform length that keeps ink within [first, last] of a view `size` long from wrapping
    // round onto the view when spread by `halfExtent` pixels each way.
    int transformLength(int size, int first, int last, double halfExtent)
    {
        const int spread = static_cast<int>(std::ceil(halfExtent)) + 2;
        const int reach = std::max(last, size - 1 - first);
        return fastTransformSize(std::max(size, spread + reach + 1));
    }

} // namespace

int fastTransformSize(int n)
{
    // 2^k, 5/4 · 2^k and 3/2 · 2^k: three sizes an octave keep the spectra few as the blur
    // grows and shrinks, and the transform of each is fast.
    int octave = 4;
    while (true) {
        for (int size : { octave, octave / 4 * 5, octave / 2 * 3 }) {
            if (size >= n)
                return size;
        }
        octave *= 2;
    }
}

// The plans of one transform size and the target's ink spectrum at that size, stored as
// columns: m_spectrum[u * height + v] for horizontal frequency u in [0, width / 2] and vertical
// frequency v in [0, height).
struct ViewBlur::Transform {
    int width = 0;
    int height = 0;
    kiss_fftr_cfg rowForward = nullptr;
    kiss_fftr_cfg rowInverse = nullptr;
    kiss_fft_cfg columnForward = nullptr;
    kiss_fft_cfg columnInverse = nullptr;
    std::vector<kiss_fft_cpx> spectrum;
    // The vertical frequency of each row of a column, cycles per pixel.
    std::vector<float> verticalFrequency;

    Transform(int w, int h)
        : width(w)
        , height(h)
        , rowForward(kiss_fftr_alloc(w, 0, nullptr, nullptr))
        , rowInverse(kiss_fftr_alloc(w, 1, nullptr, nullptr))
        , columnForward(kiss_fft_alloc(h, 0, nullptr, nullptr))
        , columnInverse(kiss_fft_alloc(h, 1, nullptr, nullptr))
        , verticalFrequency(h)
    {
        for (int v = 0; v < h; ++v)
            verticalFrequency[v] = static_cast<float>(v < (h + 1) / 2 ? v : v - h) / h;
    }
    ~Transform()
    {
        kiss_fftr_free(rowForward);
        kiss_fftr_free(rowInverse);
        kiss_fft_free(columnForward);
        kiss_fft_free(columnInverse);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    int frequencies() const { return width / 2 + 1; }
};

struct ViewBlur::Workspace {
    std::vector<float> steps;
    std::vector<kiss_fft_cpx> column;
    std::vector<kiss_fft_cpx> columns;
    std::vector<kiss_fft_cpx> rows;
    std::vector<float> line;
};

ViewBlur::ViewBlur(GreyImage target, AngularScale scale)
    : m_target(std::move(target))
    , m_scale(scale)
    , m_work(std::make_unique<Workspace>())
{
    for (int y = 0; y < m_target.height; ++y) {
        for (int x = 0; x < m_target.width; ++x) {
            if (m_target.at(x, y) >= kWhite)
                continue;
            if (m_blank) {
                m_inkLeft = m_inkRight = x;
                m_inkTop = m_inkBottom = y;
                m_blank = false;
            }
            m_inkLeft = std::min(m_inkLeft, x);
            m_inkRight = std::max(m_inkRight, x);
            m_inkTop = std::min(m_inkTop, y);
            m_inkBottom = std::max(m_inkBottom, y);
        }
    }
}

ViewBlur::~ViewBlur() = default;

int ViewBlur::transformWidth(const PixelEllipse& ellipse) const
{
    return transformLength(m_target.width, m_inkLeft, m_inkRight, ellipse.halfExtentX());
}

int ViewBlur::transformHeight(const PixelEllipse& ellipse) const
{
    return transformLength(m_target.height, m_inkTop, m_inkBottom, ellipse.halfExtentY());
}

ViewBlur::Transform& ViewBlur::transformFor(int width, int height)
{
    auto found = std::find_if(m_transforms.begin(), m_transforms.end(),
        [&](const auto& t) { return t->width == width && t->height == height; });
    if (found != m_transforms.end()) {
        std::rotate(m_transforms.begin(), found, found + 1);
        return *m_transforms.front();
    }

    auto transform = std::make_unique<Transform>(width, height);
    const int frequencies = transform->frequencies();
    transform->spectrum.assign(static_cast<std::size_t>(frequencies) * height, kiss_fft_cpx {});
    // Rows of ink, each transformed and written into the columns; rows without ink, and the
    // padding below the view, stay zero.
    std::vector<float> row(width, 0.0f);
    std::vector<kiss_fft_cpx> rowSpectrum(frequencies);
    for (int y = m_inkTop; y <= m_inkBottom; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (int x = m_inkLeft; x <= m_inkRight; ++x)
            row[x] = 1.0f - m_target.at(x, y);
        kiss_fftr(transform->rowForward, row.data(), rowSpectrum.data());
        for (int u = 0; u < frequencies; ++u)
            transform->spectrum[static_cast<std::size_t>(u) * height + y] = rowSpectrum[u];
    }
    std::vector<kiss_fft_cpx> column(height);
    for (int u = 0; u < frequencies; ++u) {
        kiss_fft_cpx* data = &transform->spectrum[static_cast<std::size_t>(u) * height];
        std::copy(data, data + height, column.begin());
        kiss_fft(transform->columnForward, column.data(), data);
    }

    m_transforms.insert(m_transforms.begin(), std::move(transform));
    if (m_transforms.size() > kKeptTransforms)
        m_transforms.pop_back();
    return *m_transforms.front();
}

void ViewBlur::extendTransferTable(double largestArgument)
{
    const auto needed = static_cast<std::size_t>(std::ceil(largestArgument / kTransferStep)) + 2;
    const std::size_t old = m_transfer.size();
    if (needed <= old)
        return;
    m_transfer.resize(needed);
    for (std::size_t i = old; i < needed; ++i)
        m_transfer[i] = static_cast<float>(discTransfer(static_cast<double>(i) * kTransferStep));
}

const GreyImage& ViewBlur::blurred(const BlurEllipse& ellipse)
{
    return blurred(toPixels(ellipse, m_scale));
}

const GreyImage& ViewBlur::blurred(const PixelEllipse& ellipse)
{
    if (m_blank || (ellipse.semiAxis <= 0.0 && ellipse.crossSemiAxis <= 0.0)) {
        m_result = m_target;
        return m_result;
    }

    Transform& t = transformFor(transformWidth(ellipse), transformHeight(ellipse));
    const int frequencies = t.frequencies();
    const int height = m_target.height;
    const int width = m_target.width;

    // ρ = 2π |(a1 f·u1, a2 f·u2)| for frequency f in cycles per pixel, u1 the ellipse's first
    // axis (cos θ, −sin θ) in the view's downward y, u2 at right angles.
    const double c = std::cos(ellipse.angle);
    const double s = std::sin(ellipse.angle);
    const double a1 = 2.0 * std::numbers::pi * ellipse.semiAxis;
    const double a2 = 2.0 * std::numbers::pi * ellipse.crossSemiAxis;
    extendTransferTable(std::max(std::fabs(a1), std::fabs(a2)) * std::numbers::sqrt2 / 2.0);
    const float* table = m_transfer.data();
    const double perStep = 1.0 / kTransferStep;

    // Columns are filtered and transformed back a block at a time, and the block's rows that
    // fall in the view are copied out, so that every row of the view is then contiguous.
    m_work->columns.resize(static_cast<std::size_t>(kBlock) * t.height);
    m_work->rows.resize(static_cast<std::size_t>(frequencies) * height);
    m_work->column.resize(t.height);
    m_work->steps.resize(t.height);
    float* steps = m_work->steps.data();
    const float* fy = t.verticalFrequency.data();
    for (int u0 = 0; u0 < frequencies; u0 += kBlock) {
        const int block = std::min(kBlock, frequencies - u0);
        for (int b = 0; b < block; ++b) {
            const int u = u0 + b;
            const double fx = static_cast<double>(u) / t.width;
            // Along the column, a1 f·u1 = p1 − q1 fy and a2 f·u2 = p2 + q2 fy.
            const auto p1 = static_cast<float>(a1 * fx * c * perStep);
            const auto q1 = static_cast<float>(a1 * s * perStep);
            const auto p2 = static_cast<float>(a2 * fx * s * perStep);
            const auto q2 = static_cast<float>(a2 * c * perStep);
            for (int v = 0; v < t.height; ++v) {
                const float e1 = p1 - q1 * fy[v];
                const float e2 = p2 + q2 * fy[v];
                steps[v] = std::sqrt(e1 * e1 + e2 * e2);
            }
            const kiss_fft_cpx* spectrum = &t.spectrum[static_cast<std::size_t>(u) * t.height];
            kiss_fft_cpx* column = m_work->column.data();
            for (int v = 0; v < t.height; ++v) {
                const auto i = static_cast<std::size_t>(steps[v]);
                const float w = steps[v] - static_cast<float>(i);
                const float h = table[i] + w * (table[i + 1] - table[i]);
                column[v].r = spectrum[v].r * h;
                column[v].i = spectrum[v].i * h;
            }
            kiss_fft(t.columnInverse, m_work->column.data(),
                &m_work->columns[static_cast<std::size_t>(b) * t.height]);
        }
        for (int y = 0; y < height; ++y) {
            kiss_fft_cpx* row = &m_work->rows[static_cast<std::size_t>(y) * frequencies + u0];
            for (int b = 0; b < block; ++b)
                row[b] = m_work->columns[static_cast<std::size_t>(b) * t.height + y];
        }
    }

    // The blurred ink, back to luminance. The ellipse's light is never negative, so neither is
    // the true picture nor is it brighter than white; what the band-limited transform rings
    // beyond that at sharp edges is cut off.
    if (m_result.width != width || m_result.height != height)
        m_result = GreyImage::filled(width, height, 1.0f);
    const float norm = 1.0f / (static_cast<float>(t.width) * static_cast<float>(t.height));
    m_work->line.resize(t.width);
    for (int y = 0; y < height; ++y) {
        kiss_fftri(t.rowInverse, &m_work->rows[static_cast<std::size_t>(y) * frequencies],
            m_work->line.data());
        float* out = &m_result.luminance[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x)
            out[x] = std::clamp(1.0f - m_work->line[x] * norm, 0.0f, 1.0f);
    }
    return m_result;
}

} // namespace vision
