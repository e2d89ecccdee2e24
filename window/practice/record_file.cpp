#include "record_file.h"

#include "fonts.h"
#include "whole_file.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <memory>

namespace recordFile {

namespace {

    // A heading of the record: a patient's, or the verdict's ("■ 合格"), written in bold.
    bool isHeading(const QString& line, bool firstOfBlock)
    {
        return firstOfBlock || line.startsWith(QStringLiteral("■ "));
    }

    // The record as a document in the window's face at a size (in points for a PDF, which
    // lays it out for its own resolution; in pixels for a picture), each line a paragraph.
    std::unique_ptr<QTextDocument> documentOf(const QStringList& lines, const QFont& font)
    {
        QString html;
        bool blockStarts = true;
        for (const QString& line : lines) {
            if (line.isEmpty()) {
                html += QStringLiteral("<p>&nbsp;</p>");
                blockStarts = true;
                continue;
            }
            const QString text = line.toHtmlEscaped();
            html += isHeading(line, blockStarts) ? QStringLiteral("<p><b>%1</b></p>").arg(text)
                                                 : QStringLiteral("<p>%1</p>").arg(text);
            blockStarts = false;
        }
        auto document = std::make_unique<QTextDocument>();
        document->setDefaultFont(font);
        document->setHtml(html);
        return document;
    }

    // Logical pixels of the page's text width at 96 dots per inch: an A4 page with 20 mm
    // margins.
    constexpr double kTextWidthMm = 170.0;
    constexpr double kMmPerInch = 25.4;
    constexpr int kDotsPerInch = 96;

} // namespace

std::optional<Kind> kindOf(const QString& path)
{
    if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        return Kind::Text;
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return Kind::Pdf;
    return std::nullopt;
}

QByteArray render(const QStringList& lines, const QString& title, Kind kind)
{
    if (kind == Kind::Text)
        return (lines.join(u'\n') + u'\n').toUtf8();
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Orvalin"));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20)));
    // As many pages as the record takes, at ten points.
    QFont font = fonts::windowDefault();
    font.setPointSizeF(10);
    documentOf(lines, font)->print(&writer);
    return pdf;
}

std::optional<figure::Problem> save(
    const QStringList& lines, const QString& title, const QString& path)
{
    const std::optional<Kind> kind = kindOf(path);
    if (!kind) {
        figure::Problem unknown;
        unknown.obstacle = figure::Obstacle::UnknownType;
        unknown.path = unknown.target = path;
        return unknown;
    }
    if (std::optional<figure::Problem> obstacle = figure::obstacleAt(path))
        return obstacle;
    return figure::writeWhole(path, render(lines, title, *kind));
}

printing::Picture page(const QStringList& lines)
{
    // Thirteen pixels, ten points on the screen it is laid out for.
    QFont font = fonts::windowDefault();
    font.setPixelSize(13);
    std::shared_ptr<QTextDocument> document = documentOf(lines, font);
    document->setTextWidth(kTextWidthMm / kMmPerInch * kDotsPerInch);
    const QSizeF size = document->size();
    return { size, [document, size](QPainter& painter, double scale) {
                // Laid out for the screen, so drawn as the screen draws it, four times as fine
                // as the page's own scale, whatever the printer's resolution and its way with
                // a text's points.
                constexpr double kFineness = 4.0;
                QImage fine((size * scale * kFineness).toSize(), QImage::Format_RGB32);
                fine.fill(Qt::white);
                QPainter onImage(&fine);
                onImage.setRenderHint(QPainter::TextAntialiasing);
                onImage.scale(scale * kFineness, scale * kFineness);
                document->drawContents(&onImage);
                onImage.end();
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(QRectF(QPointF(), size * scale), fine);
                painter.restore();
            } };
}

} // namespace recordFile
