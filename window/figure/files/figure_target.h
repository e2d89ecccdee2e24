#pragma once

#include <QString>

#include <optional>

// Where a figure goes on the file system, and what keeps it from going there. A figure is
// written whole or not at all: beside its file first, then renamed over it. So the folder must
// take a new file, and the file, if there is one, must be a regular file that may be replaced;
// a named pipe, a device or a socket is never written into nor replaced. A link is followed to
// the file it leads to, which gets the figure; the link stays. Reading the command line and
// writing the figure ask the same questions here, so that both tell the same reason.
namespace figure {

enum class Obstacle {
    UnknownType, // the name's suffix is no figure's
    NameNotText, // the name holds bytes that are not UTF-8 text
    NameTooLong, // the file's own name is longer than the file system allows
    PathTooLong, // the whole path is longer than the system allows
    SpecialFile, // a named pipe, a device or a socket
    Folder, // the name is a folder's
    FileNotWritable,
    FolderMissing,
    NotAFolder, // what should be the folder is something else
    FolderNotWritable,
    ReadOnly, // the folder is on a read-only file system
    NoRoom, // a full disk, a used-up quota, or a file larger than the process may write
    SystemError, // any other refusal of the system's
};

enum class SpecialKind { Pipe, Device, Socket };

struct Problem {
    Obstacle obstacle = Obstacle::SystemError;
    QString path; // as given
    QString target; // the file the links of path lead to; path itself when it is no link
    QString folder; // the folder concerned, for the folder's obstacles
    SpecialKind special = SpecialKind::Pipe; // with SpecialFile
    int error = 0; // the system's error number (errno) where the system refused

    friend bool operator==(const Problem&, const Problem&) = default;
};

// What keeps a figure from being written at path now, following links as the writing does;
// nothing when it can be written. The file system is only looked at, never changed.
std::optional<Problem> obstacleAt(const QString& path);

// Whether two names lead to one file, as far as the file system tells before either is written.
enum class Overlap {
    None,
    OneFile, // links followed (to a file that need not exist yet), ".." and links to folders too
    // The same folder, and file names that differ only in letter case: one file where the file
    // system does not tell case apart (FAT and exFAT, a Windows share, an ext4 folder made
    // case-insensitive). That cannot be told by looking, only by writing, and the figures of
    // names so close are a slip whatever the file system, so they are told on any.
    CaseOnly,
};

// How the files of two figures' names overlap. The file system is only looked at.
Overlap overlapOf(const QString& first, const QString& second);

// What an error of the system's (errno), met while writing a figure at path, means.
Problem problemOf(const QString& path, int error);

// The problem in the command line's words, after "--export: ": "cannot write PATH; its folder
// FOLDER does not exist".
QString commandLineText(const Problem& problem);

} // namespace figure
