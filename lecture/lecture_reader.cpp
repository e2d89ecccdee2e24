/*
 * Reads a lecture file's bytes into a Lecture or into a single Error, stopping at the first
 * problem it finds. readLecture checks size, then encoding, then emptiness, then JSON syntax, and
 * passes the parsed document to Validator. Validator's top checks the format, the versions,
 * unknown fields, the title and then each case, in that order. Every numeric field is read as a
 * count of hundredths and held to a HundredthsRule giving its range and step. Validator tracks the
 * case it is in, so each error it raises carries that case's 1-based number and, once checked, its
 * name.
 */
#include "decimal.h"
#include "lecture.h"
#include "text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace lecture {

namespace {

    using json::Type;
    using json::Value;

    // The longest value an error quotes, in characters.
    constexpr std::size_t kValueLength = 60;

    // These are the fields each object may have. An UnknownField error lists them, in this order,
    // as the fields the object allows.
    constexpr std::array<std::string_view, 5> kTopFields { "format", "version", "minorVersion",
        "title", "cases" };
    constexpr std::array<std::string_view, 5> kCaseFields { "name", "note", "eye", "lens",
        "anyAxis" };
    constexpr std::array<std::string_view, 3> kRefractionFields { "sphere", "cylinder", "axis" };

    // The numbers of each field, in hundredths: the controls' ranges and steps, and the
    // versions.
    constexpr HundredthsRule kSphere { -500, 500, 25 };
    // The cylinder may only be zero or negative, down to -5 dioptres.
    constexpr HundredthsRule kCylinder { -500, 0, 25 };
    // The axis runs from 1 to 180 whole degrees, which is 100 to 18000 in hundredths.
    constexpr HundredthsRule kAxis { 100, 18000, 100 };
    // The version must be a whole number from 1 up to kFormatVersion.
    constexpr HundredthsRule kVersion { 100, 100 * kFormatVersion, 100 };
    // The maximum is 100 times 2147483647, so dividing by 100 gives at most 2147483647, the
    // largest 32-bit int.
    constexpr HundredthsRule kMinor { 0, 100LL * 2147483647, 100 };

    // Converts a rule to the units a message shows: kSphere gives -5 to 5 in steps of 0.25.
    constexpr Allowed allowedBy(const HundredthsRule& rule)
    {
        return { rule.minimum / 100.0, rule.maximum / 100.0, rule.step / 100.0 };
    }

    // A value as an error quotes it: a number or a word as written, a string in quotes with its
    // escapes, and an array or object only by its brackets.
    std::string writtenForm(const Value& value)
    {
        switch (value.type) {
        case Type::Number:
            return shortened(value.text, kValueLength);
        case Type::String:
            return shortened(json::quoted(value.text), kValueLength);
        case Type::Array:
            return "[…]";
        case Type::Object:
            return "{…}";
        // Null and true/false are written by json::write as JSON spells them.
        default:
            return json::write(value);
        }
    }

    // Joins an object's path and a key: "" with "title" gives "title", and "cases[2].eye" with
    // "axis" gives "cases[2].eye.axis".
    std::string pathOf(std::string_view object, std::string_view key)
    {
        return object.empty() ? std::string(key) : std::string(object) + '.' + std::string(key);
    }

    // These are the space characters that, together with tab and line ends in nameProblem, make a
    // name blank.
    bool isSpace(std::uint32_t c) { return c == ' ' || c == 0xA0 || c == 0x3000; }

