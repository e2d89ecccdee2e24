#include "option_values.h"

#include "figure_target.h"
#include "languages.h"
#include "slider_grid.h"
#include "view_settings.h"
#include "zoom.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace optionValues {

namespace {

    // The scale's bounds, both inclusive. readScale's message writes "0.5 to 8" as literal text,
    // so a change here needs that message changed too.
    constexpr double kSmallestScale = 0.5;
    constexpr double kLargestScale = 8.0;

    // A number written in decimals with a full stop, whatever the user's locale: "-2", "+1.5",
    // "0.25", ".5". Exponents, "inf" and "nan" are not numbers here.
    const QRegularExpression& decimalPattern()
    {
        // Built once on first use and shared by decimal and fractionOf. Capture 1 holds the digits
        // after a full stop that follows whole digits; capture 2 holds those of a number that
        // starts with the full stop. At most one of them is non-empty.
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

    // The digits of a decimal's fraction without its trailing zeros: "25" for "-1.250", none for
    // "2." or "3". Grids are checked on these, so that no rounding of a long fraction can put a
    // value on a grid.
    QString fractionOf(const QString& text)
    {
        const QRegularExpressionMatch match = decimalPattern().match(text);
        // Worked example: "-1.250" gives "250" from capture 1 and nothing from capture 2, and
        // trimming the zeros leaves "25". "3.000" ends empty, the same as "3". Text that fails the
        // pattern gives empty captures, which is why every caller checks decimal first.
        QString fraction = match.captured(1) + match.captured(2);
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        return fraction;
    }

    // Whether a decimal is a whole number of the sliders' steps: its fraction is none, .25, .5
    // or .75.
    static_assert(dial::kStepsPerDioptre == 4, "the fractions below are quarters");
    bool onQuarterGrid(const QString& text)
    {
        const QString fraction = fractionOf(text);
        // Example: "0.125" trims to "125" and is refused, while "-2.50" trims to "5" and passes.
        return fraction.isEmpty() || fraction == u"25" || fraction == u"5" || fraction == u"75";
    }

    // Whether a decimal is a whole number of the pupil's steps: its fraction is none or .5.
    static_assert(vision::kPupilStepMm == 0.5, "the fractions below are halves");
    bool onPupilGrid(const QString& text)
    {
        const QString fraction = fractionOf(text);
        return fraction.isEmpty() || fraction == u"5";
    }

    // A number as the view's settings write it: "2", "0.5".
    QString shortNumber(double value) { return QString::number(value, 'g', 6); }

    // Whether a decimal is a whole number, read from its digits so that no rounding of a long
    // fraction can make it one.
    bool isWhole(const QString& text) { return fractionOf(text).isEmpty(); }

    // A slider's position for dioptres written as text, on a slider of that range.
    std::optional<int> sliderPosition(const QString& text, dial::SliderRange range)
    {
        const std::optional<double> dioptres = decimal(text);
        // The grid is judged from the digits here, before dial::positionOn turns the number into a
        // slider position.
        if (!dioptres || !onQuarterGrid(text))
            return std::nullopt;
        return dial::positionOn(range, *dioptres);
    }

    // "-5.00 to +5.00 in steps of 0.25": what a slider of that range can be set to.
    QString gridOf(dial::SliderRange range)
    {
        return QStringLiteral("%1 in steps of %2").arg(dioptresSpan(range), dioptresStep());
    }

    QString textOf(std::string_view text)
    {
        // A string_view need not end in a null character, so its size is passed rather than
        // relying on one.
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }

} // namespace

std::variant<dial::ControlPositions, QString> readSetting(const QString& text)
{
    // Splitting on commas keeps empty parts, so "-2,,180" has three parts, but the empty one fails
    // decimal. Each part is trimmed, so spaces around a number are allowed, and later messages
    // quote the trimmed part.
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
    dial::ControlPositions positions;
    // Sphere is checked before cylinder, so only the first value that is off its grid is named.
    if (const auto position = sliderPosition(sphere, dial::kSphereRange))
        positions.sphere = *position;
    else
        return QStringLiteral("sphere %1 is off the grid; use %2")
            .arg(sphere, gridOf(dial::kSphereRange));
    if (const auto position = sliderPosition(cylinder, dial::kCylinderRange))
        positions.cylinder = *position;
    else
        return QStringLiteral("cylinder %1 is off the grid; use %2")
            .arg(cylinder, gridOf(dial::kCylinderRange));
    // A whole number of degrees, written as the read-outs write it; "90.0" is 90 as well.
    const double degrees = *decimal(axis);
    // decimal(axis) has a value here, because threeNumbers checked every part. The range is
    // checked on the number and wholeness on its digits, so "90.0" passes and "90.5" is refused.
    if (!(degrees >= dial::kAxisRange.minimum && degrees <= dial::kAxisRange.maximum)
        || !isWhole(axis))
        return QStringLiteral("axis %1 is not allowed; use %2").arg(axis, axisValues());
    // The value is whole and within the range, so the conversion to int drops no fraction.
    positions.axis = int(degrees);
    return positions;
}

std::variant<int, QString> readZoom(const QString& text)
{
    // At most four digits: no sign, space or full stop, and nothing long enough to overflow toInt.
    // Leading zeros pass, so "0125" reads as 125 before zoom::isStep decides.
    static const QRegularExpression digits(QStringLiteral(R"(\A\d{1,4}\z)"));
    if (digits.match(text).hasMatch()) {
        const int percent = text.toInt();
        if (zoom::isStep(percent))
            return percent;
    }
    // A malformed text and a number that is not a step both end here with the same message.
    return QStringLiteral("%1 is not allowed; use %2").arg(text, zoomValues());
}

std::variant<optics::Language, QString> readLanguage(const QString& text)
{
    // Each row's code is compared exactly, case included, in the order of kLanguages, and the
    // first match wins.
    for (const optics::LanguageRow& row : optics::kLanguages)
        if (text == textOf(row.code))
            return row.language;
    return QStringLiteral("%1 is not allowed; use %2").arg(text, languageValues());
}

std::variant<ExportRequest, QString> readExport(const QString& path)
{
    // Checks run from the cheapest to the one that reads the file system: an empty name, then the
    // suffix through figure::formatOf, then figure::obstacleAt on the path. The first failure is
    // the reason returned.
    if (path.isEmpty())
        return QStringLiteral("no file name; give a %1 file").arg(figureSuffixes());
    const std::optional<ExportRequest::Format> format = figure::formatOf(path);
    if (!format)
        return QStringLiteral("%1 has an unknown file type; use %2").arg(path, figureSuffixes());
    if (const std::optional<figure::Problem> problem = figure::obstacleAt(path))
        return figure::commandLineText(*problem);
    // The scale keeps its default of 1; --scale sets it later on the stored request.
    return ExportRequest { .path = path, .format = *format };
}

std::variant<double, QString> readScale(const QString& text)
{
    const std::optional<double> scale = decimal(text);
    // Both bounds are inclusive: "0.5" and "8" are taken, "8.01" and "-1" are not. Unlike the
    // sliders and the pupil, no grid applies.
    if (scale && *scale >= kSmallestScale && *scale <= kLargestScale)
        return *scale;
    return QStringLiteral("%1 is not allowed; use a number from 0.5 to 8").arg(text);
}

std::variant<vision::Target, QString> readTarget(const QString& text)
{
    for (const vision::TargetRow& row : vision::kTargets)
        if (text == textOf(row.code))
            return row.target;
    return QStringLiteral("%1 is not allowed; use %2").arg(text, targetValues());
}

std::variant<double, QString> readPupil(const QString& text)
{
    const std::optional<double> millimetres = decimal(text);
    // The pupil must be a decimal, end on a whole or half millimetre by its digits, and lie in the
    // inclusive range. "2.50" passes the grid because its fraction trims to "5"; "2.25" does not.
    if (millimetres && onPupilGrid(text) && *millimetres >= vision::kSmallestPupilMm
        && *millimetres <= vision::kLargestPupilMm)
        return *millimetres;
    return QStringLiteral("%1 is not allowed; use %2 millimetres").arg(text, pupilValues());
}

std::variant<int, QString> readViewSize(const QString& text)
{
    // Five digits at most keeps toInt clear of overflow and refuses signs and spaces; the
    // inclusive bounds then decide.
    static const QRegularExpression digits(QStringLiteral(R"(\A\d{1,5}\z)"));
    if (digits.match(text).hasMatch()) {
        const int pixels = text.toInt();
        if (pixels >= vision::kSmallestViewSize && pixels <= vision::kLargestViewSize)
            return pixels;
    }
    return QStringLiteral("%1 is not allowed; use a whole number of pixels from %2")
        .arg(text, viewSizeValues());
}

std::variant<ExportRequest, QString> readViewExport(const QString& path)
{
    // The suffix shown in messages comes from the PNG format's row, with a full stop put before
    // it.
    const QString png = QLatin1Char('.') + QLatin1String(figure::rowOf(figure::Format::Png).suffix);
    if (path.isEmpty())
        return QStringLiteral("no file name; give a %1 file").arg(png);
    // An unknown suffix makes formatOf give nothing, which also differs from Png, so it gets the
    // same message as a .svg or .pdf name.
    if (figure::formatOf(path) != figure::Format::Png)
        return QStringLiteral("%1 is not a %2 file; the patient's view is written as %2")
            .arg(path, png);
    if (const std::optional<figure::Problem> problem = figure::obstacleAt(path))
        return figure::commandLineText(*problem);
    return ExportRequest { .path = path, .format = figure::Format::Png };
}

QString alternatives(const QStringList& items)
{
    // With no items the join gives an empty text, and with one item the item alone; with three,
    // "a", "b" and "c" become "a, b or c".
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ")
        + items.last();
}

QString dioptresSpan(dial::SliderRange range)
{
    return QStringLiteral("%1 to %2")
        .arg(QString::fromStdString(optics::signedDioptres(dial::dioptresAt(range.minimum))),
            QString::fromStdString(optics::signedDioptres(dial::dioptresAt(range.maximum))));
}

QString dioptresStep()
{
    // The step is one over the steps per dioptre, formatted the way dioptres are shown elsewhere.
    return QString::fromStdString(optics::formatDioptres(1.0 / dial::kStepsPerDioptre));
}

QString axisValues()
{
    return QStringLiteral("a whole number of degrees from %1 to %2")
        .arg(dial::kAxisRange.minimum)
        .arg(dial::kAxisRange.maximum);
}

QString zoomValues()
{
    QStringList steps;
    for (int step : zoom::kSteps)
        steps << QString::number(step);
    return alternatives(steps);
}

QString languageValues()
{
    QStringList codes;
    for (const optics::LanguageRow& row : optics::kLanguages)
        codes << textOf(row.code);
    return alternatives(codes);
}

QString figureSuffixes() { return alternatives(figure::suffixes()); }

QString targetValues()
{
    QStringList codes;
    for (const vision::TargetRow& row : vision::kTargets)
        codes << textOf(row.code);
    return alternatives(codes);
}

QString pupilValues()
{
    return QStringLiteral("%1 to %2 in steps of %3")
        .arg(shortNumber(vision::kSmallestPupilMm), shortNumber(vision::kLargestPupilMm),
            shortNumber(vision::kPupilStepMm));
}

QString viewSizeValues()
{
    return QStringLiteral("%1 to %2").arg(vision::kSmallestViewSize).arg(vision::kLargestViewSize);
}

} // namespace optionValues
