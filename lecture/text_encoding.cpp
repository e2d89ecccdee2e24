#include "text_encoding.h"

#include <algorithm>
#include <array>

namespace lecture {

namespace {

    unsigned byteAt(std::string_view bytes, std::size_t i)
    {
        return static_cast<unsigned char>(bytes[i]);
    }

    bool startsWith(std::string_view bytes, std::string_view prefix)
    {
        return bytes.substr(0, prefix.size()) == prefix;
    }

    // Zero bytes as UTF-16 and UTF-32 leave them in text that is mostly ASCII, as JSON's
    // brackets, quotes and names are: counted by the byte's place in each group of four, over
    // the first few kilobytes.
    Encoding wideByZeros(std::string_view bytes)
    {
        const std::size_t n = std::min<std::size_t>(bytes.size(), 4096) / 4 * 4;
        if (n == 0)
            return Encoding::Utf8;
        std::array<std::size_t, 4> zeros {};
        for (std::size_t i = 0; i < n; ++i)
            if (bytes[i] == '\0')
                ++zeros[i % 4];
        const std::size_t groups = n / 4;
        // Every character of the Basic Multilingual Plane has two zero bytes in UTF-32.
        const auto most = [groups](std::size_t count) { return count * 10 >= groups * 9; };
        if ((most(zeros[2]) && most(zeros[3])) || (most(zeros[0]) && most(zeros[1])))
            return Encoding::Utf32;
        // Every ASCII character has one zero byte in UTF-16; say a quarter of them are ASCII.
        const std::size_t even = zeros[0] + zeros[2];
        const std::size_t odd = zeros[1] + zeros[3];
        if (std::max(even, odd) * 4 >= groups * 2 && std::min(even, odd) * 4 < groups * 2)
            return Encoding::Utf16;
        return Encoding::Utf8;
    }

    // Shift_JIS as Windows writes it (code page 932): ASCII, half-width katakana A1-DF, and
    // pairs of a lead byte 81-9F or E0-FC and a trail byte 40-7E or 80-FC. True when the whole
    // text reads so and holds at least one pair.
    bool isShiftJis(std::string_view bytes)
    {
        bool pairs = false;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const unsigned b = byteAt(bytes, i);
            if (b < 0x80 || (b >= 0xA1 && b <= 0xDF))
                continue;
            if (!((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) || i + 1 >= bytes.size())
                return false;
            const unsigned trail = byteAt(bytes, ++i);
            if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
                return false;
            pairs = true;
        }
        return pairs;
    }

} // namespace

std::size_t utf8SequenceLength(std::string_view bytes)
{
    if (bytes.empty())
        return 0;
    const unsigned b = byteAt(bytes, 0);
    if (b < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF; // the second byte's range, narrower after E0 ED F0 F4
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        low = b == 0xE0 ? 0xA0 : 0x80; // E0 80-9F would be overlong
        high = b == 0xED ? 0x9F : 0xBF; // ED A0-BF would be a surrogate
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        low = b == 0xF0 ? 0x90 : 0x80; // F0 80-8F would be overlong
        high = b == 0xF4 ? 0x8F : 0xBF; // F4 90-BF would be above U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    if (byteAt(bytes, 1) < low || byteAt(bytes, 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byteAt(bytes, i) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::uint32_t codePointAt(std::string_view bytes, std::size_t length)
{
    std::uint32_t c = byteAt(bytes, 0);
    if (length < 2)
        return c;
    c &= 0x7Fu >> length;
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (byteAt(bytes, i) & 0x3F);
    return c;
}

std::string shortened(std::string_view utf8, std::size_t characters)
{
    std::size_t at = 0;
    for (std::size_t n = 0; n < characters && at < utf8.size(); ++n)
        at += std::max<std::size_t>(1, utf8SequenceLength(utf8.substr(at)));
    if (at >= utf8.size())
        return std::string(utf8);
    return std::string(utf8.substr(0, at)) + "\u2026";
}

EncodingCheck checkEncoding(std::string_view bytes)
{
    using namespace std::string_view_literals;
    if (startsWith(bytes, "\xFF\xFE\0\0"sv) || startsWith(bytes, "\0\0\xFE\xFF"sv))
        return { Encoding::Utf32, 0 };
    if (startsWith(bytes, "\xFF\xFE"sv) || startsWith(bytes, "\xFE\xFF"sv))
        return { Encoding::Utf16, 0 };
    const std::size_t start = startsWith(bytes, "\xEF\xBB\xBF"sv) ? 3 : 0;
    if (const Encoding wide = wideByZeros(bytes.substr(start)); wide != Encoding::Utf8)
        return { wide, 0 };
    for (std::size_t at = start; at < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes.substr(at));
        if (length == 0)
            return { isShiftJis(bytes.substr(start)) ? Encoding::ShiftJis : Encoding::Other, at };
        at += length;
    }
    return { Encoding::Utf8, start };
}

} // namespace lecture