    // The code points of valid UTF-8.
    std::vector<std::uint32_t> codePoints(std::string_view text)
    {
        std::vector<std::uint32_t> points;
        // The max with 1 still moves the loop on at a byte that has no sequence length.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t length
                = std::max<std::size_t>(1, utf8SequenceLength(text.substr(at)));
            points.push_back(codePointAt(text.substr(at), length));
            at += length;
        }
        return points;
    }

    bool isOneLine(std::string_view text)
    {
        const std::vector<std::uint32_t> points = codePoints(text);
        return std::none_of(points.begin(), points.end(), breaksLine);
    }

    // Counts line and column from {1,1} byte by byte with the parser's advancedPast, so encoding
    // errors are placed the same way syntax errors are. An offset past the end stops at the end of
    // the text.
    json::Position positionAt(std::string_view text, std::size_t offset)
    {
        json::Position at { 1, 1 };
        for (std::size_t i = 0; i < offset && i < text.size(); ++i)
            at = json::advancedPast(at, text, i);
        return at;
    }

    // Writes the byte as 0x and two upper-case hex digits, the form the NotUtf8 message quotes.
    std::string hexByte(unsigned char byte)
    {
        static const char hex[] = "0123456789ABCDEF";
        return std::string("0x") + hex[byte >> 4] + hex[byte & 0xF];
    }

    // The case a path from the top is in: 3 for cases[3].eye.axis, else 0. A lecture's cases
    // are far fewer than a billion.
    int caseInPath(std::string_view path)
    {
        constexpr std::string_view prefix = "cases[";
        if (path.substr(0, prefix.size()) != prefix)
            return 0;
        int number = 0;
        // At most nine digits are read, so the number stays below 1000000000 and fits an int.
        // Reading stops at the first non-digit: "cases[12].name" gives 12, and "cases[]" gives 0.
        for (std::size_t i = prefix.size(); i < path.size() && i < prefix.size() + 9; ++i) {
            if (path[i] < '0' || path[i] > '9')
                break;
            number = number * 10 + (path[i] - '0');
        }
        return number;
    }

    // Checks a document against the format and builds the lecture; each function returns
    // false once it has set the error.
    class Validator {
    public:
        // Set by the first failure. When top returns false, this holds a value.
        std::optional<Error> error;
        // Filled in as checks pass. It is complete only when top returns true.
        Lecture lecture;

        bool top(const Value& document)
        {
            // A document that is not an object, or that has no format member, gets NotALecture
            // with no value quoted, which is the form saying the format is missing.
            if (document.type != Type::Object)
                return fail(ErrorKind::NotALecture, document.position, {}, {});
            const Value* format = document.find("format");
            if (!format)
                return fail(ErrorKind::NotALecture, document.position, {}, {});
            if (format->type != Type::String || format->text != kFormatName)
                return fail(
                    ErrorKind::NotALecture, format->position, "format", writtenForm(*format));
            // The versions come before the unknown-field check because m_keepUnknown, which
            // decides whether unknown fields are kept or refused, depends on the minor version.
            if (!version(document) || !minorVersion(document))
                return false;
            m_keepUnknown = lecture.minorVersion > kMinorVersion;
            if (!unknownFields(document, {}, kTopFields, lecture.unknown))
                return false;

            const Value* title = nullptr;
            // The title is required, so once member returns true, title is not null.
            if (!member(document, {}, "title", Type::String, true, title))
                return false;
            if (!isOneLine(title->text))
                return fail(ErrorKind::NotOneLine, title->position, "title", writtenForm(*title));
            lecture.title = title->text;

            const Value* cases = nullptr;
            if (!member(document, {}, "cases", Type::Array, true, cases))
                return false;
            // Cases are checked in order and the first bad one stops the read. When an error is
            // set, lecture.cases holds only the cases before it.
            if (cases->items.empty())
                return fail(ErrorKind::EmptyCaseList, cases->position, "cases", {});
            for (std::size_t i = 0; i < cases->items.size(); ++i)
                if (!aCase(cases->items[i], i))
                    return false;
            return true;
        }

    private:
        // Holds the 1-based number and the checked name of the case being read. Each fail copies
        // them into its error, and they are 0 and empty before the first case.
        int m_case = 0;
        std::string m_caseName;
        // True when the file's minor version is newer than kMinorVersion. top sets it before any
        // call to unknownFields.
        bool m_keepUnknown = false;

        // Stamps the current case on the error and stores it. It returns false so callers can
        // write return fail(...).
        bool fail(Error e)
        {
            e.caseNumber = m_case;
            e.caseName = m_caseName;
            error = std::move(e);
            return false;
        }

        bool fail(ErrorKind kind, json::Position where, std::string field, std::string value)
        {
            return fail(Error { .kind = kind,
                .where = where,
                .field = std::move(field),
                .value = std::move(value) });
        }

        // The member `key` of the object at `path`, which must be of `type` and, if
        // `required`, there; `out` is null when it is absent and may be.
        bool member(const Value& object, std::string_view path, std::string_view key, Type type,
            bool required, const Value*& out)
        {
            out = object.find(key);
            if (!out && !required)
                return true;
            // A missing field is placed at the object that should hold it, since the field itself
            // has no position.
            if (!out)
                return fail(Error { .kind = ErrorKind::MissingField,
                    .where = object.position,
                    .field = pathOf(path, key),
                    .expected = type });
            if (out->type != type)
                return fail(Error { .kind = ErrorKind::WrongType,
                    .where = out->position,
                    .field = pathOf(path, key),
                    .value = writtenForm(*out),
                    .expected = type });
            return true;
        }

        // A number the rule allows, in hundredths.
        bool number(const Value& object, std::string_view path, std::string_view key,
            const HundredthsRule& rule, long long& hundredths)
        {
            const Value* value = nullptr;
            if (!member(object, path, key, Type::Number, true, value))
                return false;
            // The number is judged from its written text, which fit sorts into allowed, out of
            // range or off the grid. For kSphere, "-2.25" is -225 hundredths, which lies inside
            // -500..500 and is a multiple of 25.
            const Hundredths exact = hundredthsOf(value->text);
            switch (fit(exact, rule)) {
            case Fit::Allowed:
                hundredths = exact.truncated;
                return true;
            case Fit::OutOfRange:
                return fail(Error { .kind = ErrorKind::OutOfRange,
                    .where = value->position,
                    .field = pathOf(path, key),
                    .value = writtenForm(*value),
                    .allowed = allowedBy(rule) });
            // OffGrid leaves the switch and reaches the fail below it.
            case Fit::OffGrid:
                break;
            }
            return fail(Error { .kind = ErrorKind::OffGrid,
                .where = value->position,
                .field = pathOf(path, key),
                .value = writtenForm(*value),
                .allowed = allowedBy(rule) });
        }

        // A version above this program's is told as such before anything else about it.
        bool version(const Value& document)
        {
            const Value* value = nullptr;
            if (!member(document, {}, "version", Type::Number, true, value))
                return false;
            const Hundredths exact = hundredthsOf(value->text);
            // A version counts as newer only when it is not negative and is either too large to
            // hold or a whole number above kVersion.maximum. If kFormatVersion were 2, "3" would
            // be 300 hundredths and newer. A fraction or a negative value goes on to number(),
            // which reports it as out of range or off the grid.
            const bool wholeVersion = exact.whole && exact.truncated % 100 == 0;
            if (!exact.negative
                && (exact.huge || (wholeVersion && exact.truncated > kVersion.maximum)))
                return fail(Error { .kind = ErrorKind::NewerVersion,
                    .where = value->position,
                    .field = "version",
                    .value = writtenForm(*value),
                    .limit = kFormatVersion });
            long long hundredths = 0;
            // number() looks the member up again and applies the range and grid. The version value
            // itself is not stored.
            return number(document, {}, "version", kVersion, hundredths);
        }

        bool minorVersion(const Value& document)
        {
            // An absent minorVersion leaves lecture.minorVersion as it was.
            if (!document.find("minorVersion"))
                return true;
            long long hundredths = 0;
            if (!number(document, {}, "minorVersion", kMinor, hundredths))
                return false;
            // The hundredths are a whole number here, so 300 gives minor version 3.
            lecture.minorVersion = static_cast<int>(hundredths / 100);
            return true;
        }

        // Members the object may not have: kept when the file is of a newer minor version,
        // refused when it is of this one.
        bool unknownFields(const Value& object, std::string_view path,
            std::span<const std::string_view> known, UnknownFields& keep)
        {
            // Each member not in known is either appended to keep, in the file's order, or refused
            // at once with an error naming the key and the fields allowed.
            for (const json::Member& member : object.members) {
                if (std::find(known.begin(), known.end(), member.key) != known.end())
                    continue;
                if (m_keepUnknown) {
                    keep.push_back(member);
                    continue;
                }
                return fail(Error { .kind = ErrorKind::UnknownField,
                    .where = member.position,
                    .field = pathOf(path, member.key),
                    .value = member.key,
                    .knownFields = { known.begin(), known.end() } });
            }
            return true;
        }

        bool aCase(const Value& value, std::size_t index)
        {
            // Cases are numbered from 1 in paths and messages: items[0] is cases[1].
            m_case = static_cast<int>(index + 1);
            // Cleared so that a case without a usable name does not carry the previous case's name
            // into its errors.
            m_caseName.clear();
            const std::string path = "cases[" + std::to_string(m_case) + ']';
            if (value.type != Type::Object)
                return fail(Error { .kind = ErrorKind::WrongType,
                    .where = value.position,
                    .field = path,
                    .value = writtenForm(value),
                    .expected = Type::Object });
            // Whatever else is wrong with the case, its name helps to find it, if it has one.
            if (const Value* name = value.find("name");
                name && name->type == Type::String && !nameProblem(name->text))
                m_caseName = name->text;

            Case c;
            if (!unknownFields(value, path, kCaseFields, c.unknown))
                return false;

            // The name is checked again here so that a missing, mistyped, blank or multi-line name
            // gets its own error, after the unknown-field check.
            const Value* name = nullptr;
            if (!member(value, path, "name", Type::String, true, name))
                return false;
            if (const std::optional<ErrorKind> problem = nameProblem(name->text))
                return fail(*problem, name->position, path + ".name", writtenForm(*name));
            c.name = name->text;

            const Value* note = nullptr;
            if (!member(value, path, "note", Type::String, false, note))
                return false;
            if (note)
                c.note = note->text;

            const Value* anyAxis = nullptr;
            if (!member(value, path, "anyAxis", Type::Boolean, false, anyAxis))
                return false;
            // anyAxis has three states: absent, true or false. Only an explicit false stops an
            // axis other than 90 or 180. Absent and true both let refraction turn the mode on.
            const bool anyAxisOff = anyAxis && !anyAxis->boolean;
            c.anyAxis = anyAxis && anyAxis->boolean;

            const Value* eye = nullptr;
            // eye is required, and refraction runs only once member has found an object there.
            if (!member(value, path, "eye", Type::Object, true, eye)
                || !refraction(*eye, path + ".eye", anyAxisOff, c.eye, c.eyeUnknown, c.anyAxis))
                return false;

            const Value* lens = nullptr;
            if (!member(value, path, "lens", Type::Object, false, lens))
                return false;
            if (lens) {
                // The lens is emplaced first so refraction can fill it in place.
                c.lens.emplace();
                if (!refraction(
                        *lens, path + ".lens", anyAxisOff, *c.lens, c.lensUnknown, c.anyAxis))
                    return false;
            }
            lecture.cases.push_back(std::move(c));
            return true;
        }

        // An eye or a lens. An axis other than 90 or 180 puts the case in the any-axis mode,
        // unless the case turns that mode off.
        bool refraction(const Value& object, const std::string& path, bool anyAxisOff,
            optics::Refraction& out, UnknownFields& unknown, bool& anyAxis)
        {
            if (!unknownFields(object, path, kRefractionFields, unknown))
                return false;
            long long sphere = 0, cylinder = 0, axis = 0;
            if (!number(object, path, "sphere", kSphere, sphere)
                || !number(object, path, "cylinder", kCylinder, cylinder)
                || !number(object, path, "axis", kAxis, axis))
                return false;
            // Converts hundredths back to the controls' units: a sphere of -225 becomes -2.25, and
            // an axis of 9000 becomes 90.
            out = { sphere / 100.0, cylinder / 100.0, static_cast<int>(axis / 100) };
            // Example: an axis of 45 with anyAxis absent sets anyAxis and reading goes on. With
            // "anyAxis": false, it fails at the written axis.
            if (out.axis != 90 && out.axis != 180) {
                if (anyAxisOff) {
                    // written is not null here, because number() has just required the axis to be
                    // present.
                    const Value* written = object.find("axis");
                    return fail(ErrorKind::AxisNeedsAnyAxis, written->position, path + ".axis",
                        writtenForm(*written));
                }
                anyAxis = true;
            }
            return true;
        }
    };

    // Only these four whitespace characters count. An empty text, or one made only of blank lines,
    // is therefore Empty rather than a syntax error.
    bool isWhitespace(std::string_view text)
    {
        return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
    }

} // namespace

