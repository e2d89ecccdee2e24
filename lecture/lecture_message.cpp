/*
 * Turns a reading Error into one line of English text. The Error's fields become named facts: its
 * position, its subject, the quoted value, the allowed range, its limits, the expected type, the
 * JSON syntax problem and the known fields. rowFor then picks the kEnglishTexts row for the
 * error's kind and form, and filled puts the facts into that row's template. Text taken from the
 * file goes through shown first, so a line break in a name or value is written as an escape and
 * cannot split the message.
 */
#include "lecture.h"
#include "message_table.h"
#include "text_encoding.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace lecture {

namespace {

    // The longest name or field a message quotes, in characters.
    constexpr std::size_t kShownLength = 60;

    // Text from the file as one line: characters that break it as \u escapes, a byte that is
    // not UTF-8 as \x, then cut short.
    std::string shown(std::string_view text)
    {
        std::string out;
        for (std::size_t at = 0; at < text.size();) {
            // utf8SequenceLength gives 0 at a byte that starts no valid sequence. That byte is
            // written as \x and two hex digits, and the loop steps on by one byte, so a stray byte
            // never stops the scan.
            const std::size_t length = utf8SequenceLength(text.substr(at));
            const std::uint32_t c = codePointAt(text.substr(at), length);
            char escape[8] = {};
            if (length == 0)
                std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
            else if (breaksLine(c))
                std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            // escape stays all zeros unless one of the two branches wrote into it. An empty first
            // character therefore means the sequence is copied as it stands.
            out += escape[0] ? std::string(escape) : std::string(text.substr(at, length));
            at += std::max<std::size_t>(1, length);
        }
        // The cut comes after escaping, so the length limit applies to the text as shown, escapes
        // included.
        return shortened(out, kShownLength);
    }

    // Gives the words for a JSON type as the {expected} fact. The switch names every type, so the
    // empty string after it is reached only for a value outside the enumeration.
    std::string typeWords(json::Type type)
    {
        switch (type) {
        case json::Type::Null:
            return "null";
        case json::Type::Boolean:
            return "true or false";
        case json::Type::Number:
            return "a number";
        case json::Type::String:
            return "a text in double quotes";
        case json::Type::Array:
            return "a list in square brackets [ ]";
        case json::Type::Object:
            return "an object in braces { }";
        }
        return {};
    }

    // "-5.00", "0.00", "+5.00" as the read-outs write them, or whole numbers without decimals.
    std::string numberText(double x, bool whole, bool signedText = true)
    {
        char text[32];
        // Whole numbers print with no decimals and no sign: 180 gives "180". Other numbers get two
        // decimals and, unless signedText is false, a plus when positive: 5 gives "+5.00", -5
        // gives "-5.00" and 0 gives "0.00". Steps pass false, so 0.25 stays "0.25".
        if (whole)
            std::snprintf(text, sizeof text, "%.0f", x);
        else
            std::snprintf(text, sizeof text, signedText && x > 0 ? "%+.2f" : "%.2f", x);
        return text;
    }

    std::string allowedWords(const Allowed& allowed)
    {
        // A whole step means the rule counts in units. An axis rule of 1 to 180 in steps of 1
        // reads "a whole number from 1 to 180". A sphere rule of -5 to 5 in steps of 0.25 reads
        // "-5.00 to +5.00 in steps of 0.25". A range of a single value is given as that number
        // alone.
        const bool whole = allowed.step == std::floor(allowed.step);
        if (allowed.minimum == allowed.maximum)
            return numberText(allowed.minimum, whole);
        if (whole)
            return "a whole number from " + numberText(allowed.minimum, true) + " to "
                + numberText(allowed.maximum, true);
        return numberText(allowed.minimum, false) + " to " + numberText(allowed.maximum, false)
            + " in steps of " + numberText(allowed.step, false, false);
    }

