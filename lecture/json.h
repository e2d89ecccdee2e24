#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A strict reader and a writer of JSON text (RFC 8259), small enough to read through, for the
// lecture files. Numbers keep the text they were written with, so that 30.7 and 30, or -2.00
// and "-2.00", are told apart exactly and nothing is rounded on the way.
namespace lecture::json {

// Where something starts in the text: 1-based line and column, the column counted in
// characters (code points) from the start of the line. {0, 0} is nowhere in particular.
struct Position {
    int line = 0;
    int column = 0;

    friend bool operator==(const Position&, const Position&) = default;
};

// The position after the byte text[at], from the position at it: a line ends at LF, at CR LF
// and at a CR alone, and a column is one more with each byte that starts a character.
Position advancedPast(Position at, std::string_view text, std::size_t byte);

enum class Type { Null, Boolean, Number, String, Array, Object };

struct Member;

// One JSON value. Two values are equal when they hold the same data, wherever they stand in
// their texts; numbers are equal when written alike (1.0 is not 1).
struct Value {
    Type type = Type::Null;
    bool boolean = false;
    std::string text {}; // a number as written, or a string's characters in UTF-8
    std::vector<Value> items {}; // an array's values
    std::vector<Member> members; // an object's members, in the order of the text
    Position position {}; // where the value starts in the text it was read from

    // The member called `key`, or null.
    const Value* find(std::string_view key) const;

    friend bool operator==(const Value& a, const Value& b);
};

struct Member {
    std::string key {};
    Value value {};
    Position position {}; // where the key starts

    friend bool operator==(const Member& a, const Member& b);
};

// What made a text not JSON, or more than the reader takes.
enum class Syntax {
    ExpectedValue, // something else where a value belongs (NaN, a single quote, a stray comma)
    ExpectedName, // a member without its name in double quotes
    ExpectedColon,
    ExpectedCommaOrBrace, // after a member of an object
    ExpectedCommaOrBracket, // after a value of an array
    TrailingText, // more after the one value a text holds
    BadNumber, // 01, 1., .5, +1, -Infinity, 1e
    UnterminatedString,
    ControlCharacter, // a raw control character (a line break, a tab) inside a string
    BadEscape, // \x, or \u without four hexadecimal digits
    LoneSurrogate, // \uD83D without its low half, or a low half alone
    TooDeep, // arrays and objects nested deeper than the reader's limit
    DuplicateKey, // an object with the same name twice
};

struct SyntaxError {
    Syntax problem = Syntax::ExpectedValue;
    Position where {};
    // What stands there as written: a word (NaN, True), a number's text, one character
    // (control characters as U+000A), an escape; empty at the end of the text. For
    // DuplicateKey the name given twice.
    std::string found {};
    // For DuplicateKey, the member's path from the top, as pathText writes it.
    std::string path {};

    friend bool operator==(const SyntaxError&, const SyntaxError&) = default;
};

// Reads one JSON value from UTF-8 text (without a byte-order mark). Arrays and objects may nest
// `maxDepth` levels, the outermost being level 1.
std::variant<Value, SyntaxError> parse(std::string_view text, int maxDepth);

// The value as JSON text in UTF-8 with two spaces of indentation a level and no newline at the
// end. An array or object of numbers, booleans and nulls stands on one line,
// {"sphere": -2.0, "cylinder": -1.0, "axis": 30}; any other, one value or member a line.
// Strings are written as they are but for the quote, the backslash and control characters,
// which are escaped.
std::string write(const Value& value);

// A string's JSON text: in double quotes, escaped as `write` escapes.
std::string quoted(std::string_view text);

// A step of a path from the top of a document: a member's name, or a position in an array.
struct PathStep {
    std::string_view key;
    std::size_t index = 0; // 0-based; used when key is empty
    bool isIndex = false;
};

// "cases[3].eye.axis": names joined by full stops and positions in square brackets, counted
// from 1 as a reader counts the cases of a lecture.
std::string pathText(const std::vector<PathStep>& path);

} // namespace lecture::json