// Blank is checked first. An empty name, or one made only of spaces, tabs and line ends such as
// "\n\n", is Blank rather than NotOneLine. A name that has other characters plus one that
// breaksLine flags is NotOneLine.
std::optional<ErrorKind> nameProblem(std::string_view name)
{
    const std::vector<std::uint32_t> points = codePoints(name);
    if (std::all_of(points.begin(), points.end(),
            [](std::uint32_t c) { return isSpace(c) || c == '\t' || c == '\n' || c == '\r'; }))
        return ErrorKind::Blank;
    if (std::any_of(points.begin(), points.end(), breaksLine))
        return ErrorKind::NotOneLine;
    return std::nullopt;
}

std::variant<Lecture, Error> readLecture(std::string_view bytes)
{
    // The size limit is checked before any decoding, and the byte count is quoted in the error.
    if (bytes.size() > kMaxFileBytes)
        return Error { .kind = ErrorKind::TooLarge,
            .value = std::to_string(bytes.size()),
            .limit = kMaxFileBytes };

    // For UTF-8, the offset is where the text starts. For the other encodings, it is the byte that
    // the error quotes.
    const EncodingCheck encoding = checkEncoding(bytes);
    switch (encoding.encoding) {
    case Encoding::Utf8:
        break;
    case Encoding::Utf16:
        return Error { .kind = ErrorKind::Utf16 };
    case Encoding::Utf32:
        return Error { .kind = ErrorKind::Utf32 };
    case Encoding::ShiftJis:
    case Encoding::Other: {
        const std::size_t start = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        return Error { .kind
            = encoding.encoding == Encoding::ShiftJis ? ErrorKind::ShiftJis : ErrorKind::NotUtf8,
            .where = positionAt(bytes.substr(start), encoding.offset - start),
            .value = hexByte(static_cast<unsigned char>(bytes[encoding.offset])) };
    }
    }

    // The text starts after whatever checkEncoding skipped at the front.
    const std::string_view text = bytes.substr(encoding.offset);
    if (isWhitespace(text))
        return Error { .kind = ErrorKind::Empty };

    // kMaxNesting bounds how deep the parser goes. Nesting deeper than that comes back as a
    // SyntaxError, which becomes the TooDeep kind.
    std::variant<Value, json::SyntaxError> document = json::parse(text, kMaxNesting);
    if (const auto* syntax = std::get_if<json::SyntaxError>(&document)) {
        switch (syntax->problem) {
        case json::Syntax::TooDeep:
            return Error {
                .kind = ErrorKind::TooDeep, .where = syntax->where, .limit = kMaxNesting
            };
        case json::Syntax::DuplicateKey:
            return Error { .kind = ErrorKind::DuplicateKey,
                .where = syntax->where,
                .caseNumber = caseInPath(syntax->path),
                .field = syntax->path,
                .value = syntax->found };
        default:
            return Error { .kind = ErrorKind::NotJson,
                .where = syntax->where,
                .value = syntax->found,
                .syntax = syntax->problem };
        }
    }

    Validator validator;
    // The document holds a Value here, since each syntax error has already returned above.
    if (!validator.top(std::get<Value>(document)))
        return *validator.error;
    return std::move(validator.lecture);
}

} // namespace lecture
