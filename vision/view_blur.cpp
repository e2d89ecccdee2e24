#include "view_blur.h"

#include "bessel.h"

#include <kiss_fft.h>
#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <system_error>
#include <thread>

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
    // The inverse transform is shared among at most this many threads, one for each core.
    constexpr unsigned kMostWorkers = 4;

    int workerCount(int asked)
    {
        if (asked > 0)
            return asked;
        return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers));
    }

    // The first and one past the last of `count` items that worker `k` of `workers` takes: the
    // workers' shares are contiguous and differ by at most one.
    int shareBegin(int count, int workers, int k) { return count * k / workers; }

    // Runs work(k) for k = 0 ... workers − 1, each on a thread of its own but the first, which
    // runs on the caller's, and returns when all are done. Where a thread cannot be had, its
    // share runs on the caller's thread after all: slower, never wrong.
    template <typename Work> void shareOut(int workers, const Work& work)
    {
        std::vector<std::thread> threads;
        threads.reserve(static_cast<std::size_t>(workers));
        int k = 1;
        for (; k < workers; ++k) {
            try {
                threads.emplace_back(work, k);
            } catch (const std::system_error&) {
                break;
            }
        }
        for (int rest = k; rest < workers; ++rest)
            work(rest);
        work(0);
        for (std::thread& thread : threads)
            thread.join();
    }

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
// frequency v in [0, height). A plan of the real transform keeps its working space in itself,
// so each worker has its own inverse row plan; the complex column plans, used out of place,
// are only read and shared.
struct ViewBlur::Transform {
    int width = 0;
    int height = 0;
    kiss_fftr_cfg rowForward = nullptr;
    std::vector<kiss_fftr_cfg> rowInverse;
    kiss_fft_cfg columnForward = nullptr;
    kiss_fft_cfg columnInverse = nullptr;
    std::vector<kiss_fft_cpx> spectrum;
    // The vertical frequency of each row of a column, cycles per pixel.
    std::vector<float> verticalFrequency;

