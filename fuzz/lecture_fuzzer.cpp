// The lecture reader under libFuzzer, and the same checks over a corpus (replay.cpp): whatever
// the bytes, the reader gives a lecture or an error without a crash, a leak or undefined
// behaviour; an error's message is one line of UTF-8; a lecture read is written and read back
// as it was, and written again to the same text; and any JSON the reader takes is written and
// read back alike.
#include "lecture.h"
#include "text_encoding.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "lecture_fuzzer: %s\n", what);
        std::abort();
    }
}

bool isOneLineOfUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = lecture::utf8SequenceLength(text.substr(at));
        if (length == 0 || lecture::breaksLine(lecture::codePointAt(text.substr(at), length)))
            return false;
        at += length;
    }
    return true;
}

void checkJson(std::string_view bytes)
{
    using lecture::json::Value;
    const auto parsed = lecture::json::parse(bytes, lecture::kMaxNesting);
    const Value* value = std::get_if<Value>(&parsed);
    if (!value)
        return;
    const std::string text = lecture::json::write(*value);
    const auto again = lecture::json::parse(text, lecture::kMaxNesting);
    require(std::holds_alternative<Value>(again), "JSON as written is not read again");
    require(std::get<Value>(again) == *value, "JSON written and read again differs");
}

void checkLecture(std::string_view bytes)
{
    using lecture::Lecture;
    const auto read = lecture::readLecture(bytes);
    if (const auto* error = std::get_if<lecture::Error>(&read)) {
        const std::string message = lecture::englishMessage(*error);
        require(!message.empty() && isOneLineOfUtf8(message), "a message is not one line");
        return;
    }
    const Lecture& lecture = std::get<Lecture>(read);
    const std::optional<std::string> text = lecture::writeLecture(lecture);
    if (!text)
        return;
    const auto back = lecture::readLecture(*text);
    require(std::holds_alternative<Lecture>(back), "a lecture as written is not read again");
    require(std::get<Lecture>(back) == lecture, "a lecture written and read again differs");
    require(lecture::writeLecture(std::get<Lecture>(back)) == text, "a lecture's text changes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkJson(bytes);
    checkLecture(bytes);
    return 0;
}
