#include "refraction.h"

#include <array>
#include <charconv>
#include <string_view>

namespace optics {

double sliderDioptres(int value) { return (value - 20) / 4.0; }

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

namespace {

    std::string signedReadout(std::string_view letter, double x)
    {
        const std::string unit = "Ｄ";
        if (x > 0)
            return std::string(letter) + "+" + formatDioptres(x) + unit;
        if (x == 0)
            return std::string(letter) + " 0.00" + unit;
        return std::string(letter) + formatDioptres(x) + unit;
    }

} // namespace

std::string sphereText(double x) { return signedReadout("Ｓ", x); }

std::string cylinderText(double x) { return signedReadout("Ｃ", x); }

std::string axisText(int axis) { return "Ａ" + std::to_string(axis) + "゜"; }

} // namespace optics