    Transform(int w, int h, int workers)
        : width(w)
        , height(h)
        , rowForward(kiss_fftr_alloc(w, 0, nullptr, nullptr))
        , columnForward(kiss_fft_alloc(h, 0, nullptr, nullptr))
        , columnInverse(kiss_fft_alloc(h, 1, nullptr, nullptr))
        , verticalFrequency(h)
    {
        for (int v = 0; v < h; ++v)
            verticalFrequency[v] = static_cast<float>(v < (h + 1) / 2 ? v : v - h) / h;
        for (int k = 0; k < workers; ++k)
            rowInverse.push_back(kiss_fftr_alloc(w, 1, nullptr, nullptr));
    }
    ~Transform()
    {
        kiss_fftr_free(rowForward);
        for (kiss_fftr_cfg plan : rowInverse)
            kiss_fftr_free(plan);
        kiss_fft_free(columnForward);
        kiss_fft_free(columnInverse);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    int frequencies() const { return width / 2 + 1; }
};

// Working space of the inverse transform, kept from one blur to the next: the columns
// transformed back, as rows, and each worker's own.
struct ViewBlur::Workspace {
    struct Worker {
        std::vector<float> steps;
        std::vector<kiss_fft_cpx> column;
        std::vector<kiss_fft_cpx> columns;
        std::vector<float> line;
    };
    std::vector<kiss_fft_cpx> rows;
    std::vector<Worker> workers;
};

// The ellipse's transfer function along the columns of a transform: ρ = 2π |(a1 f·u1, a2 f·u2)|
// for frequency f in cycles per pixel, u1 the ellipse's first axis (cos θ, −sin θ) in the
// view's downward y, u2 at right angles, in steps of the transfer table.
struct ViewBlur::Filter {
    double a1Cos = 0.0, a1Sin = 0.0, a2Cos = 0.0, a2Sin = 0.0;
    const float* table = nullptr;
};

ViewBlur::ViewBlur(GreyImage target, AngularScale scale, int workers)
    : m_target(std::move(target))
    , m_scale(scale)
    , m_work(std::make_unique<Workspace>())
{
    m_work->workers.resize(static_cast<std::size_t>(workerCount(workers)));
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

    auto transform
        = std::make_unique<Transform>(width, height, static_cast<int>(m_work->workers.size()));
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

    const double c = std::cos(ellipse.angle);
    const double s = std::sin(ellipse.angle);
    const double a1 = 2.0 * std::numbers::pi * ellipse.semiAxis / kTransferStep;
    const double a2 = 2.0 * std::numbers::pi * ellipse.crossSemiAxis / kTransferStep;
    extendTransferTable(
        std::max(std::fabs(a1), std::fabs(a2)) * kTransferStep * std::numbers::sqrt2 / 2.0);
    const Filter filter { a1 * c, a1 * s, a2 * c, a2 * s, m_transfer.data() };

    m_work->rows.resize(static_cast<std::size_t>(frequencies) * height);
    for (Workspace::Worker& work : m_work->workers) {
        work.columns.resize(static_cast<std::size_t>(kBlock) * t.height);
        work.column.resize(t.height);
        work.steps.resize(t.height);
        work.line.resize(t.width);
    }
    if (m_result.width != width || m_result.height != height)
        m_result = GreyImage::filled(width, height, 1.0f);

    // Each worker filters and transforms back its share of the columns, then, once all columns
    // are back, its share of the rows: the shares touch disjoint parts of m_rows and of the
    // result.
    const int workers = static_cast<int>(m_work->workers.size());
    const int blocks = (frequencies + kBlock - 1) / kBlock;
    shareOut(workers, [&](int k) {
        const int first = shareBegin(blocks, workers, k);
        const int last = shareBegin(blocks, workers, k + 1);
        filterColumns(t, filter, first * kBlock, std::min(last * kBlock, frequencies), k);
    });
    shareOut(workers, [&](int k) {
        invertRows(t, shareBegin(height, workers, k), shareBegin(height, workers, k + 1), k);
    });
    return m_result;
}

// Columns are filtered and transformed back a block at a time, and the block's rows that fall in
// the view are copied out, so that every row of the view is then contiguous.
void ViewBlur::filterColumns(
    const Transform& t, const Filter& filter, int firstColumn, int endColumn, int worker)
{
    Workspace::Worker& work = m_work->workers[static_cast<std::size_t>(worker)];
    const int height = m_target.height;
    const int frequencies = t.frequencies();
    float* steps = work.steps.data();
    const float* fy = t.verticalFrequency.data();
    const float* table = filter.table;
    for (int u0 = firstColumn; u0 < endColumn; u0 += kBlock) {
        const int block = std::min(kBlock, endColumn - u0);
        for (int b = 0; b < block; ++b) {
            const int u = u0 + b;
            const double fx = static_cast<double>(u) / t.width;
            // Along the column, a1 f·u1 = p1 − q1 fy and a2 f·u2 = p2 + q2 fy.
            const auto p1 = static_cast<float>(filter.a1Cos * fx);
            const auto q1 = static_cast<float>(filter.a1Sin);
            const auto p2 = static_cast<float>(filter.a2Sin * fx);
            const auto q2 = static_cast<float>(filter.a2Cos);
            for (int v = 0; v < t.height; ++v) {
                const float e1 = p1 - q1 * fy[v];
                const float e2 = p2 + q2 * fy[v];
                steps[v] = std::sqrt(e1 * e1 + e2 * e2);
            }
            const kiss_fft_cpx* spectrum = &t.spectrum[static_cast<std::size_t>(u) * t.height];
            kiss_fft_cpx* column = work.column.data();
            for (int v = 0; v < t.height; ++v) {
                const auto i = static_cast<std::size_t>(steps[v]);
                const float w = steps[v] - static_cast<float>(i);
                const float h = table[i] + w * (table[i + 1] - table[i]);
                column[v].r = spectrum[v].r * h;
                column[v].i = spectrum[v].i * h;
            }
            kiss_fft(
                t.columnInverse, column, &work.columns[static_cast<std::size_t>(b) * t.height]);
        }
        for (int y = 0; y < height; ++y) {
            kiss_fft_cpx* row = &m_work->rows[static_cast<std::size_t>(y) * frequencies + u0];
            for (int b = 0; b < block; ++b)
                row[b] = work.columns[static_cast<std::size_t>(b) * t.height + y];
        }
    }
}

// The blurred ink of rows [firstRow, endRow), back to luminance. The ellipse's light is never
// negative, so neither is the true picture nor is it brighter than white; what the band-limited
// transform rings beyond that at sharp edges is cut off.
void ViewBlur::invertRows(const Transform& t, int firstRow, int endRow, int worker)
{
    Workspace::Worker& work = m_work->workers[static_cast<std::size_t>(worker)];
    kiss_fftr_cfg plan = t.rowInverse[static_cast<std::size_t>(worker)];
    const int width = m_target.width;
    const int frequencies = t.frequencies();
    const float norm = 1.0f / (static_cast<float>(t.width) * static_cast<float>(t.height));
    for (int y = firstRow; y < endRow; ++y) {
        kiss_fftri(
            plan, &m_work->rows[static_cast<std::size_t>(y) * frequencies], work.line.data());
        float* out = &m_result.luminance[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x)
            out[x] = std::clamp(1.0f - work.line[x] * norm, 0.0f, 1.0f);
    }
}

} // namespace vision
