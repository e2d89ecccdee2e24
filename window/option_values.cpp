#include "option_values.h"

#include "figure_target.h"
#include "zoom.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace optionValues {

namespace {

    // The slider position of 0.00 D, and its quarter-dioptre steps either side.
    constexpr int kCentre = 20;
    constexpr int kSphereSteps = 20; // -5.00 to +5.00 D
    constexpr int kCylinderSteps = 20; // -5.00 to 0.00 D

    constexpr auto& kZooms = zoom::kSteps;
    constexpr double kSmallestScale = 0.5;
    constexpr double kLargestScale = 8.0;

    // A number written in decimals with a full stop, whatever the user's locale: "-2", "+1.5",
    // "0.25", ".5". Exponents, "inf" and "nan" are not numbers here.
    const QRegularExpression& decimalPattern()
    {
        static const QRegularExpression pattern(
            QStringLiteral(R"(\A[+-]?(?:\d+(?:\.(\d*))?|\.(\d+))\z)"));
        return pattern;
    }

    std::optional<double> decimal(const QString& text)
    {
        if (!decimalPattern().match(text).hasMatch())
            return std::nullopt;
        return text.toDouble(); // toDouble reads the C locale's full stop
    }

    // Whether a decimal is a whole number of quarters, read from its digits so that no rounding
    // of a long fraction can put it on the grid: after trailing zeros, the fraction is none,
    // .25, .5 or .75.
    bool onQuarterGrid(const QString& text)
    {
        const QRegularExpressionMatch match = decimalPattern().match(text);
        QString fraction = match.captured(1) + match.captured(2);
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        return fraction.isEmpty() || fraction == u"25" || fraction == u"5" || fraction == u"75";
    }

    // A slider position from dioptres written as text, at most `stepsBelow` quarters below
    // 0.00 D and `stepsAbove` above it.
    std::optional<int> sliderPosition(const QString& text, int stepsBelow, int stepsAbove)
    {
        const std::optional<double> dioptres = decimal(text);
        if (!dioptres || !onQuarterGrid(text))
            return std::nullopt;
        if (*dioptres < -stepsBelow / 4.0 || *dioptres > stepsAbove / 4.0)
            return std::nullopt;
        return kCentre + int(std::lround(*dioptres * 4));
    }

    QString zoomList()
    {
        QString list;
        for (std::size_t i = 0; i < kZooms.size(); ++i) {
            if (i > 0)
                list += i + 1 == kZooms.size() ? QStringLiteral(" or ") : QStringLiteral(", ");
            list += QString::number(kZooms[i]);
        }
        return list;
    }

} // namespace

std::variant<Setting, QString> readSetting(const QString& text)
{
    const QStringList parts = text.split(u',');
    const bool threeNumbers = parts.size() == 3
        && std::all_of(parts.begin(), parts.end(),
            [](const QString& part) { return decimal(part.trimmed()).has_value(); });
    if (!threeNumbers)
        return QStringLiteral("%1 is not three comma-separated numbers sphere,cylinder,axis, "
                              "such as -2.00,-1.00,180")
            .arg(text.isEmpty() ? QStringLiteral("\"\"") : text);

    const QString sphere = parts[0].trimmed();
    const QString cylinder = parts[1].trimmed();
    const QString axis = parts[2].trimmed();
    Setting setting;
    if (const auto position = sliderPosition(sphere, kSphereSteps, kSphereSteps))
        setting.sphereSlider = *position;
    else
        return QStringLiteral("sphere %1 is off the grid; use -5.00 to +5.00 in steps of 0.25")
            .arg(sphere);
    if (const auto position = sliderPosition(cylinder, kCylinderSteps, 0))
        setting.cylinderSlider = *position;
    else
        return QStringLiteral("cylinder %1 is off the grid; use -5.00 to 0.00 in steps of 0.25")
            .arg(cylinder);
    const double degrees = *decimal(axis);
    if (degrees != 90 && degrees != 180)
        return QStringLiteral("axis %1 is not allowed; use 90 or 180").arg(axis);
    setting.axis = int(degrees);
    return setting;
}

std::variant<int, QString> readZoom(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral(R"(\A\d{1,4}\z)"));
    if (digits.match(text).hasMatch()) {
        const int percent = text.toInt();
        if (std::find(kZooms.begin(), kZooms.end(), percent) != kZooms.end())
            return percent;
    }
    return QStringLiteral("%1 is not allowed; use %2").arg(text, zoomList());
}

std::variant<optics::Language, QString> readLanguage(const QString& text)
{
    if (text == u"en")
        return optics::Language::English;
    if (text == u"ja")
        return optics::Language::Japanese;
    return QStringLiteral("%1 is not allowed; use en or ja").arg(text);
}

std::variant<ExportRequest, QString> readExport(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("no file name; give a .png, .svg or .pdf file");
    const std::optional<ExportRequest::Format> format = figure::formatOf(path);
    if (!format)
        return QStringLiteral("%1 has an unknown file type; use .png, .svg or .pdf").arg(path);
    if (const std::optional<figure::Problem> problem = figure::obstacleAt(path))
        return figure::commandLineText(*problem);
    return ExportRequest { .path = path, .format = *format };
}

std::variant<double, QString> readScale(const QString& text)
{
    const std::optional<double> scale = decimal(text);
    if (scale && *scale >= kSmallestScale && *scale <= kLargestScale)
        return *scale;
    return QStringLiteral("%1 is not allowed; use a number from 0.5 to 8").arg(text);
}

} // namespace optionValues
