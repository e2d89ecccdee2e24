#pragma once

#include <QFileInfo>
#include <QString>

#include <optional>

// The kinds of file a figure of the window is written as, told by the file's name.
namespace figure {

enum class Format { Png, Svg, Pdf };

// The format that a file's name asks for by its suffix (.png, .svg, .pdf, in any case).
inline std::optional<Format> formatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png")
        return Format::Png;
    if (suffix == u"svg")
        return Format::Svg;
    if (suffix == u"pdf")
        return Format::Pdf;
    return std::nullopt;
}

} // namespace figure
