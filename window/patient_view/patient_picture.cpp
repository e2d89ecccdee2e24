#include "patient_picture.h"

#include "clock_dial.h"
#include "fonts.h"
#include "landolt_chart.h"
#include "view_blur.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The hours' figures on the dial, em height as a share of the dial's radius: digits a little
// under a fifth of the radius tall, well within the ring the layout leaves them.
constexpr double kHourEm = 0.25;
// A row value's em height as a share of its row's band, and the share of the room beside the
// rings that its width may take.
constexpr double kRowValueEm = 0.5;
constexpr double kRowValueRoom = 0.8;

// A number written in black, centred by its own outline on a point of the view (pixels).
struct Figure {
    QString text;
    vision::Point centre;
    double em = 0.0; // pixels
    double widest = 0.0; // pixels; 0 for no limit
};

// The outline and the advance of a character of the window's face at an em of kReferenceEm
// pixels, taken once and kept. At the face's own units per em the outline is the face's design
// in whole units, so that no rounding of the font engine's fixed point, which varies with what
// it drew before, reaches the picture; each figure scales it to its size.
constexpr int kReferenceEm = 2048;

struct Glyph {
    QPainterPath outline;
    double advance = 0.0;
};

const Glyph& glyphOf(QChar c)
{
    static QHash<QChar, Glyph> glyphs;
    auto found = glyphs.find(c);
    if (found == glyphs.end()) {
        QFont font = fonts::windowDefault();
        font.setPixelSize(kReferenceEm);
        font.setHintingPreference(QFont::PreferNoHinting);
        Glyph glyph;
        glyph.outline.addText(0, 0, font, QString(c));
        glyph.advance = QFontMetricsF(font).horizontalAdvance(c);
        found = glyphs.insert(c, glyph);
    }
    return *found;
}

QPainterPath outlineOf(const Figure& figure)
{
    QPainterPath path;
    double x = 0.0;
    for (const QChar c : figure.text) {
        const Glyph& glyph = glyphOf(c);
        path.addPath(glyph.outline.translated(x, 0));
        x += glyph.advance;
    }
    double scale = figure.em / kReferenceEm;
    if (figure.widest > 0)
        scale = std::min(scale, figure.widest / path.boundingRect().width());
    path = QTransform::fromScale(scale, scale).map(path);
    return path.translated(
        QPointF(figure.centre.x, figure.centre.y) - path.boundingRect().center());
}

// The figures' ink on white, anti-aliased, in a picture of the view's size.
QImage inkOf(const std::vector<Figure>& figures, int width, int height)
{
    QImage ink(width, height, QImage::Format_RGB32);
    ink.fill(Qt::white);
    QPainter painter(&ink);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const Figure& figure : figures)
        painter.drawPath(outlineOf(figure));
    return ink;
}

// Writes the figures into the target's picture: a pixel's luminance falls by the share of it
// that a figure's ink covers.
void writeFigures(vision::GreyImage& picture, const std::vector<Figure>& figures)
{
    const QImage ink = inkOf(figures, picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        for (int x = 0; x < picture.width; ++x)
            picture.at(x, y)
                = std::min(picture.at(x, y), static_cast<float>(qRed(line[x])) / 255.0f);
    }
}

// Lays the figures' ink over a picture for the screen, within area: as sharp as drawn.
void overlayInk(QImage& picture, const QImage& ink, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const int grey = std::min(qRed(to[x]), qRed(from[x]));
            to[x] = qRgb(grey, grey, grey);
        }
    }
}

// Where a picture of ink differs from white.
QRect inkedArea(const QImage& ink)
{
    QRect area;
    for (int y = 0; y < ink.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        for (int x = 0; x < ink.width(); ++x)
            if (qRed(line[x]) < 255)
                area |= QRect(x, y, 1, 1);
    }
    return area;
}

std::vector<Figure> rowValues(const vision::LandoltChart& chart)
{
    std::vector<Figure> figures;
    for (const vision::LandoltRow& row : chart.rows) {
        const vision::LandoltShape& first = row.rings.front();
        const double ringsLeft = first.centre.x - 2.5 * first.gap;
        const double room = 2.0 * std::min(row.label.x, ringsLeft - row.label.x);
        figures.push_back({ QString::number(row.decimal, 'f', 1), row.label,
            kRowValueEm * (row.bottom - row.top), kRowValueRoom * room });
    }
    return figures;
}

std::vector<Figure> hours(const vision::ClockDial& dial)
{
    std::vector<Figure> figures;
    for (std::size_t i = 0; i < dial.hourLabels.size(); ++i)
        figures.push_back(
            { QString::number(int(i) + 1), dial.hourLabels[i], kHourEm * dial.radius, 0.0 });
    return figures;
}

// The sRGB encoding of luminance 0 … 1, tabulated finely enough that neighbouring entries
// never differ by more than one grey value.
const std::array<uchar, 4097>& srgbTable()
{
    static const std::array<uchar, 4097> table = [] {
        std::array<uchar, 4097> t {};
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double linear = double(i) / double(t.size() - 1);
            const double encoded
                = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
            t[i] = uchar(std::lround(255.0 * encoded));
        }
        return t;
    }();
    return table;
}

} // namespace

QImage screenImage(const vision::GreyImage& picture)
{
    const std::array<uchar, 4097>& table = srgbTable();
    // In the screen's own format, so that painting it is a copy.
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    const float steps = float(table.size() - 1);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const float* luminance = &picture.luminance[std::size_t(y) * std::size_t(picture.width)];
        for (int x = 0; x < picture.width; ++x) {
            const uchar grey
                = table[std::size_t(std::clamp(luminance[x], 0.0f, 1.0f) * steps + 0.5f)];
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return image;
}

PatientPicture::PatientPicture(vision::Target target, int size)
    : m_target(target)
{
    vision::GreyImage drawn;
    vision::AngularScale scale;
    switch (target) {
    case vision::Target::LandoltChart: {
        // The rows' values are the class's, not the patient's: written sharp over the blurred
        // rings, so that each row can be told however blurred it is.
        const vision::LandoltChart chart = vision::layoutLandoltChart(size);
        drawn = vision::drawLandoltChart(chart);
        m_labels = inkOf(rowValues(chart), size, size);
        m_labelled = inkedArea(m_labels);
        scale = chart.scale;
        break;
    }
    case vision::Target::ClockDial: {
        const vision::ClockDial dial = vision::layoutClockDial(size);
        drawn = vision::drawClockDial(dial);
        writeFigures(drawn, hours(dial));
        scale = dial.scale;
        break;
    }
    }
    m_sharp = screenImage(drawn);
    overlayInk(m_sharp, m_labels, m_labelled);
    m_blur = std::make_unique<vision::ViewBlur>(std::move(drawn), scale);
}

PatientPicture::~PatientPicture() = default;

const QImage& PatientPicture::seenThrough(const optics::Refraction& refraction, double pupilMm)
{
    const vision::BlurEllipse blur
        = vision::blurEllipse(vision::principalMeridians(refraction), pupilMm);
    if (m_seenBlur && m_seenBlur->width == blur.width && m_seenBlur->crossWidth == blur.crossWidth
        && m_seenBlur->angle == blur.angle)
        return m_seen;
    m_seen = screenImage(m_blur->blurred(blur));
    overlayInk(m_seen, m_labels, m_labelled);
    m_seenBlur = blur;
    return m_seen;
}
