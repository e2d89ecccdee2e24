#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <vector>

// Places a figure cannot be written to, made for a test: special files, a read-only file
// system, and a user who may not write where root may.
namespace filePlaces {

// Where root may write anywhere, runs as the unprivileged user "nobody" until it ends, as a
// user's own program would, so that a folder without write permission refuses it. The folders
// such a user is to meet must let others in.
class WithoutPrivileges {
public:
    WithoutPrivileges();
    ~WithoutPrivileges();
    WithoutPrivileges(const WithoutPrivileges&) = delete;
    WithoutPrivileges& operator=(const WithoutPrivileges&) = delete;
    // Still root: the privileges could not be given up.
    bool failed() const;

private:
    bool m_dropped = false;
    std::vector<gid_t> m_groups; // root's, to be taken back
    gid_t m_gid = 0;
};

// A file system of 16 KiB (or kibibytes) mounted on an existing folder, read-only (and empty) or
// writable, seen by this process and the programs it starts alone (a mount namespace of its
// own). Only root may mount; elsewhere it is not made.
class TinyFileSystem {
public:
    enum class Access { ReadOnly, Writable };
    TinyFileSystem(const QString& folder, Access access, int kibibytes = 16);
    ~TinyFileSystem();
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;
    bool isMounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

// Fills the file system of folder with the file path until the disk is full, then gives back
// room bytes of it (whole pages, as the file system counts them); false if it could not.
bool fillUp(const QString& path, qint64 room = 0);

// A file of a special kind at path: "pipe" (a FIFO), "socket" (a Unix socket nobody listens
// on) or "device" (a character device like /dev/null, root only). False if it could not be made.
bool makeSpecial(const QString& kind, const QString& path);

// What is at path itself, a link not followed: "pipe", "socket", "device", "file", "folder",
// "link" or "nothing".
QString kindAt(const QString& path);

// Everything under a folder as it stands, sorted: the kind of each entry, where each link leads
// and the bytes of each regular file (special files are never opened). What a refused or
// failed save must leave as it found it.
QStringList everythingUnder(const QString& folder);

} // namespace filePlaces
