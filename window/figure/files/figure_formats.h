#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The kinds of file a figure of the window is written as, one row each, told by the file's
// name. Saving, the save dialog's choice of types, the command line's --export and its help all
// read this table; adding a format is its row here and its writer (figure.cpp).
namespace figure {

enum class Format { Png, Svg, Pdf };

struct FormatRow {
    Format format;
    const char* suffix; // of the file's name, without its dot, in lower case: "png"
    const char* name; // what the format is called in every language: "PNG"
    // The save dialog's name for files of the format, in Japanese (translated in context
    // "figure"): "PNG 画像".
    const char* filesName;
};

// In the order the dialog offers them, the first the one it offers first.
inline constexpr std::array kFormats {
    FormatRow { Format::Png, "png", "PNG", QT_TRANSLATE_NOOP("figure", "PNG 画像") },
    FormatRow { Format::Svg, "svg", "SVG", QT_TRANSLATE_NOOP("figure", "SVG 画像") },
    FormatRow { Format::Pdf, "pdf", "PDF", QT_TRANSLATE_NOOP("figure", "PDF 文書") },
};

constexpr const FormatRow& rowOf(Format format)
{
    for (const FormatRow& row : kFormats)
        if (row.format == format)
            return row;
    return kFormats.front();
}

// The format that a file's name asks for by its suffix (.png, .svg, .pdf, in any case).
std::optional<Format> formatOf(const QString& path);

// The suffixes, dots included, in the table's order: ".png", ".svg", ".pdf".
QStringList suffixes();

} // namespace figure
