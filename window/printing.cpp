#include "printing.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace printing {

Outcome printOnDefaultPrinter(QWidget& widget)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return Outcome::NoPrinter;

    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(widget.windowTitle());
    printer.setColorMode(QPrinter::Color);
    printer.setPageOrientation(QPageLayout::Landscape);

    QPainter painter;
    if (!painter.begin(&printer))
        return Outcome::Failed;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QSizeF source = widget.size();
    const qreal scale = std::min(page.width() / source.width(), page.height() / source.height());
    painter.translate(
        (page.width() - source.width() * scale) / 2, (page.height() - source.height() * scale) / 2);
    painter.scale(scale, scale);
    widget.render(
        &painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const bool finished = painter.end();
    if (!finished || printer.printerState() == QPrinter::Error)
        return Outcome::Failed;
    return Outcome::Printed;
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