    std::string listWords(const std::vector<std::string_view>& names)
    {
        std::string text;
        // Joins the names as an English list: {a} gives "a", {a, b} gives "a and b", and {a, b, c}
        // gives "a, b and c".
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0)
                text += i + 1 == names.size() ? " and " : ", ";
            text += names[i];
        }
        return text;
    }

    std::string syntaxWords(json::Syntax syntax, const std::string& found)
    {
        // An empty found means the parser reached the end of the text. It then reads, for example,
        // "the text ends where a value was expected".
        const std::string at = found.empty() ? "the text ends" : "found " + found;
        switch (syntax) {
        case json::Syntax::ExpectedValue:
            return at + " where a value was expected";
        case json::Syntax::ExpectedName:
            return at + " where a field name in double quotes was expected";
        case json::Syntax::ExpectedColon:
            return at + " where a colon was expected";
        case json::Syntax::ExpectedCommaOrBrace:
            return at + " where a comma or } was expected";
        case json::Syntax::ExpectedCommaOrBracket:
            return at + " where a comma or ] was expected";
        case json::Syntax::TrailingText:
            return "found " + found + " after the end of the data";
        case json::Syntax::BadNumber:
            return found + " is not a number as JSON writes numbers";
        case json::Syntax::UnterminatedString:
            return "a text in double quotes is not closed";
        case json::Syntax::ControlCharacter:
            return "a control character (" + found
                + ") inside double quotes; write a line break as \\n and a tab as \\t";
        case json::Syntax::BadEscape:
            return found + " is not an escape JSON knows";
        case json::Syntax::LoneSurrogate:
            return found + " is half of a surrogate pair without the other half";
        // readLecture reports these two as kinds of their own, so here they fall through to the
        // position words alone.
        case json::Syntax::TooDeep:
        case json::Syntax::DuplicateKey:
            break;
        }
        return at;
    }

    // Holds one template per kind and form. Each template names only facts that englishMessage
    // supplies. The static_assert below stops the build if any kind or form lacks its row or has
    // two.
    constexpr std::array kEnglishTexts {
        KindText { ErrorKind::TooLarge, false,
            "the file has {value} bytes; a lecture file may have at most {limit} bytes ({mib} "
            "MiB)" },
        KindText { ErrorKind::Empty, false, "the file is empty" },
        KindText { ErrorKind::Utf16, false, "the file is UTF-16 text; save it as UTF-8" },
        KindText { ErrorKind::Utf32, false, "the file is UTF-32 text; save it as UTF-8" },
        KindText { ErrorKind::ShiftJis, false,
            "{where}the file seems to be Shift_JIS text; save it as UTF-8" },
        KindText {
            ErrorKind::NotUtf8, false, "{where}byte {value} is not UTF-8; save the file as UTF-8" },
        KindText { ErrorKind::NotJson, false, "{where}not JSON: {syntax}" },
        KindText {
            ErrorKind::TooDeep, false, "{where}lists and objects nest deeper than {limit} levels" },
        KindText { ErrorKind::DuplicateKey, false,
            "{where}{subject} is given twice; give each field once" },
        KindText { ErrorKind::NotALecture, false,
            "{where}not an Orvalin lecture: the file has no \"format\": \"orvalin-lecture\"" },
        KindText { ErrorKind::NotALecture, true,
            "{where}not an Orvalin lecture: its format is {value}, not \"orvalin-lecture\"" },
        KindText { ErrorKind::NewerVersion, false,
            "{where}the file is lecture format version {value}, from a newer Orvalin; this "
            "program reads version {limit}" },
        KindText {
            ErrorKind::MissingField, false, "{where}{subject} is missing; {expected} is expected" },
        KindText {
            ErrorKind::WrongType, false, "{where}{subject} must be {expected}, not {value}" },
        KindText { ErrorKind::OutOfRange, false,
            "{where}{subject} {value} is out of range; use {allowed}" },
        KindText { ErrorKind::OffGrid, false,
            "{where}{subject} {value} is not a whole number; use {allowed}" },
        KindText {
            ErrorKind::OffGrid, true, "{where}{subject} {value} is off the grid; use {allowed}" },
        KindText { ErrorKind::AxisNeedsAnyAxis, false,
            "{where}{subject} {value} needs the any-axis mode, which \"anyAxis\": false turns "
            "off; use 90 or 180, or set \"anyAxis\": true" },
        KindText { ErrorKind::EmptyCaseList, false,
            "{where}the list of cases is empty; a lecture needs at least one case" },
        KindText { ErrorKind::Blank, false, "{where}{subject} is blank; a case needs a name" },
        KindText { ErrorKind::NotOneLine, false,
            "{where}{subject} {value} holds a line break or a control character; it must be "
            "one line" },
        KindText { ErrorKind::UnknownField, false,
            "{where}{subject} is not a field this program knows; the fields here are {known}" },
    };
    static_assert(coversEveryKind(kEnglishTexts), "every kind of error in English");

} // namespace

