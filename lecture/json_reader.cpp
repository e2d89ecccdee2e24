/*
 * Reads one JSON value by recursive descent into a tree of Value, Member and Position. Reader
 * keeps a byte cursor `m_at` and a line-and-column `m_position`, and `advance` moves both
 * together, one byte at a time, through advancedPast. `m_path` holds the member names and array
 * positions leading to the member being read, so that a duplicate key can be reported with its
 * full path. The first failure is stored in `m_error`, and every reading function then returns
 * false at once, so the error travels back up unchanged to `run`, which returns it.
 */
#include "json.h"

#include <cstdint>
#include <optional>
#include <unordered_set>

namespace lecture::json {

namespace {

    // The longest word or number a syntax error quotes, in characters.
    constexpr std::size_t kFoundLength = 40;

    bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

    // The characters a malformed number or an unknown word runs on with: 1.5.3, -Infinity, 2x.
    bool isWordCharacter(char c)
    {
        return isDigit(c) || isLetter(c) || c == '_' || c == '.' || c == '+' || c == '-';
    }

    // A byte of the form 10xxxxxx continues a UTF-8 character. Not counting these bytes is what
    // makes columns count code points rather than bytes.
    bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

    int hexDigit(char c)
    {
        if (isDigit(c))
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Encodes the code point in 1 to 4 bytes. For U+00E9: 0xE9 >> 6 = 3 gives 0xC3, and 0xE9 &
    // 0x3F = 0x29 gives 0xA9. The callers only pass units from four hex digits, or pairs combined
    // at most to 0x10FFFF, and never a lone surrogate.
    void appendUtf8(std::string& out, std::uint32_t codePoint)
    {
        if (codePoint < 0x80) {
            out += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            out += static_cast<char>(0xC0 | (codePoint >> 6));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            out += static_cast<char>(0xE0 | (codePoint >> 12));
            out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (codePoint >> 18));
            out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }

    // Recursive descent over the text with a cursor that knows its line and column. Each
    // reading function returns false once it has set the error.
    class Reader {
    public:
        Reader(std::string_view text, int maxDepth)
            : m_text(text)
            , m_maxDepth(maxDepth)
        {
        }

        std::variant<Value, SyntaxError> run()
        {
            Value top;
            skipWhitespace();
            // The outermost value is depth 1, so a top-level array or object counts as the first
            // level against `m_maxDepth`.
            if (!value(top, 1))
                return *m_error;
            skipWhitespace();
            // Only whitespace may follow the one value; "1 2" fails here with found "2".
            if (!atEnd()) {
                fail(Syntax::TrailingText, m_position, foundHere());
                return *m_error;
            }
            return top;
        }

    private:
        std::string_view m_text;
        int m_maxDepth;
        std::size_t m_at = 0;
        Position m_position { 1, 1 };
        std::vector<PathStep> m_path;
        std::optional<SyntaxError> m_error;

        bool atEnd() const { return m_at >= m_text.size(); }
        char peek() const { return atEnd() ? '\0' : m_text[m_at]; }

        // Each byte goes through advancedPast, so a CR LF pair counts as one line break and a
        // multi-byte character as one column.
        void advance() { m_position = advancedPast(m_position, m_text, m_at++); }

        void skipWhitespace()
        {
            while (
                !atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
                advance();
        }

        // Returns false so that callers can write `return fail(...)`; the stored error is the one
        // the whole read reports.
        bool fail(Syntax problem, Position where, std::string found, std::string path = {})
        {
            m_error = SyntaxError { problem, where, std::move(found), std::move(path) };
            return false;
        }

        // The character at the cursor as a syntax error shows it: itself, or U+XXXX for a
        // control character; a whole word or number, so that NaN reads NaN and 25 reads 25.
        std::string foundHere() const
        {
            if (atEnd())
                return {};
            // A word character starts a whole word, so the error shows "NaN" rather than just "N".
            if (isWordCharacter(peek()))
                return wordAt(m_at);
            const auto byte = static_cast<unsigned char>(peek());
            // A tab, byte 0x09, is shown as "U+0009": the high nibble 0 and the low nibble 9.
            if (byte < 0x20 || byte == 0x7F) {
                static const char hex[] = "0123456789ABCDEF";
                return std::string("U+00") + hex[byte >> 4] + hex[byte & 0xF];
            }
            // A multi-byte character is taken with all its continuation bytes, so the quoted text
            // is never half a character.
            std::size_t end = m_at + 1;
            while (end < m_text.size() && isContinuationByte(m_text[end]))
                ++end;
            return std::string(m_text.substr(m_at, end - m_at));
        }

        // The word or number from `from` on, at most kFoundLength characters of it.
        std::string wordAt(std::size_t from) const
        {
            std::size_t end = from;
            // Word characters are all ASCII, so the byte limit is also a character limit.
            while (end < m_text.size() && end - from < kFoundLength && isWordCharacter(m_text[end]))
                ++end;
            return std::string(m_text.substr(from, end - from));
        }

        bool value(Value& out, int depth)
        {
            out.position = m_position;
            const char c = peek();
            if (c == '{')
                return object(out, depth);
            if (c == '[')
                return array(out, depth);
            if (c == '"') {
                out.type = Type::String;
                return string(out.text);
            }
            // '+' and '.' are sent to `number` even though JSON never starts a number with them,
            // so that "+1" and ".5" are reported as BadNumber with their text instead of as
            // ExpectedValue.
            if (c == '-' || c == '+' || c == '.' || isDigit(c))
                return number(out);
            if (isLetter(c))
                return word(out);
            return fail(Syntax::ExpectedValue, m_position, foundHere());
        }

        bool word(Value& out)
        {
            // The word is taken greedily, so "nullx" or "True" fails as a whole, with that whole
            // text as found.
            const std::string found = wordAt(m_at);
            if (found == "true" || found == "false") {
                out.type = Type::Boolean;
                out.boolean = found == "true";
            } else if (found == "null") {
                out.type = Type::Null;
            } else {
                return fail(Syntax::ExpectedValue, m_position, found);
            }
            // The accepted words are ASCII, so each byte advances one column.
            for (std::size_t i = 0; i < found.size(); ++i)
                advance();
            return true;
        }

        // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, and not run on into more of a word.
        bool number(Value& out)
        {
            const std::size_t start = m_at;
            std::size_t at = m_at;
            const auto digits = [&] {
                const std::size_t from = at;
                while (at < m_text.size() && isDigit(m_text[at]))
                    ++at;
                return at > from;
            };
            const auto accept = [&](char c) {
                if (at < m_text.size() && m_text[at] == c) {
                    ++at;
                    return true;
                }
                return false;
            };
            accept('-');
            // A leading 0 takes no more digits, so "01" stops after the 0; the '1' is then a word
            // character and the check below refuses it.
            bool good = accept('0')
                || (at < m_text.size() && m_text[at] >= '1' && m_text[at] <= '9' && digits());
            if (good && accept('.'))
                good = digits();
            if (good && (accept('e') || accept('E'))) {
                if (!accept('+'))
                    accept('-');
                good = digits();
            }
            // Anything that runs on makes the whole run bad: "1.5.3" parses "1.5", meets '.', and
            // is reported as "1.5.3". "1e" fails because `digits` finds none after the e.
            if (!good || (at < m_text.size() && isWordCharacter(m_text[at])))
                return fail(Syntax::BadNumber, m_position, wordAt(start));
            out.type = Type::Number;
            out.text = std::string(m_text.substr(start, at - start));
            // Scanning used the local `at`; the cursor then catches up byte by byte so that the
            // position stays exact.
            while (m_at < at)
                advance();
            return true;
        }

        // A string from its opening quote; its characters in UTF-8, escapes resolved.
        bool string(std::string& out)
        {
            const Position start = m_position;
            advance();
            while (true) {
                if (atEnd())
                    return fail(Syntax::UnterminatedString, start, {});
                const char c = peek();
                if (c == '"') {
                    advance();
                    return true;
                }
                // Only raw bytes below 0x20 are refused. DEL and any byte from 0x80 up are copied
                // as they are at the line below.
                if (static_cast<unsigned char>(c) < 0x20)
                    return fail(Syntax::ControlCharacter, m_position, foundHere());
                if (c == '\\') {
                    if (!escape(out))
                        return false;
                } else {
                    out += c;
                    advance();
                }
            }
        }

        bool escape(std::string& out)
        {
            const Position where = m_position;
            const std::size_t from = m_at;
            advance();
            if (atEnd())
                return fail(Syntax::UnterminatedString, where, {});
            const char c = peek();
            // The two tables are parallel: 'n' sits at index 5 of kSimple, and index 5 of kMeaning
            // is '\n'.
            static constexpr std::string_view kSimple = "\"\\/bfnrt";
            static constexpr std::string_view kMeaning = "\"\\/\b\f\n\r\t";
            if (const std::size_t i = kSimple.find(c); i != std::string_view::npos) {
                out += kMeaning[i];
                advance();
                return true;
            }
            if (c != 'u')
                return fail(Syntax::BadEscape, where, "\\" + foundHere());
            std::uint32_t unit = 0;
            if (!codeUnit(where, from, unit))
                return false;
            // A low half that comes first has no high half before it.
            if (unit >= 0xDC00 && unit <= 0xDFFF)
                return fail(Syntax::LoneSurrogate, where, escapeText(from));
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                const std::string high = escapeText(from);
                const Position lowAt = m_position;
                const std::size_t lowFrom = m_at;
                std::uint32_t low = 0;
                if (peek() != '\\' || m_at + 1 >= m_text.size() || m_text[m_at + 1] != 'u')
                    return fail(Syntax::LoneSurrogate, where, high);
                // Steps over the low half's backslash, so that `codeUnit` finds the cursor on its
                // 'u' as it requires.
                advance();
                if (!codeUnit(lowAt, lowFrom, low))
                    return false;
                // The error points at the high half, which is the one left without a partner.
                if (low < 0xDC00 || low > 0xDFFF)
                    return fail(Syntax::LoneSurrogate, where, high);
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(out, unit);
            return true;
        }

        // The four hexadecimal digits after \u, the cursor on the u; the escape starts at byte
        // `from`, at `where`.
        bool codeUnit(Position where, std::size_t from, std::uint32_t& unit)
        {
            // Steps past the 'u'. Each digit is then read at the cursor, and `peek` gives '\0' at
            // the end, which fails as a non-digit.
            advance();
            for (int i = 0; i < 4; ++i) {
                const int digit = hexDigit(peek());
                if (digit < 0) {
                    std::string found = escapeText(from);
                    if (!atEnd() && peek() != '"' && peek() != '\\')
                        found += foundHere();
                    return fail(Syntax::BadEscape, where, found);
                }
                unit = unit * 16 + static_cast<std::uint32_t>(digit);
                advance();
            }
            return true;
        }

        // The escape as written, from its backslash at byte `from` to the cursor: \uD83D.
        std::string escapeText(std::size_t from) const
        {
            return std::string(m_text.substr(from, m_at - from));
        }

        bool enter(int depth)
        {
            // The depth is checked before the bracket is consumed, so the error points at the
            // bracket itself. With a limit of 32, the 33rd nested bracket fails and found is "["
            // or "{".
            if (depth > m_maxDepth)
                return fail(Syntax::TooDeep, m_position, std::string(1, peek()));
            advance();
            skipWhitespace();
            return true;
        }

        bool object(Value& out, int depth)
        {
            out.type = Type::Object;
            if (!enter(depth))
                return false;
            if (peek() == '}') {
                advance();
                return true;
            }
            // Names are checked only within this one object, so the same name may appear in
            // sibling or nested objects.
            std::unordered_set<std::string> keys;
            while (true) {
                if (peek() != '"')
                    return fail(Syntax::ExpectedName, m_position, foundHere());
                Member member;
                member.position = m_position;
                if (!string(member.key))
                    return false;
                // The name is pushed before the duplicate check, so the path names the repeated
                // member. In {"cases":[{"a":1,"a":2}]} the path is "cases[1].a".
                m_path.push_back({ member.key });
                if (!keys.insert(member.key).second)
                    return fail(
                        Syntax::DuplicateKey, member.position, member.key, pathText(m_path));
                skipWhitespace();
                if (peek() != ':')
                    return fail(Syntax::ExpectedColon, m_position, foundHere());
                advance();
                skipWhitespace();
                if (!value(member.value, depth + 1))
                    return false;
                // The step is a view into `member.key`, so it is popped before `member` is moved
                // away on the next line.
                m_path.pop_back();
                out.members.push_back(std::move(member));
                skipWhitespace();
                if (peek() == '}') {
                    advance();
                    return true;
                }
                if (peek() != ',')
                    return fail(Syntax::ExpectedCommaOrBrace, m_position, foundHere());
                advance();
                skipWhitespace();
            }
        }

        bool array(Value& out, int depth)
        {
            out.type = Type::Array;
            if (!enter(depth))
                return false;
            if (peek() == ']') {
                advance();
                return true;
            }
            while (true) {
                // The position pushed is the item's 0-based index, which is the number of items
                // already read.
                m_path.push_back({ {}, out.items.size(), true });
                Value item;
                if (!value(item, depth + 1))
                    return false;
                m_path.pop_back();
                out.items.push_back(std::move(item));
                skipWhitespace();
                if (peek() == ']') {
                    advance();
                    return true;
                }
                if (peek() != ',')
                    return fail(Syntax::ExpectedCommaOrBracket, m_position, foundHere());
                advance();
                skipWhitespace();
            }
        }
    };

} // namespace

// A CR that has an LF right after it does not end the line, and does not move the column either.
// The LF then ends the line. In "a\r\nb" the positions go from (1,2) at the CR to (2,1) after the
// LF.
Position advancedPast(Position at, std::string_view text, std::size_t byte)
{
    const char c = text[byte];
    const bool lineFeedNext = byte + 1 < text.size() && text[byte + 1] == '\n';
    if (c == '\n' || (c == '\r' && !lineFeedNext))
        return { at.line + 1, 1 };
    if (c != '\r' && !isContinuationByte(c))
        ++at.column;
    return at;
}

const Value* Value::find(std::string_view key) const
{
    for (const Member& member : members)
        if (member.key == key)
            return &member.value;
    return nullptr;
}

bool operator==(const Value& a, const Value& b)
{
    return a.type == b.type && a.boolean == b.boolean && a.text == b.text && a.items == b.items
        && a.members == b.members;
}

// The key's position is left out, like the value's position, so equal content compares equal
// wherever it was read from.
bool operator==(const Member& a, const Member& b) { return a.key == b.key && a.value == b.value; }

std::variant<Value, SyntaxError> parse(std::string_view text, int maxDepth)
{
    return Reader(text, maxDepth).run();
}

// A full stop goes only between a name and what came before it; positions add one. For the steps
// cases, index 2, eye, axis, the text is "cases[3].eye.axis".
std::string pathText(const std::vector<PathStep>& path)
{
    std::string text;
    for (const PathStep& step : path) {
        if (step.isIndex) {
            text += '[' + std::to_string(step.index + 1) + ']';
        } else {
            if (!text.empty())
                text += '.';
            text += step.key;
        }
    }
    return text;
}

} // namespace lecture::json
