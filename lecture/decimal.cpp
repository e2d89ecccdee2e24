#include "decimal.h"

#include <string>

namespace lecture {

namespace {

    // Beyond this many digits of hundredths a number is huge.
    constexpr long long kHugeDigits = 13;

    bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

Hundredths hundredthsOf(std::string_view number)
{
    Hundredths result;
    std::size_t at = 0;
    if (at < number.size() && number[at] == '-') {
        result.negative = true;
        ++at;
    }
    // The significant digits and the power of ten that scales them to hundredths.
    std::string digits;
    long long exponent = 2;
    for (; at < number.size() && isDigit(number[at]); ++at)
        digits += number[at];
    if (at < number.size() && number[at] == '.')
        for (++at; at < number.size() && isDigit(number[at]); ++at) {
            digits += number[at];
            --exponent;
        }
    if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
        ++at;
        bool minus = false;
        if (at < number.size() && (number[at] == '+' || number[at] == '-'))
            minus = number[at++] == '-';
        // Beyond a billion the exponent's size no longer matters; stop there.
        long long written = 0;
        for (; at < number.size() && isDigit(number[at]); ++at)
            if (written < 1'000'000'000)
                written = written * 10 + (number[at] - '0');
        exponent += minus ? -written : written;
    }

    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return { false, true, false, 0 }; // zero, -0 included
    const std::size_t last = digits.find_last_not_of('0');
    exponent += static_cast<long long>(digits.size() - 1 - last);
    digits = digits.substr(first, last - first + 1);

    // digits * 10^exponent hundredths, digits ending in a non-zero digit.
    const long long size = static_cast<long long>(digits.size());
    const long long wholeDigits = size + exponent; // digits before the hundredths' point
    if (wholeDigits > kHugeDigits) {
        result.huge = true;
        return result;
    }
    result.whole = exponent >= 0;
    long long value = 0;
    for (long long i = 0; i < wholeDigits; ++i)
        value = value * 10 + (i < size ? digits[static_cast<std::size_t>(i)] - '0' : 0);
    result.truncated = result.negative ? -value : value;
    return result;
}

Fit fit(const Hundredths& value, const HundredthsRule& rule)
{
    if (value.huge)
        return Fit::OutOfRange;
    const long long t = value.truncated;
    // A value with more digits lies strictly between t and the next hundredth away from zero.
    const bool beyond = !value.whole
        && ((!value.negative && t >= rule.maximum) || (value.negative && t <= rule.minimum));
    if (t < rule.minimum || t > rule.maximum || beyond)
        return Fit::OutOfRange;
    if (!value.whole || (t - rule.minimum) % rule.step != 0)
        return Fit::OffGrid;
    return Fit::Allowed;
}

} // namespace lecture
