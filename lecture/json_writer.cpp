/*
 * Turns a Value tree back into indented JSON text. `writeValue` switches on the type: scalars are
 * written directly, and arrays and objects go to `writeList`, which calls back into `writeValue`
 * for each element. `fitsOneLine` picks the layout for each container on its own. Numbers are
 * written from the text they were read with, so they come out exactly as they went in.
 */
#include "json.h"

#include <algorithm>

namespace lecture::json {

namespace {

    bool isScalar(const Value& value)
    {
        return value.type == Type::Null || value.type == Type::Boolean
            || value.type == Type::Number;
    }

    // An array or object whose values are all numbers, booleans or nulls: one line.
    bool fitsOneLine(const Value& value)
    {
        // An empty array or object passes both checks and comes out as "[]" or "{}". For an array,
        // its member list is empty, so the second check holds.
        return std::all_of(value.items.begin(), value.items.end(), isScalar)
            && std::all_of(value.members.begin(), value.members.end(),
                [](const Member& m) { return isScalar(m.value); });
    }

    void writeValue(const Value& value, int indent, std::string& out);

    // An array's items or an object's members between their brackets: on one line, or one a
    // line indented a level deeper than the brackets.
    template <typename Element, typename WriteOne>
    void writeList(const std::vector<Element>& elements, bool oneLine, int indent, char open,
        char close, WriteOne writeOne, std::string& out)
    {
        out += open;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (i > 0)
                out += oneLine ? ", " : ",";
            if (!oneLine)
                out += '\n' + std::string(indent + 2, ' ');
            // On one line the elements are scalars, and scalars never use the indent.
            writeOne(elements[i], oneLine ? indent : indent + 2);
        }
        // The closing bracket goes on its own line at the container's own indent. {"a":[1,"x"]}
        // comes out as "{", then "  \"a\": [", "    1,", "    \"x\"", "  ]", "}".
        if (!oneLine && !elements.empty())
            out += '\n' + std::string(indent, ' ');
        out += close;
    }

    void writeValue(const Value& value, int indent, std::string& out)
    {
        switch (value.type) {
        case Type::Null:
            out += "null";
            return;
        case Type::Boolean:
            out += value.boolean ? "true" : "false";
            return;
        case Type::Number:
            // The text as read is written back, so -2.00 stays -2.00 and is not written as -2.
            out += value.text;
            return;
        case Type::String:
            out += quoted(value.text);
            return;
        case Type::Array:
            writeList(
                value.items, fitsOneLine(value), indent, '[', ']',
                [&](const Value& item, int at) { writeValue(item, at, out); }, out);
            return;
        case Type::Object:
            writeList(
                value.members, fitsOneLine(value), indent, '{', '}',
                [&](const Member& member, int at) {
                    out += quoted(member.key);
                    out += ": ";
                    writeValue(member.value, at, out);
                },
                out);
            return;
        }
    }

} // namespace

std::string quoted(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                // Bytes from 0x20 up, including DEL and every byte of a multi-byte UTF-8
                // character, are copied unchanged.
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string write(const Value& value)
{
    std::string out;
    writeValue(value, 0, out);
    return out;
}

} // namespace lecture::json
