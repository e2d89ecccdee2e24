#include "print_page.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmapCache>

#include <algorithm>

namespace printing {

namespace {

    // The page is described at this resolution; the drawing itself stays vector.
    constexpr int kDotsPerInch = 1200;
    constexpr qreal kMarginMillimetres = 10;

    // The style keeps the small pictures it draws controls with (a scroll bar's arrows, say)
    // and draws the same picture for every control that shows it. The PDF writer of Qt 6.4
    // mistakes a picture it meets a second time for a one-colour mask and paints it in the
    // pen's colour, so the second scroll bar's arrows came out pale. With the style's store
    // off while the page is drawn, every picture is drawn afresh and written in its colours.
    class FreshStylePictures {
    public:
        FreshStylePictures()
            : m_limit(QPixmapCache::cacheLimit())
        {
            QPixmapCache::setCacheLimit(0);
        }
        ~FreshStylePictures() { QPixmapCache::setCacheLimit(m_limit); }
        FreshStylePictures(const FreshStylePictures&) = delete;
        FreshStylePictures& operator=(const FreshStylePictures&) = delete;

    private:
        int m_limit;
    };

} // namespace

QPageLayout pageLayout(const QPageSize& paper)
{
    return QPageLayout(paper, QPageLayout::Landscape,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter);
}

void drawPicture(QPainter& painter, const Picture& picture)
{
    const FreshStylePictures fresh;
    picture.draw(painter, 1.0);
}

void fitOnPage(QPainter& painter, QSizeF picture, QSizeF printableArea)
{
    const qreal scale = std::min(
        printableArea.width() / picture.width(), printableArea.height() / picture.height());
    painter.translate((printableArea.width() - picture.width() * scale) / 2,
        (printableArea.height() - picture.height() * scale) / 2);
    painter.scale(scale, scale);
}

QByteArray renderPdf(const Picture& picture, const QString& title, const QPageSize& pageSize)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kDotsPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Orvalin"));
    writer.setPageLayout(pageLayout(pageSize));

    QPainter painter(&writer);
    fitOnPage(painter, picture.size, writer.pageLayout().paintRectPixels(kDotsPerInch).size());
    drawPicture(painter, picture);
    painter.end();
    return pdf;
}

QString jobName(const QString& title)
{
    constexpr qsizetype kMostBytes = 255;
    QString name = title;
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    QByteArray bytes = name.toUtf8();
    if (bytes.size() <= kMostBytes)
        return name;
    const QByteArray ellipsis = QStringLiteral("…").toUtf8();
    qsizetype cut = kMostBytes - ellipsis.size();
    while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80)
        --cut; // within a character: back to its first byte
    return QString::fromUtf8(bytes.left(cut) + ellipsis);
}

} // namespace printing
