#include "printing.h"

#include "cups_client.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmapCache>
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

    // A step that failed: the server did not answer in time, went away, or said what the
    // step's own failure means.
    Result failure(const CupsClient& cups, Outcome otherwise, const QString& printer)
    {
        Outcome outcome = otherwise;
        if (cups.timedOut())
            outcome = Outcome::TimedOut;
        else if (!cups.serverTakesConnections())
            outcome = Outcome::ConnectionLost;
        return { outcome, printer, QString::fromStdString(cups.lastError()) };
    }

} // namespace

bool handedOver(Outcome outcome) { return outcome == Outcome::Printed || outcome == Outcome::Held; }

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

    const FreshStylePictures fresh;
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

Result submitToDefaultPrinter(const QByteArray& pdf, const QString& title, QPageSize& paper)
{
    CupsClient cups(kServerTimeout);
    const QString detail = QString::fromStdString(cups.lastError());
    if (!cups.hasLibrary())
        return { Outcome::NoLibrary, {}, detail };
    if (!cups.isConnected())
        return { cups.timedOut() ? Outcome::TimedOut : Outcome::NoServer, {}, detail };
    if (!cups.findDefaultPrinter())
        return failure(
            cups, cups.lastWasNotFound() ? Outcome::NoDefaultPrinter : Outcome::Failed, {});
    paper = pageSizeOf(cups.defaultPaper());
    const QString printer = QString::fromStdString(cups.printerName());
    if (!cups.isAcceptingJobs())
        return { Outcome::Refused, printer, {} };
    if (!cups.submitPdf(title.toStdString(), pdf)) {
        Result result = failure(cups, Outcome::Failed, printer);
        // A printer that stopped taking jobs since we asked is a refusal, not a failure.
        if (result.outcome == Outcome::Failed && cups.findDefaultPrinter()
            && !cups.isAcceptingJobs())
            result.outcome = Outcome::Refused;
        return result;
    }
    return { cups.isStopped() ? Outcome::Held : Outcome::Printed, printer, {} };
}

QString headline(Outcome outcome, int pages)
{
    if (outcome == Outcome::Held)
        return pages > 1 ? QStringLiteral("印刷は保留されています（%1 件）。").arg(pages)
                         : QStringLiteral("印刷は保留されています。");
    return pages > 1 ? QStringLiteral("印刷できませんでした（%1 件）。").arg(pages)
                     : QStringLiteral("印刷できませんでした。");
}

QString advice(const Result& result)
{
    switch (result.outcome) {
    case Outcome::NoLibrary:
        return QStringLiteral("印刷システム（CUPS）のライブラリがインストールされていません。"
                              "libcups2 をインストールしてください。");
    case Outcome::NoServer:
        return QStringLiteral("印刷サーバー（CUPS）に接続できません。"
                              "印刷サービスが動いているか確認してください。");
    case Outcome::NoDefaultPrinter:
        return QStringLiteral("既定のプリンタが設定されていません。"
                              "プリンタを追加して、既定のプリンタに設定してください。");
    case Outcome::Refused:
        return QStringLiteral("プリンタ「%1」は印刷を受け付けていません。"
                              "プリンタの設定で受け付けを再開してから、もう一度印刷してください。")
            .arg(result.printer);
    case Outcome::TimedOut:
        return QStringLiteral("印刷サーバーが時間内に応答しませんでした。"
                              "しばらく待ってから、もう一度印刷してください。");
    case Outcome::ConnectionLost:
        return QStringLiteral("印刷の途中で印刷サーバーとの接続が切れました。"
                              "印刷サーバーの状態を確認して、もう一度印刷してください。");
    case Outcome::Failed:
        return QStringLiteral("印刷サーバーがエラーを返しました。"
                              "プリンタの状態を確認して、もう一度印刷してください。");
    case Outcome::Held:
        return QStringLiteral("プリンタ「%1」は一時停止しています。"
                              "プリンタを再開すると印刷されます。")
            .arg(result.printer);
    case Outcome::Printed:
        break;
    }
    return {};
}

} // namespace printing
