/*
 * Builds a lecture as a JSON document and writes it as text ending in a newline. The top object
 * holds format and this program's version first, minorVersion only when above 0, then title and
 * cases, and then any members kept as unknown. Each case and each refraction likewise puts its
 * known fields first and its kept unknown members after them.
 */
#include "lecture.h"

#include <cmath>

namespace lecture {

namespace {

    using json::Member;
    using json::Type;
    using json::Value;

    Value valueOf(Type type, std::string text = {})
    {
        Value value;
        value.type = type;
        value.text = std::move(text);
        return value;
    }

    Value number(std::string text) { return valueOf(Type::Number, std::move(text)); }

    Value string(std::string text) { return valueOf(Type::String, std::move(text)); }

    // Dioptres on the quarter-dioptre grid as the controls' values: -2.0, -2.25, -2.5, 0.0.
    std::string dioptreText(double dioptres)
    {
        // Rounds to whole hundredths and keeps the sign apart, so -0.25 keeps its minus even
        // though its whole part is 0. -2.25 gives "-2.25", -2.5 gives "-2.5" and 0 gives "0.0". A
        // fraction below 10 keeps its leading zero: 0.05 gives "0.05".
        const long long hundredths = std::llround(dioptres * 100);
        const long long magnitude = std::llabs(hundredths);
        std::string text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100) + '.';
        const long long fraction = magnitude % 100;
        if (fraction % 10 == 0)
            text += static_cast<char>('0' + fraction / 10);
        else
            text += (fraction < 10 ? "0" : "") + std::to_string(fraction);
        return text;
    }

    Value refraction(const optics::Refraction& r, const UnknownFields& unknown)
    {
        Value object = valueOf(Type::Object);
        object.members = {
            { "sphere", number(dioptreText(r.sphere)) },
            { "cylinder", number(dioptreText(r.cylinder)) },
            { "axis", number(std::to_string(r.axis)) },
        };
        object.members.insert(object.members.end(), unknown.begin(), unknown.end());
        return object;
    }

    Value caseValue(const Case& c)
    {
        Value object = valueOf(Type::Object);
        // note is always written, even when empty. anyAxis is written only when true, since its
        // absence does not turn the mode off when the file is read.
        object.members = {
            { "name", string(c.name) },
            { "note", string(c.note) },
            { "eye", refraction(c.eye, c.eyeUnknown) },
        };
        if (c.lens)
            object.members.push_back({ "lens", refraction(*c.lens, c.lensUnknown) });
        if (c.anyAxis) {
            Value yes = valueOf(Type::Boolean);
            yes.boolean = true;
            object.members.push_back({ "anyAxis", yes });
        }
        object.members.insert(object.members.end(), c.unknown.begin(), c.unknown.end());
        return object;
    }

} // namespace

std::optional<std::string> writeLecture(const Lecture& lecture)
{
    Value top = valueOf(Type::Object);
    top.members = {
        { "format", string(std::string(kFormatName)) },
        { "version", number(std::to_string(kFormatVersion)) },
    };
    // A minor version of 0 is left out.
    if (lecture.minorVersion > 0)
        top.members.push_back({ "minorVersion", number(std::to_string(lecture.minorVersion)) });
    top.members.push_back({ "title", string(lecture.title) });
    Value cases = valueOf(Type::Array);
    for (const Case& c : lecture.cases)
        cases.items.push_back(caseValue(c));
    top.members.push_back({ "cases", std::move(cases) });
    top.members.insert(top.members.end(), lecture.unknown.begin(), lecture.unknown.end());

    std::string text = json::write(top) + '\n';
    // Text over kMaxFileBytes gives nothing, since readLecture would refuse it as too large.
    if (text.size() > kMaxFileBytes)
        return std::nullopt;
    return text;
}

} // namespace lecture
