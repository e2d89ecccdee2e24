#include "cups_delivery.h"

#include "cups_client.h"

#include <QCoreApplication>
#include <QSizeF>

#include <optional>

namespace printing {

namespace {

    // How long any one exchange with the print server may take.
    constexpr std::chrono::milliseconds kServerTimeout { 5000 };

    QPageSize pageSizeOf(const std::optional<CupsClient::Paper>& paper)
    {
        if (!paper)
            return QPageSize();
        return QPageSize(QSizeF(paper->width, paper->height), QPageSize::Millimeter, QString(),
            QPageSize::FuzzyMatch);
    }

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

    // What to do where the words must name CUPS, in Japanese (translated in context
    // "printing").
    struct CupsWords {
        Outcome outcome;
        const char* advice;
    };

    constexpr CupsWords kCupsWords[] {
        { Outcome::NoLibrary,
            QT_TRANSLATE_NOOP("printing",
                "印刷システム（CUPS）のライブラリがインストールされていません。"
                "libcups2 をインストールしてください。") },
        { Outcome::NoServer,
            QT_TRANSLATE_NOOP("printing",
                "印刷サーバー（CUPS）に接続できません。"
                "印刷サービスが動いているか確認してください。") },
    };

} // namespace

Result CupsDelivery::deliver(const QByteArray& pdf, const QString& title, QPageSize& paper)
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

QString CupsDelivery::advice(Outcome outcome)
{
    for (const CupsWords& words : kCupsWords)
        if (words.outcome == outcome)
            return QCoreApplication::translate("printing", words.advice);
    return {};
}

} // namespace printing
