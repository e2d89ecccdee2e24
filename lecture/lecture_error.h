#pragma once

#include "json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lecture {

// Why a file is not a lecture this program can open. Each kind says which of Error's fields
// it fills.
enum class ErrorKind {
    TooLarge, // value: the size in bytes; limit: kMaxFileBytes
    Empty, // nothing but white space
    Utf16, // the whole file as a whole; it must be saved as UTF-8
    Utf32,
    ShiftJis, // where: the first byte that is not UTF-8; value: that byte, 0x8B
    NotUtf8, // where, value: as for ShiftJis
    NotJson, // where, syntax, value: what stands there (NaN, ', \x, U+000A), empty at the end
    TooDeep, // where: the bracket one level too deep; limit: kMaxNesting
    DuplicateKey, // where: the second name; field: its path; value: the name
    NotALecture, // value: the format as written ("orvalin-figure"), empty when it has none
    NewerVersion, // field, value: the version as written; limit: kFormatVersion
    MissingField, // where: the object it belongs in; field; expected
    WrongType, // where, field, value; expected
    OutOfRange, // where, field, value; allowed
    OffGrid, // where, field, value; allowed: between its steps, or not a whole number
    AxisNeedsAnyAxis, // where, field, value: an axis other than 90 or 180 with "anyAxis": false
    EmptyCaseList, // where, field "cases"
    Blank, // where, field: a case's name that is empty or only spaces
    NotOneLine, // where, field, value: a name or title with a line break or control character
    UnknownField, // where, field, value: the name; knownFields (only in files of this version)
};

// The numbers a field allows: minimum to maximum in steps (dioptres, degrees, a version).
struct Allowed {
    double minimum = 0.0;
    double maximum = 0.0;
    double step = 0.0;

    friend bool operator==(const Allowed&, const Allowed&) = default;
};

// What is wrong with a file, with everything a message needs to say where and what would be
// allowed, in any language. Fields a kind does not use keep their defaults.
struct Error {
    ErrorKind kind = ErrorKind::NotJson;
    json::Position where {}; // line and column in the file; {0, 0} for the file as a whole
    int caseNumber = 0; // 1-based; 0 when the error is not in a case
    std::string caseName {}; // the case's name as written, when it has one
    std::string field {}; // its path from the top, cases counted from 1: "cases[3].eye.axis"
    std::string value {}; // as written in the file: 30.7, "-2.00" with its quotes, NaN
    json::Type expected = json::Type::Null; // what MissingField and WrongType want
    json::Syntax syntax = json::Syntax::ExpectedValue; // NotJson
    Allowed allowed {}; // OutOfRange, OffGrid
    std::vector<std::string_view> knownFields {}; // UnknownField: the fields that object may have
    std::uint64_t limit = 0; // TooLarge, TooDeep, NewerVersion

    friend bool operator==(const Error&, const Error&) = default;
};

// The message in English, one line of UTF-8 without the file's name, for standard error and
// the format's documentation: "line 9, column 17: case 2 "Myopia": eye.axis 30.7 is not a whole
// number; use a whole number from 1 to 180". Control characters of the file are shown escaped
// and long values cut short, so that the line stays one line.
std::string englishMessage(const Error& error);

// Text from a file as a message quotes it, in any language: on one line, control characters and
// line separators escaped (\u000A), bytes that are not UTF-8 as \xE9, and cut short after 60
// characters with "…".
std::string shownText(std::string_view text);

} // namespace lecture
