#include "figure_formats.h"

#include <QFileInfo>

namespace figure {

std::optional<Format> formatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FormatRow& row : kFormats)
        if (suffix == QLatin1String(row.suffix))
            return row.format;
    return std::nullopt;
}

QStringList suffixes()
{
    QStringList all;
    for (const FormatRow& row : kFormats)
        all << u'.' + QLatin1String(row.suffix);
    return all;
}

} // namespace figure
