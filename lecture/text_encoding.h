#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What a file's bytes are, before they are read as text: UTF-8, as a lecture must be, or one of
// the encodings Japanese offices save text in.
namespace lecture {

enum class Encoding {
    Utf8, // valid UTF-8, with or without a byte-order mark
    Utf16, // a UTF-16 byte-order mark, or every other byte zero as ASCII text has it in UTF-16
    Utf32, // a UTF-32 byte-order mark, or three bytes in four zero
    ShiftJis, // not UTF-8, but Shift_JIS (as Windows writes it) throughout, with Japanese in it
    Other, // none of these
};

struct EncodingCheck {
    Encoding encoding = Encoding::Utf8;
    // Utf8: where the text starts (3 after a byte-order mark, else 0). ShiftJis and Other:
    // the first byte that is not UTF-8.
    std::size_t offset = 0;
};

EncodingCheck checkEncoding(std::string_view bytes);

// The length of the valid UTF-8 sequence at the start of `bytes`: 1 to 4, or 0 when there is
// none there (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t utf8SequenceLength(std::string_view bytes);

// The code point of the valid UTF-8 sequence at the start of `bytes`, whose length
// utf8SequenceLength gave; a byte that starts none stands for itself.
std::uint32_t codePointAt(std::string_view bytes, std::size_t length);

// A character that does not belong in one line of a menu or a title bar, or of a message: the
// control characters of C0 and C1, DEL, and the line and paragraph separators.
constexpr bool breaksLine(std::uint32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// UTF-8 text cut after `characters` code points, with "…" after it when something was cut.
std::string shortened(std::string_view utf8, std::size_t characters);

} // namespace lecture
