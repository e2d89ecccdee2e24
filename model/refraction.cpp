#include "refraction.h"

#include "languages.h"
#include "slider_grid.h"

#include <array>
#include <charconv>
#include <string_view>

namespace optics {

double sliderDioptres(int value) { return dial::dioptresAt(value); }

std::string formatDioptres(double x)
{
    // std::to_chars ignores the C and C++ locales, so a decimal-comma locale cannot leak in.
    std::array<char, 64> buffer {};
    const auto [end, error] = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, 2);
    if (error != std::errc {})
        return {};
    std::string_view text(buffer.data(), end - buffer.data());
    // Negative zero, or a tiny negative value that rounds to zero, is not a negative number.
    if (text == "-0.00")
        text.remove_prefix(1);
    return std::string(text);
}

std::string signedDioptres(double x)
{
    const std::string digits = formatDioptres(x);
    return x > 0 && digits != "0.00" ? "+" + digits : digits;
}

namespace {

    std::string signedReadout(std::string_view letter, double x, std::string_view unit)
    {
        std::string text(letter);
        if (x > 0)
            text += "+" + formatDioptres(x);
        else if (x == 0)
            text += " 0.00";
        else
            text += formatDioptres(x);
        return text += unit;
    }

} // namespace

std::string sphereText(double x, Language language)
{
    const Notation& n = notationOf(language);
    return signedReadout(n.sphere, x, n.dioptre);
}

std::string cylinderText(double x, Language language)
{
    const Notation& n = notationOf(language);
    return signedReadout(n.cylinder, x, n.dioptre);
}

std::string axisText(int axis, Language language)
{
    const Notation& n = notationOf(language);
    return std::string(n.axis) + std::to_string(axis) + std::string(n.degree);
}

} // namespace optics
