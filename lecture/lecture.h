#pragma once

#include "json.h"
#include "lecture_error.h"
#include "refraction.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Lecture files: a teacher's ordered list of cases, each with a name and a note, as JSON in
// UTF-8 (docs/lecture-format.md). Standard C++ only, so that the reader can be fuzzed alone.
namespace lecture {

inline constexpr std::string_view kFormatName = "orvalin-lecture";
inline constexpr std::string_view kSuffix = ".orvalin";
// The major version this program reads and writes: a file of a higher one is refused.
inline constexpr int kFormatVersion = 1;
// The minor version this program writes. A file of a higher minor version may hold fields this
// program does not know; they are kept and written back. In a file of this minor version or an
// older one an unknown field is a mistake and refused.
inline constexpr int kMinorVersion = 0;
// The largest file read or written, in bytes (1 MiB): a lecture of a hundred cases with long
// notes takes a few tens of kilobytes. One constant for the reader and for whatever looks at a
// file's size before reading it.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;
// How deep arrays and objects may nest, the outermost object being level 1. A lecture needs 4;
// the rest is room for fields of newer minor versions.
inline constexpr int kMaxNesting = 32;

// Fields of a newer minor version, as read, in the order of the file.
using UnknownFields = std::vector<json::Member>;

// One case: what the controls are set to when it is applied. Sphere and cylinder in dioptres
// on the controls' quarter-dioptre grid (sphere -5.00 ... +5.00, cylinder -5.00 ... 0.00);
// axes in whole degrees, 90 or 180 unless the case is in the any-axis mode, then 1 ... 180.
struct Case {
    std::string name {}; // UTF-8, one line, not blank
    std::string note {}; // UTF-8, any text, may be empty
    optics::Refraction eye {};
    std::optional<optics::Refraction> lens {}; // none: no lens before the eye
    bool anyAxis = false;
    UnknownFields unknown {}, eyeUnknown {}, lensUnknown {};

    friend bool operator==(const Case&, const Case&) = default;
};

struct Lecture {
    std::string title {}; // UTF-8, one line, may be empty
    int minorVersion = kMinorVersion; // as read, so that a newer one's fields stay valid
    std::vector<Case> cases {}; // at least one
    UnknownFields unknown {};

    friend bool operator==(const Lecture&, const Lecture&) = default;
};

// Reads a lecture from a file's bytes (at most kMaxFileBytes; UTF-8, a byte-order mark
// allowed), or says what is wrong with them, the first thing found.
std::variant<Lecture, Error> readLecture(std::string_view bytes);

// The lecture as the file's bytes: UTF-8 without a byte-order mark, two spaces of
// indentation, keys in a fixed order, numbers as the controls show them (-2.0, -2.25, 30),
// fields of a newer minor version after the known ones of their object, and a newline at the
// end. Nothing when the text would be larger than kMaxFileBytes, which could not be opened
// again. For a lecture that readLecture could give, readLecture of the text gives it back.
std::optional<std::string> writeLecture(const Lecture& lecture);

// Why a case's name could not be written to a file: ErrorKind::Blank or NotOneLine.
std::optional<ErrorKind> nameProblem(std::string_view name);

} // namespace lecture
