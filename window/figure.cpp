#include "figure.h"

#include "main_window.h"
#include "printing.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgGenerator>

namespace figure {

namespace {

    QByteArray png(MainWindow& window, double scale)
    {
        QImage image(window.clientSizeAt(scale), QImage::Format_RGB32);
        QPainter painter(&image);
        window.renderClientArea(painter, scale);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QByteArray svg(MainWindow& window)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        const QSize size = window.clientSizeAt(1.0);
        generator.setSize(size);
        generator.setResolution(96); // the window's own: 15 twips to a pixel
        generator.setViewBox(QRect(QPoint(), size));
        generator.setTitle(window.windowTitle());
        generator.setDescription(QStringLiteral("Orvalin"));
        QPainter painter(&generator);
        window.renderClientArea(painter, 1.0);
        painter.end();
        return bytes;
    }

    // "図を保存できませんでした。" and why, for a file that could not be written.
    QString failure(const QString& path, const QString& why)
    {
        return QCoreApplication::translate("figure", "図を保存できませんでした（%1）。%2")
            .arg(QFileInfo(path).fileName(), why);
    }

} // namespace

QByteArray render(MainWindow& window, Format format, double pngScale)
{
    switch (format) {
    case Format::Png:
        return png(window, pngScale);
    case Format::Svg:
        return svg(window);
    case Format::Pdf:
        return printing::renderPdf(
            window.clientPicture(), window.windowTitle(), QPageSize(QPageSize::A4));
    }
    return {};
}

std::optional<QString> save(MainWindow& window, const QString& path, double pngScale)
{
    const std::optional<Format> format = formatOf(path);
    if (!format)
        return failure(path,
            QCoreApplication::translate(
                "figure", "PNG、SVG、PDF のいずれかの形式を選んでください。"));
    const QByteArray bytes = render(window, *format, pngScale);
    // A file written whole or not at all: the old one, if any, stays until the new one is
    // complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path,
            QCoreApplication::translate(
                "figure", "このフォルダには書き込めません。別の場所を選んでください。"));
    if (file.write(bytes) != bytes.size() || !file.commit())
        return failure(path,
            QCoreApplication::translate(
                "figure", "書き込みの途中で失敗しました。ディスクの空き容量を確認してください。"));
    return std::nullopt;
}

void saveWithDialog(MainWindow& window)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString filter = QCoreApplication::translate("figure", "PNG 画像 (*.png)");
    const QString path = QFileDialog::getSaveFileName(&window,
        QCoreApplication::translate("figure", "図を保存"), folder + QStringLiteral("/orvalin.png"),
        QCoreApplication::translate(
            "figure", "PNG 画像 (*.png);;SVG 画像 (*.svg);;PDF 文書 (*.pdf)"),
        &filter);
    if (path.isEmpty())
        return; // cancelled: nothing written, nothing to say
    QString target = path;
    // A name typed without the suffix of a figure takes the one of the type chosen: a name such
    // as "eye -2.00" has no suffix to the user, whatever follows its last dot.
    if (!formatOf(target))
        target += filter.contains(QLatin1String("svg")) ? QStringLiteral(".svg")
            : filter.contains(QLatin1String("pdf"))     ? QStringLiteral(".pdf")
                                                        : QStringLiteral(".png");
    if (const std::optional<QString> problem = save(window, target, window.scale())) {
        // Not modal, like the print messages: END and the window stay in use.
        auto* box = new QMessageBox(QMessageBox::Warning,
            QCoreApplication::translate("figure", "図を保存"), *problem, QMessageBox::Ok, &window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
    }
}

} // namespace figure
