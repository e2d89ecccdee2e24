#include "figure.h"

#include "save_message.h"
#include "whole_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cerrno>

namespace figure {

namespace {

    QByteArray png(const printing::Picture& picture, const QString&, double scale)
    {
        QImage image(picture.sizeAt(scale), QImage::Format_RGB32);
        QPainter painter(&image);
        picture.draw(painter, scale);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // A text as the content of an SVG element: Qt's generator writes its title and description as
    // they are given, so the markup's own characters are escaped here and what XML 1.0 cannot hold
    // at all (control characters but tab and line breaks, unpaired surrogates) is left out.
    QString svgText(const QString& text)
    {
        QString kept;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const bool pair
                = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (pair) {
                kept += text.mid(i++, 2);
                continue;
            }
            const char16_t code = c.unicode();
            const bool allowed = (code >= 0x20 || code == u'\t' || code == u'\n' || code == u'\r')
                && !c.isSurrogate() && code != 0xFFFE && code != 0xFFFF;
            if (allowed)
                kept += c;
        }
        return kept.toHtmlEscaped();
    }

    QByteArray svg(const printing::Picture& picture, const QString& title, double)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        const QSize size = picture.sizeAt(1.0);
        generator.setSize(size);
        generator.setResolution(96); // the window's own: 15 twips to a pixel
        generator.setViewBox(QRect(QPoint(), size));
        generator.setTitle(svgText(title));
        generator.setDescription(QStringLiteral("Orvalin"));
        QPainter painter(&generator);
        picture.draw(painter, 1.0);
        painter.end();
        return bytes;
    }

    QByteArray pdf(const printing::Picture& picture, const QString& title, double)
    {
        return printing::renderPdf(picture, title, QPageSize(QPageSize::A4));
    }

    // The writer of each format of the table.
    struct Writer {
        Format format;
        QByteArray (*write)(
            const printing::Picture& picture, const QString& title, double pngScale);
    };

    constexpr std::array kWriters {
        Writer { Format::Png, png },
        Writer { Format::Svg, svg },
        Writer { Format::Pdf, pdf },
    };

    consteval bool everyFormatIsWritten()
    {
        for (const FormatRow& row : kFormats)
            if (std::ranges::none_of(
                    kWriters, [&](const Writer& w) { return w.format == row.format; }))
                return false;
        return true;
    }
    static_assert(everyFormatIsWritten(), "a format of the table has no writer");

    // "PNG、SVG、PDF" in Japanese, "PNG, SVG or PDF" in English: the formats' names as the
    // language lists alternatives.
    QString formatNames()
    {
        QString list;
        for (std::size_t i = 0; i < kFormats.size(); ++i) {
            if (i > 0)
                list += i + 1 < kFormats.size()
                    ? QCoreApplication::translate("figure", "、")
                    : QCoreApplication::translate("figure", "、", "before the last of a list");
            list += QLatin1String(kFormats[i].name);
        }
        return list;
    }

    // "PNG 画像 (*.png)": a format as the save dialog offers it.
    QString dialogFilter(const FormatRow& row)
    {
        return QStringLiteral("%1 (*.%2)")
            .arg(QCoreApplication::translate("figure", row.filesName), QLatin1String(row.suffix));
    }

    // What the file the name leads to is, when it is no regular file.
    QString kindOf(SpecialKind kind)
    {
        switch (kind) {
        case SpecialKind::Pipe:
            return QCoreApplication::translate("figure", "名前付きパイプ");
        case SpecialKind::Device:
            return QCoreApplication::translate("figure", "デバイス");
        case SpecialKind::Socket:
            return QCoreApplication::translate("figure", "ソケット");
        }
        return {};
    }