// Gives the escaped, shortened form that the messages use, for callers outside this file.
std::string shownText(std::string_view text) { return shown(text); }

// Picks the second row for the two kinds that have one. NotALecture takes it when a format value
// was quoted, so a missing format and a wrong one read differently. OffGrid takes it when the step
// is not 1, so an axis of 45.5 reads "not a whole number" while a sphere of 1.1 reads "off the
// grid".
bool isOtherForm(const Error& e)
{
    if (e.kind == ErrorKind::NotALecture)
        return !e.value.empty();
    if (e.kind == ErrorKind::OffGrid)
        return e.allowed.step != 1.0;
    return false;
}

std::string filled(std::string_view text, const Facts& facts)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t close = text.find('}', at);
        if (text[at] == '{' && close != std::string_view::npos) {
            if (const auto fact = facts.find(text.substr(at + 1, close - at - 1));
                fact != facts.end()) {
                out += fact->second;
                at = close + 1;
                continue;
            }
        }
        out += text[at++];
    }
    return out;
}

std::string englishMessage(const Error& e)
{
    // An error whose line is not above 0 gets no position words, so its {where} fact is empty.
    const std::string where = e.where.line > 0 ? "line " + std::to_string(e.where.line)
            + ", column " + std::to_string(e.where.column) + ": "
                                               : std::string();

    // What the message is about: the field within its case ("case 2 "Myopia": eye.axis"), the
    // case itself, or the field from the top.
    const std::string casePrefix = "cases[" + std::to_string(e.caseNumber) + "]";
    std::string caseWords = "case " + std::to_string(e.caseNumber);
    if (!e.caseName.empty())
        caseWords += " \"" + shown(e.caseName) + '"';
    std::string subject = shown(e.field);
    // Matching "cases[N]" plus a dot stops case 1 from claiming a field of case 12: "cases[1]" is
    // a prefix of "cases[12].name", but "cases[1]." is not. A caseNumber of 0 leaves the field as
    // shown.
    if (e.caseNumber > 0 && e.field == casePrefix)
        subject = caseWords;
    else if (e.caseNumber > 0 && e.field.starts_with(casePrefix + '.'))
        subject = caseWords + ": " + shown(e.field.substr(casePrefix.size() + 1));

    // Every fact is built for every error whether it is used or not; the row's template names only
    // the facts it needs. mib is the limit in whole mebibytes, rounded down by integer division.
    const Facts facts {
        { "where", where },
        { "subject", subject },
        { "value", shown(e.value) },
        { "allowed", allowedWords(e.allowed) },
        { "limit", std::to_string(e.limit) },
        { "mib", std::to_string(e.limit / 1024 / 1024) },
        { "expected", typeWords(e.expected) },
        { "syntax", syntaxWords(e.syntax, shown(e.value)) },
        { "known", listWords(e.knownFields) },
    };
    const KindText* row = rowFor(kEnglishTexts, e);
    // rowFor gives null only for a kind and form without a row. The message is then the position
    // alone.
    return row ? filled(row->text, facts) : where;
}

} // namespace lecture
