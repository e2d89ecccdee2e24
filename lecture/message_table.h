#pragma once

#include "lecture_error.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace lecture {

// One kind of error in one language: a template with the facts it names in braces — {where} the
// line and column, {subject} the field or case, {value} what the file holds there, {allowed}
// what would be allowed, {limit} and {mib} a limit, {expected} a type, {syntax} what is not
// JSON, {known} the fields an object may have. A kind with a second form has a row for each:
// a format named (NotALecture), a value between the grid's steps (OffGrid).
struct KindText {
    ErrorKind kind;
    bool otherForm;
    std::string_view text;
};

// Whether a kind has a second form, and which form an error takes.
constexpr bool hasOtherForm(ErrorKind kind)
{
    return kind == ErrorKind::NotALecture || kind == ErrorKind::OffGrid;
}
bool isOtherForm(const Error& error);

// Every kind of error, each once. The switch names every kind, so a kind added to ErrorKind and
// not here fails to compile (-Wswitch, an error in the checked builds).
constexpr bool isListedKind(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::TooLarge:
    case ErrorKind::Empty:
    case ErrorKind::Utf16:
    case ErrorKind::Utf32:
    case ErrorKind::ShiftJis:
    case ErrorKind::NotUtf8:
    case ErrorKind::NotJson:
    case ErrorKind::TooDeep:
    case ErrorKind::DuplicateKey:
    case ErrorKind::NotALecture:
    case ErrorKind::NewerVersion:
    case ErrorKind::MissingField:
    case ErrorKind::WrongType:
    case ErrorKind::OutOfRange:
    case ErrorKind::OffGrid:
    case ErrorKind::AxisNeedsAnyAxis:
    case ErrorKind::EmptyCaseList:
    case ErrorKind::Blank:
    case ErrorKind::NotOneLine:
    case ErrorKind::UnknownField:
        return true;
    }
    return false;
}
inline constexpr std::array kErrorKinds { ErrorKind::TooLarge, ErrorKind::Empty, ErrorKind::Utf16,
    ErrorKind::Utf32, ErrorKind::ShiftJis, ErrorKind::NotUtf8, ErrorKind::NotJson,
    ErrorKind::TooDeep, ErrorKind::DuplicateKey, ErrorKind::NotALecture, ErrorKind::NewerVersion,
    ErrorKind::MissingField, ErrorKind::WrongType, ErrorKind::OutOfRange, ErrorKind::OffGrid,
    ErrorKind::AxisNeedsAnyAxis, ErrorKind::EmptyCaseList, ErrorKind::Blank, ErrorKind::NotOneLine,
    ErrorKind::UnknownField };

// The list holds each kind once, and as many as the switch names.
constexpr bool kindsListedOnce()
{
    for (std::size_t i = 0; i < kErrorKinds.size(); ++i) {
        if (!isListedKind(kErrorKinds[i]) || std::size_t(kErrorKinds[i]) != i)
            return false;
    }
    return std::size_t(ErrorKind::UnknownField) + 1 == kErrorKinds.size();
}
static_assert(kindsListedOnce(), "kErrorKinds lists every kind of error once, in order");

// Whether a language's table has exactly one row for each kind and each form it has, and none
// for a form a kind does not have: each table checks itself at compile time.
template <std::size_t N> constexpr bool coversEveryKind(const std::array<KindText, N>& table)
{
    for (const ErrorKind kind : kErrorKinds)
        for (const bool other : { false, true }) {
            if (other && !hasOtherForm(kind))
                continue;
            int rows = 0;
            for (const KindText& row : table)
                rows += row.kind == kind && row.otherForm == other ? 1 : 0;
            if (rows != 1)
                return false;
        }
    for (const KindText& row : table)
        if (row.otherForm && !hasOtherForm(row.kind))
            return false;
    return true;
}

// The row of a table for an error, or nothing.
template <std::size_t N>
const KindText* rowFor(const std::array<KindText, N>& table, const Error& error)
{
    const bool other = isOtherForm(error);
    for (const KindText& row : table)
        if (row.kind == error.kind && row.otherForm == other)
            return &row;
    return nullptr;
}

// The template with each {name} replaced by its fact, in one pass: a fact that holds braces
// itself (a field named "{where}") stays as it is, and a name without a fact stays in braces.
using Facts = std::map<std::string, std::string, std::less<>>;
std::string filled(std::string_view text, const Facts& facts);

} // namespace lecture
