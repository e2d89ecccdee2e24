#include "classic_cases.h"

#include "dialing.h"
#include "layout_types.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using enum CaseKind;
using optics::Refraction;

// Every text of the cases stands in this table and in the words below it, which frame the
// read-outs in a description.
constexpr std::array kCases {
    ClassicCase { ORVALIN_UI_TEXT("cases", "正視"), Emmetropia, { 0.00, 0.00, 180 }, {} },
    ClassicCase { ORVALIN_UI_TEXT("cases", "単性近視"), SimpleMyopia, { -2.00, 0.00, 180 }, {} },
    ClassicCase { ORVALIN_UI_TEXT("cases", "単性遠視"), SimpleHyperopia, { +2.00, 0.00, 180 }, {} },
    ClassicCase { ORVALIN_UI_TEXT("cases", "単性近視性乱視"), SimpleMyopicAstigmatism,
        { 0.00, -1.50, 180 }, {} },
    ClassicCase { ORVALIN_UI_TEXT("cases", "単性遠視性乱視"), SimpleHyperopicAstigmatism,
        { +1.50, -1.50, 90 }, {} },
    ClassicCase { ORVALIN_UI_TEXT("cases", "複性近視性乱視"), CompoundMyopicAstigmatism,
        { -2.00, -1.00, 180 }, {} },
    ClassicCase { ORVALIN_UI_TEXT("cases", "複性遠視性乱視"), CompoundHyperopicAstigmatism,
        { +3.00, -1.00, 180 }, {} },
    ClassicCase {
        ORVALIN_UI_TEXT("cases", "混合乱視"), MixedAstigmatism, { +1.00, -2.00, 180 }, {} },
    ClassicCase { ORVALIN_UI_TEXT("cases", "直乱視"), WithTheRule, { -0.50, -2.00, 180 }, {} },
    ClassicCase { ORVALIN_UI_TEXT("cases", "倒乱視"), AgainstTheRule, { -0.50, -2.00, 90 }, {} },
    ClassicCase { ORVALIN_UI_TEXT("cases", "近視の完全矯正"), FullCorrection, { -3.00, 0.00, 180 },
        Refraction { -3.00, 0.00, 180 } },
    ClassicCase { ORVALIN_UI_TEXT("cases", "乱視の完全矯正"), FullCorrection, { -1.00, -1.50, 90 },
        Refraction { -1.00, -1.50, 90 } },
    ClassicCase { ORVALIN_UI_TEXT("cases", "近視の低矯正"), UnderCorrection, { -3.00, 0.00, 180 },
        Refraction { -2.00, 0.00, 180 } },
    ClassicCase { ORVALIN_UI_TEXT("cases", "遠視の低矯正"), UnderCorrection, { +3.00, 0.00, 180 },
        Refraction { +2.00, 0.00, 180 } },
    ClassicCase { ORVALIN_UI_TEXT("cases", "近視の過矯正"), OverCorrection, { -2.00, 0.00, 180 },
        Refraction { -3.00, 0.00, 180 } },
    ClassicCase { ORVALIN_UI_TEXT("cases", "乱視軸を誤った矯正"), CrossedAxisLens,
        { -2.00, -1.00, 180 }, Refraction { -2.00, -1.00, 90 } },
    // At oblique axes, in the any-axis mode.
    ClassicCase { ORVALIN_UI_TEXT("cases", "斜乱視"), ObliqueAstigmatism, { 0.00, -1.00, 45 }, {} },
    ClassicCase { ORVALIN_UI_TEXT("cases", "軸が10゜ずれた完全矯正"), TurnedCorrection,
        { -2.00, -1.50, 30 }, Refraction { -2.00, -1.50, 40 } },
    ClassicCase { ORVALIN_UI_TEXT("cases", "軸が30゜ずれた完全矯正"), TurnedCorrection,
        { -2.00, -1.50, 30 }, Refraction { -2.00, -1.50, 60 } },
    ClassicCase { ORVALIN_UI_TEXT("cases", "斜めの軸で直交した円柱"), CrossedAxisLens,
        { -2.00, -1.00, 30 }, Refraction { -2.00, -1.00, 120 } },
};

struct DescriptionWords {
    const char* eye;
    const char* lens;
    const char* separator;
};

constexpr DescriptionWords kWords { ORVALIN_UI_TEXT("cases", "眼："),
    ORVALIN_UI_TEXT("cases", "レンズ："), ORVALIN_UI_TEXT("cases", " ／ ") };

// A word of the cases in the language shown, UTF-8.
std::string translated(const char* word)
{
    return QCoreApplication::translate("cases", word).toStdString();
}

constexpr bool onGrid(const std::optional<Refraction>& r)
{
    return !r
        || std::holds_alternative<dial::ControlPositions>(
            dial::positionsOf(*r, dial::Axes::AnyAxis));
}

constexpr bool namesDiffer()
{
    for (std::size_t i = 0; i < kCases.size(); ++i)
        for (std::size_t j = i + 1; j < kCases.size(); ++j)
            if (std::string_view(kCases[i].name) == kCases[j].name)
                return false;
    return true;
}

static_assert(std::ranges::all_of(
                  kCases, [](const ClassicCase& c) { return onGrid(c.eye) && onGrid(c.lens); }),
    "a case of the table is off the controls' grid");
static_assert(namesDiffer(), "two cases of the table have the same name");

// The read-outs of one panel as the window shows them: the cylinder and axis only with a
// cylinder.
std::string readouts(const Refraction& r, optics::Language language)
{
    std::string text = optics::sphereText(r.sphere, language);
    if (r.cylinder != 0)
        text += ' ' + optics::cylinderText(r.cylinder, language) + ' '
            + optics::axisText(r.axis, language);
    return text;
}

} // namespace

std::span<const ClassicCase> classicCases() { return kCases; }

QString caseName(const ClassicCase& c) { return QCoreApplication::translate("cases", c.name); }

std::string caseDescription(const ClassicCase& c, optics::Language language)
{
    std::string text = translated(kWords.eye) + readouts(c.eye, language);
    if (c.lens)
        text
            += translated(kWords.separator) + translated(kWords.lens) + readouts(*c.lens, language);
    return text;
}

bool applyCase(MainWindow& window, const ClassicCase& c)
{
    return applyRefractions(window, c.eye, c.lens);
}
