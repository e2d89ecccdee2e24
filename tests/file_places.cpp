#include "file_places.h"

#include <QDirIterator>
#include <QFile>

#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace filePlaces {

WithoutPrivileges::WithoutPrivileges()
{
    if (geteuid() != 0)
        return;
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        return;
    // Root's groups too, whose permissions would otherwise apply to root's files.
    m_groups.resize(getgroups(0, nullptr));
    if (getgroups(int(m_groups.size()), m_groups.data()) < 0)
        return;
    m_gid = getegid();
    m_dropped = setgroups(0, nullptr) == 0 && setegid(nobody->pw_gid) == 0
        && seteuid(nobody->pw_uid) == 0;
}

WithoutPrivileges::~WithoutPrivileges()
{
    if (m_dropped
        && (seteuid(0) != 0 || setegid(m_gid) != 0
            || setgroups(m_groups.size(), m_groups.data()) != 0))
        qFatal("could not take the privileges back");
}

bool WithoutPrivileges::failed() const { return geteuid() == 0; }

TinyFileSystem::TinyFileSystem(const QString& folder, Access access, int kibibytes)
    : m_folder(folder)
{
    if (geteuid() != 0)
        return;
    // A namespace of the process's own, once, whose mounts go with it: nothing outside the
    // test ever sees the read-only folder, even if the test is killed.
    static const bool ownNamespace = unshare(CLONE_NEWNS) == 0
        && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    m_mounted = ownNamespace
        && mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
               access == Access::ReadOnly ? MS_RDONLY : 0,
               QByteArray("size=" + QByteArray::number(kibibytes) + "k").constData())
            == 0;
}

TinyFileSystem::~TinyFileSystem()
{
    if (m_mounted)
        umount(QFile::encodeName(m_folder).constData());
}

bool fillUp(const QString& path, qint64 room)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (file.write(block) == block.size())
        ;
    return file.size() >= room && file.resize(file.size() - room);
}

bool makeSpecial(const QString& kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == u"pipe")
        return mkfifo(name.constData(), 0666) == 0;
    if (kind == u"device")
        return mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (kind == u"socket") {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (name.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), name.size());
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = socket >= 0
            && bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (socket >= 0)
            close(socket);
        return bound;
    }
    return false;
}

QString kindAt(const QString& path)
{
    struct stat status { };
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("nothing");
    switch (status.st_mode & S_IFMT) {
    case S_IFIFO:
        return QStringLiteral("pipe");
    case S_IFSOCK:
        return QStringLiteral("socket");
    case S_IFCHR:
    case S_IFBLK:
        return QStringLiteral("device");
    case S_IFREG:
        return QStringLiteral("file");
    case S_IFDIR:
        return QStringLiteral("folder");
    case S_IFLNK:
        return QStringLiteral("link");
    }
    return QStringLiteral("other");
}

QStringList everythingUnder(const QString& folder)
{
    QStringList places;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString kind = kindAt(path);
        QString place = path + QStringLiteral(": ") + kind;
        if (kind == u"link")
            place += QStringLiteral(" to ") + QFile::symLinkTarget(path);
        QFile file(path);
        if (kind == u"file" && file.open(QIODevice::ReadOnly))
            place += QStringLiteral(" holding ") + QString::fromLatin1(file.readAll().toHex());
        places << place;
    }
    places.sort();
    return places;
}

} // namespace filePlaces
