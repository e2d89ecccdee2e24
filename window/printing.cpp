#include "printing.h"

#include "cups_client.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>

#include <algorithm>

namespace printing {

namespace {

    // How long any one exchange with the print server may take.
    constexpr std::chrono::milliseconds kServerTimeout { 5000 };
    // The page is described at this resolution; the drawing itself stays vector.
    constexpr int kDotsPerInch = 1200;
    constexpr qreal kMarginMillimetres = 10;

    QPageSize pageSizeOf(const std::optional<CupsClient::Paper>& paper)
    {
        if (!paper)
            return QPageSize(QPageSize::A4);
        return QPageSize(QSizeF(paper->width, paper->height), QPageSize::Millimeter, QString(),
            QPageSize::FuzzyMatch);
    }

} // namespace

QByteArray renderPdf(QWidget& widget, const QPageSize& pageSize)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kDotsPerInch);
    writer.setTitle(widget.windowTitle());
    writer.setCreator(QStringLiteral("Orvalin"));
    writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Landscape,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter));

    QPainter painter(&writer);
    const QSizeF page = writer.pageLayout().paintRectPixels(kDotsPerInch).size();
    const QSizeF source = widget.size();
    const qreal scale = std::min(page.width() / source.width(), page.height() / source.height());
    painter.translate(
        (page.width() - source.width() * scale) / 2, (page.height() - source.height() * scale) / 2);
    painter.scale(scale, scale);
    widget.render(
        &painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    return pdf;
}

Result printOnDefaultPrinter(QWidget& widget)
{
    CupsClient cups(kServerTimeout);
    if (!cups.findDefaultPrinter())
        return { Outcome::NoPrinter, QString::fromStdString(cups.lastError()) };
    const QByteArray pdf = renderPdf(widget, pageSizeOf(cups.defaultPaper()));
    if (!cups.submitPdf(widget.windowTitle().toStdString(), pdf))
        return { Outcome::Failed, QString::fromStdString(cups.lastError()) };
    return { Outcome::Printed, QString::fromStdString(cups.printerName()) };
}

QString messageFor(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NoPrinter:
        return QStringLiteral("プリンタが見つかりません。印刷できませんでした。");
    case Outcome::Failed:
        return QStringLiteral("印刷できませんでした。プリンタの状態を確認してください。");
    case Outcome::Printed:
        break;
    }
    return {};
}

} // namespace printing