    // Why, and what the user can do about it.
    QString reasonOf(const Problem& problem)
    {
        switch (problem.obstacle) {
        case Obstacle::UnknownType:
            return QCoreApplication::translate("figure", "%1 のいずれかの形式を選んでください。")
                .arg(formatNames());
        case Obstacle::NameNotText:
            return QCoreApplication::translate("figure",
                "名前に文字として読めないバイトが含まれています。別の名前を付けてください。");
        case Obstacle::NameTooLong:
            return QCoreApplication::translate(
                "figure", "名前が長すぎます。短い名前を付けてください。");
        case Obstacle::PathTooLong:
            return QCoreApplication::translate(
                "figure", "保存先のパスが長すぎます。浅いフォルダを選んでください。");
        case Obstacle::SpecialFile:
            return QCoreApplication::translate("figure",
                "この名前が指すのは普通のファイルではなく、%1です。"
                "別の名前を付けてください。")
                .arg(kindOf(problem.special));
        case Obstacle::Folder:
            return QCoreApplication::translate(
                "figure", "この名前はフォルダのものです。別の名前を付けてください。");
        case Obstacle::FileNotWritable:
            return QCoreApplication::translate(
                "figure", "このファイルは書き換えが禁止されています。別の名前を付けてください。");
        case Obstacle::FolderMissing:
        case Obstacle::NotAFolder:
            return QCoreApplication::translate(
                "figure", "保存先のフォルダがありません。別の場所を選んでください。");
        case Obstacle::FolderNotWritable:
            return QCoreApplication::translate(
                "figure", "このフォルダには書き込めません。別の場所を選んでください。");
        case Obstacle::ReadOnly:
            return QCoreApplication::translate(
                "figure", "保存先は読み取り専用です。別の場所を選んでください。");
        case Obstacle::NoRoom:
            return QCoreApplication::translate(
                "figure", "書き込みの途中で失敗しました。ディスクの空き容量を確認してください。");
        case Obstacle::SystemError:
            return QCoreApplication::translate(
                "figure", "システムがエラー %1 を返しました。別の場所を選んでください。")
                .arg(problem.error);
        }
        return {};
    }

} // namespace

QByteArray render(
    const printing::Picture& picture, const QString& title, Format format, double pngScale)
{
    for (const Writer& writer : kWriters)
        if (writer.format == format)
            return writer.write(picture, title, pngScale);
    return {};
}

std::optional<Problem> save(
    const printing::Picture& picture, const QString& title, const QString& path, double pngScale)
{
    const std::optional<Format> format = formatOf(path);
    if (!format) {
        Problem unknown;
        unknown.obstacle = Obstacle::UnknownType;
        unknown.path = unknown.target = path;
        return unknown;
    }
    const QByteArray bytes = render(picture, title, *format, pngScale);
    if (std::optional<Problem> obstacle = obstacleAt(path))
        return obstacle;
    return writeWhole(path, bytes);
}

QString message(const Problem& problem, Saved saved)
{
    const QString headline = saved == Saved::Figure
        ? QCoreApplication::translate("figure", "図を保存できませんでした（%1）。%2")
        : QCoreApplication::translate("figure", "記録を保存できませんでした（%1）。%2");
    return headline.arg(QFileInfo(problem.path).fileName(), reasonOf(problem));
}

QString messageTitle(Saved saved)
{
    return saved == Saved::Figure ? QCoreApplication::translate("figure", "図を保存")
                                  : QCoreApplication::translate("figure", "記録を保存");
}

void saveWithDialog(QWidget* parent, const printing::Picture& picture, const QString& title,
    double pngScale, const QString& name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QStringList filters;
    for (const FormatRow& row : kFormats)
        filters << dialogFilter(row);
    QString filter = filters.first();
    const QString path
        = QFileDialog::getSaveFileName(parent, QCoreApplication::translate("figure", "図を保存"),
            folder + u'/' + QString(name).replace(u'/', u'_') + u'.'
                + QLatin1String(kFormats.front().suffix),
            filters.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return; // cancelled: nothing written, nothing to say
    QString target = path;
    // A name typed without the suffix of a figure takes the one of the type chosen: a name such
    // as "eye -2.00" has no suffix to the user, whatever follows its last dot.
    if (!formatOf(target)) {
        const qsizetype chosen = std::max(qsizetype(0), filters.indexOf(filter));
        target += u'.' + QLatin1String(kFormats[std::size_t(chosen)].suffix);
    }
    if (const std::optional<Problem> problem = save(picture, title, target, pngScale))
        SaveMessage::report(parent, *problem);
}

} // namespace figure
