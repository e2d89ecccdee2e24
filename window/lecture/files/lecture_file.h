#pragma once

#include "figure_target.h"
#include "lecture.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

// Lecture files on the file system: opened only where a regular file stands, never larger than
// lecture::kMaxFileBytes, and saved whole or not at all. Reading the command line and the
// window's menu open them here, so that both refuse the same files for the same reasons. Qt
// Core only.
namespace lectureFile {

// What keeps a lecture from being read, before or after its bytes are.
enum class Refusal {
    NameNotText, // the name holds bytes that are not UTF-8 text (from the command line)
    Missing, // nothing there, or a folder on the way is missing
    NotAFolder, // what stands on the way as a folder is something else (folder says which)
    Folder,
    SpecialFile, // a named pipe, a device or a socket: never opened, so never waited on
    Unreadable, // the system refuses to let it be read
    ReadFailed, // it could be opened but not read
    Content, // its bytes are no lecture this program can open: format says why
};

struct OpenProblem {
    Refusal refusal = Refusal::Content;
    QString path; // as given
    figure::SpecialKind special = figure::SpecialKind::Pipe; // with SpecialFile
    int error = 0; // the system's error number (errno), with ReadFailed
    QString folder; // with NotAFolder: the path on the way that is no folder
    lecture::Error format; // with Content, TooLarge among them

    friend bool operator==(const OpenProblem&, const OpenProblem&) = default;
};

// Reads the lecture at path. A name that leads to anything but a regular file is refused
// without being opened, a regular file larger than kMaxFileBytes without being read, and at
// most kMaxFileBytes + 1 bytes are read of one that grows meanwhile.
std::variant<lecture::Lecture, OpenProblem> open(const QString& path);

// Why a lecture could not be opened, in English, without the file's name: "the file does not
// exist", or lecture::englishMessage for its content. What the command line says after the
// name, and the window in English.
QString englishReason(const OpenProblem& problem);

// What keeps a lecture from being saved.
struct SaveProblem {
    // Where it was to go and why it cannot (figure_target.h), unless the lecture itself is too
    // large to be written.
    std::optional<figure::Problem> place;
    // A file stood at the path before, and stands there as it was.
    bool oldFileKept = false;

    friend bool operator==(const SaveProblem&, const SaveProblem&) = default;
};

// Writes the lecture to path whole or not at all (figure::writeWhole): the file that was there, if
// any, is replaced only once the new one is complete. What kept it from being written, if anything.
std::optional<SaveProblem> save(const QString& path, const lecture::Lecture& lecture);

// What a file on the disk is now, as far as telling a change goes: the same file (device and
// inode), of the same size and last written at the same moment. A file saved by another window
// or program since it was opened differs in one of them.
struct DiskStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t bytes = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    friend bool operator==(const DiskStamp&, const DiskStamp&) = default;
};

// The stamp of the file path leads to; nothing where no file stands there.
std::optional<DiskStamp> stampOf(const QString& path);

// Whether a name is a lecture file's by its suffix (.orvalin, in any case).
bool hasLectureSuffix(const QString& path);

} // namespace lectureFile
