/*
 * Turns what became of printed pages into what the user reads: a headline that counts the pages,
 * and advice that reads the same whatever the print system. handedOver separates the outcomes in
 * which the page reached the printer from the failures. All texts are translated in the "printing"
 * context.
 */
#include "print_result.h"

#include <QCoreApplication>

namespace printing {

bool handedOver(Outcome outcome) { return outcome == Outcome::Printed || outcome == Outcome::Held; }

QString headline(Outcome outcome, int pages)
{
    // Only Held gets its own headline. Any other outcome, Printed included, gets the
    // could-not-print one. The count shows only above one page, so 3 pages read "（3 件）".
    if (outcome == Outcome::Held)
        return pages > 1
            ? QCoreApplication::translate("printing", "印刷は保留されています（%1 件）。")
                  .arg(pages)
            : QCoreApplication::translate("printing", "印刷は保留されています。");
    return pages > 1
        ? QCoreApplication::translate("printing", "印刷できませんでした（%1 件）。").arg(pages)
        : QCoreApplication::translate("printing", "印刷できませんでした。");
}

QString commonAdvice(const Result& result)
{
    switch (result.outcome) {
    case Outcome::NoDefaultPrinter:
        return QCoreApplication::translate("printing",
            "既定のプリンタが設定されていません。"
            "プリンタを追加して、既定のプリンタに設定してください。");
    case Outcome::Refused:
        return QCoreApplication::translate("printing",
            "プリンタ「%1」は印刷を受け付けていません。"
            "プリンタの設定で受け付けを再開してから、もう一度印刷してください。")
            .arg(result.printer);
    case Outcome::TimedOut:
        return QCoreApplication::translate("printing",
            "印刷サーバーが時間内に応答しませんでした。"
            "しばらく待ってから、もう一度印刷してください。");
    case Outcome::ConnectionLost:
        return QCoreApplication::translate("printing",
            "印刷の途中で印刷サーバーとの接続が切れました。"
            "印刷サーバーの状態を確認して、もう一度印刷してください。");
    case Outcome::Failed:
        return QCoreApplication::translate("printing",
            "印刷サーバーがエラーを返しました。"
            "プリンタの状態を確認して、もう一度印刷してください。");
    case Outcome::Held:
        return QCoreApplication::translate("printing",
            "プリンタ「%1」は一時停止しています。"
            "プリンタを再開すると印刷されます。")
            .arg(result.printer);
    // These give an empty string: the first two need words that name the print system, and Printed
    // needs none.
    case Outcome::NoLibrary:
    case Outcome::NoServer:
    case Outcome::Printed:
        break;
    }
    return {};
}

} // namespace printing
