/*
 * Turns the patient's answers, the trial lens and the verdict into display strings, each function
 * choosing Japanese or English wording from its language argument. rowText and dialLineText format
 * the numbers that chartAnswerText and dialAnswerText build on, and lensText gives the
 * prescription that throughLensText wraps. verdictFaults joins one fault clause for each failed
 * rule, taking its separator and unit symbols from optics::notationOf and each clause's words from
 * a Fault pair. Numbers are formatted with std::to_chars and std::to_string.
 */
#include "answer_text.h"

#include "languages.h"

#include <array>
#include <charconv>
#include <cmath>

namespace practice {

namespace {

    // Only English gets the English wording; every other language takes the Japanese branch of
    // each function below.
    bool english(optics::Language language) { return language == optics::Language::English; }

    // The opening words of one fault clause in each language: the English clause ends with the
    // amount, the Japanese one also takes kFaultEnd after it.
    struct Fault {
        std::string_view japanese;
        std::string_view english;
    };

    constexpr Fault kSphereFault { "球面度数が ", "sphere off by " };
    constexpr Fault kCylinderFault { "円柱度数が ", "cylinder off by " };
    constexpr Fault kAxisFault { "軸が ", "axis off by " };
    constexpr std::string_view kFaultEnd = " ずれています";

    // With an amount of "+0.50D", kSphereFault gives "sphere off by +0.50D" in English, starting
    // lower case so that verdictFaults can capitalise only the first clause of a list.
    std::string fault(const Fault& words, const std::string& amount, optics::Language language)
    {
        if (english(language))
            return std::string(words.english) + amount;
        return std::string(words.japanese) + amount + std::string(kFaultEnd);
    }

} // namespace

std::string rowText(double decimal)
{
    // std::to_chars with a fixed format and precision 1 ignores the locale, so 0.5 gives "0.5" and
    // 1.0 gives "1.0"; a value too long for the 32 characters fails and yields an empty string.
    std::array<char, 32> buffer {};
    const auto [end, error] = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), decimal, std::chars_format::fixed, 1);
    return error == std::errc {} ? std::string(buffer.data(), end) : std::string();
}

std::string dialLineText(int hour)
{
    // Hour 6 is named from the top as 12–6 rather than 6–12; hours 1 to 5 run to the hour six
    // later, so hour 3 gives "3–9".
    const int top = hour == 6 ? 12 : hour;
    const int bottom = hour == 6 ? 6 : hour + 6;
    return std::to_string(top) + "–" + std::to_string(bottom);
}

std::string chartAnswerText(const ChartAnswer& answer, optics::Language language)
{
    // When no line is read, decimal is not looked at.
    if (!answer.readsALine)
        return english(language) ? "I cannot read any line" : "どの行も読めません";
    const std::string row = rowText(answer.decimal);
    return english(language) ? "I can read the " + row + " line" : row + " の行まで読めます";
}

std::string dialAnswerText(const DialAnswer& answer, optics::Language language)
{
    // AllTheSame breaks out to the final return, which also answers any value outside the three
    // cases.
    switch (answer.look) {
    case DialLook::AllTheSame:
        break;
    case DialLook::OneLine: {
        const std::string line = dialLineText(answer.hour);
        return english(language) ? "The " + line + " line looks darkest"
                                 : line + " の線が濃く見えます";
    }
    case DialLook::TwoLines: {
        const std::string first = dialLineText(answer.hour);
        // The second line is the next one clockwise: hour 6 gives 6 % 6 + 1 = 1, so the pair is
        // "12–6" and "1–7".
        const std::string second = dialLineText(answer.hour % 6 + 1);
        return english(language) ? "The " + first + " and " + second + " lines look darkest"
                                 : first + " と " + second + " の線が濃く見えます";
    }
    }
    return english(language) ? "All the lines look the same" : "どの線も同じに見えます";
}

std::string flipAnswerText(FlipAnswer answer, optics::Language language)
{
    switch (answer) {
    case FlipAnswer::One:
        return english(language) ? "1 is clearer" : "1 のほうがはっきりします";
    case FlipAnswer::Two:
        return english(language) ? "2 is clearer" : "2 のほうがはっきりします";
    case FlipAnswer::Same:
        break;
    }
    return english(language) ? "The same" : "同じです";
}

std::string changeText(Change change, optics::Language language)
{
    switch (change) {
    case Change::Better:
        return english(language) ? "Better" : "良くなりました";
    case Change::Worse:
        return english(language) ? "Worse" : "ぼやけました";
    case Change::Same:
        break;
    }
    return english(language) ? "No change" : "変わりません";
}

std::string lensText(const optics::Refraction& lens)
{
    // A cylinder smaller in size than optics::kLeastCylinder is left out together with its axis,
    // so the text is the sphere alone.
    std::string text = "S" + optics::signedDioptres(lens.sphere);
    if (std::fabs(lens.cylinder) >= optics::kLeastCylinder)
        text
            += " C" + optics::signedDioptres(lens.cylinder) + " \u00D7" + std::to_string(lens.axis);
    return text;
}

std::string throughLensText(
    const std::optional<optics::Refraction>& lens, optics::Language language)
{
    if (!lens)
        return english(language) ? "With no lens" : "レンズなしで";
    // The Japanese form puts the particle で after the lens, and the English form puts "With"
    // before it.
    return english(language) ? "With " + lensText(*lens) : lensText(*lens) + " で";
}

std::string verdictHeadline(const Verdict& verdict, optics::Language language)
{
    if (verdict.pass)
        return english(language) ? "Pass" : "合格";
    return english(language) ? "Fail" : "不合格";
}

std::string verdictFaults(const Verdict& verdict, optics::Language language)
{
    // The notation supplies the clause separator and the dioptre and degree symbols in the form
    // this language writes them.
    const optics::Notation& n = optics::notationOf(language);
    std::string text;
    // The separator goes only between clauses, so a single failure gives one clause with nothing
    // before or after it.
    const auto add = [&](const Fault& words, const std::string& amount) {
        if (!text.empty())
            text += n.detailsSeparator;
        text += fault(words, amount, language);
    };
    // Clauses follow a fixed order, sphere, cylinder and axis, whichever of them fail.
    if (!verdict.sphereWithin)
        add(kSphereFault, optics::signedDioptres(verdict.sphereError) + std::string(n.dioptre));
    if (!verdict.cylinderWithin)
        add(kCylinderFault, optics::signedDioptres(verdict.cylinderError) + std::string(n.dioptre));
    if (!verdict.axisWithin)
        add(kAxisFault, std::to_string(verdict.axisError) + std::string(n.degree));
    // An English list starts with a capital: "Sphere off by +0.50D; axis off by 8°".
    if (english(language) && !text.empty())
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    // Japanese text is returned as built, and an empty string means every rule passed.
    return text;
}

} // namespace practice
