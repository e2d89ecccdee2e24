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
            return QPageSize();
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

Result submitToDefaultPrinter(
    const QByteArray& pdf, const QString& title, const std::atomic_bool& abandon, QPageSize& paper)
{
    CupsClient cups(kServerTimeout, abandon);
    if (!cups.findDefaultPrinter()) {
        // A server that does not answer is there but failing; no server, or no default
        // printer on it, is no printer.
        return { cups.timedOut() ? Outcome::Failed : Outcome::NoPrinter,
            QString::fromStdString(cups.lastError()) };
    }
    paper = pageSizeOf(cups.defaultPaper());
    const QString printer = QString::fromStdString(cups.printerName());
    if (!cups.isAcceptingJobs())
        return { Outcome::Refused, printer };
    if (!cups.submitPdf(title.toStdString(), pdf)) {
        // A printer that stopped taking jobs since we asked is a refusal, not a failure.
        if (cups.findDefaultPrinter() && !cups.isAcceptingJobs())
            return { Outcome::Refused, printer };
        return { Outcome::Failed, QString::fromStdString(cups.lastError()) };
    }
    return { cups.isStopped() ? Outcome::Held : Outcome::Printed, printer };
}

QString messageFor(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NoPrinter:
        return QStringLiteral("プリンタが見つかりません。印刷できませんでした。");
    case Outcome::Refused:
        return QStringLiteral("プリンタが印刷を受け付けていません。印刷できませんでした。");
    case Outcome::Failed:
        return QStringLiteral("印刷できませんでした。プリンタの状態を確認してください。");
    case Outcome::Held:
        return QStringLiteral("プリンタが一時停止しています。印刷は再開後に行われます。");
    case Outcome::Printed:
        break;
    }
    return {};
}

} // namespace printing
