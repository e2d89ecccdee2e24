#include "qt_delivery.h"

#include "print_page.h"

#include <QDataStream>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

namespace printing {

QByteArray QtDelivery::take(const Picture& window, const QString&, const QPageSize&)
{
    QPicture picture;
    QPainter painter(&picture);
    drawPicture(painter, window);
    painter.end();

    // The window's size goes with the drawing: it, not what the drawing happens to cover, is
    // what the page is laid out for. So does the resolution the drawing was recorded at, which
    // playing it back scales by.
    QByteArray page;
    QDataStream out(&page, QIODevice::WriteOnly);
    out << window.size.toSize() << picture.logicalDpiX() << picture.logicalDpiY() << picture;
    return page;
}

Result QtDelivery::deliver(const QByteArray& page, const QString& title, QPageSize& paper)
{
    QSize size;
    int dpiX = 0, dpiY = 0;
    QPicture picture;
    QDataStream in(page);
    in >> size >> dpiX >> dpiY >> picture;

    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return { Outcome::NoDefaultPrinter, {}, QStringLiteral("Qt: no default printer") };
    const QString name = info.printerName();
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return { Outcome::Failed, name, QStringLiteral("Qt: printer %1 is not valid").arg(name) };
    if (const QPageSize told = info.defaultPageSize(); told.isValid())
        paper = told;
    printer.setPageLayout(pageLayout(paper.isValid() ? paper : printer.pageLayout().pageSize()));
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Orvalin"));

    QPainter painter;
    if (!painter.begin(&printer))
        return { Outcome::Failed, name, QStringLiteral("Qt: cannot draw on printer %1").arg(name) };
    fitOnPage(painter, size, printer.pageLayout().paintRectPixels(printer.resolution()).size());
    // A picture played back is scaled from the resolution it was recorded at to the device's,
    // on top of the page's own scale: undone here, so the one scale is the page's.
    painter.scale(qreal(dpiX) / printer.logicalDpiX(), qreal(dpiY) / printer.logicalDpiY());
    painter.drawPicture(0, 0, picture);
    // Qt's CUPS backend hands the job over here, and says true whatever the server answered.
    if (!painter.end())
        return { Outcome::Failed, name,
            QStringLiteral("Qt: printer %1 did not take the page").arg(name) };
    return { Outcome::Printed, name, {} };
}

} // namespace printing
