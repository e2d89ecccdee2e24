#include "figure_target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <iterator>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace figure {

namespace {

    // The file a name leads to, links followed as the writing follows them (QSaveFile): one
    // after the other, at most 127 deep, where the last need not exist.
    QString targetOf(const QString& path)
    {
        QFileInfo file(path);
        if (!file.isSymLink())
            return path;
        int depth = 128;
        while (--depth && file.isSymLink())
            file.setFile(file.symLinkTarget());
        return depth > 0 ? file.filePath() : path;
    }

    Problem problem(Obstacle obstacle, const QString& path, const QString& target)
    {
        Problem found;
        found.obstacle = obstacle;
        found.path = path;
        found.target = target;
        return found;
    }

    Problem inFolder(Obstacle obstacle, const QString& path, const QString& target)
    {
        Problem found = problem(obstacle, path, target);
        found.folder = QFileInfo(target).path();
        return found;
    }

    // A name the system finds too long: the file's own name, or the whole path.
    Problem tooLong(const QString& path, const QString& target)
    {
        const bool name = QFile::encodeName(QFileInfo(target).fileName()).size() > NAME_MAX;
        return problem(name ? Obstacle::NameTooLong : Obstacle::PathTooLong, path, target);
    }

    // Whether this process (its effective user, as it writes) may do what mode asks of name;
    // errno says why not.
    bool allowed(const QByteArray& name, int mode)
    {
        return faccessat(AT_FDCWD, name.constData(), mode, AT_EACCESS) == 0;
    }

    // The kernel's own file systems, views of its state: they take no new regular file, whatever
    // a folder's mode tells the access check (as root, /sys/kernel looks writable).
    constexpr unsigned long kKernelFileSystems[] {
        PROC_SUPER_MAGIC,
        SYSFS_MAGIC,
        DEBUGFS_MAGIC,
        TRACEFS_MAGIC,
        SECURITYFS_MAGIC,
        SELINUX_MAGIC,
        SMACK_MAGIC,
        PSTOREFS_MAGIC,
        EFIVARFS_MAGIC,
        CGROUP_SUPER_MAGIC,
        CGROUP2_SUPER_MAGIC,
        BPF_FS_MAGIC,
        BINFMTFS_MAGIC,
        DEVPTS_SUPER_MAGIC,
        NSFS_MAGIC,
    };

    bool onKernelFileSystem(const QByteArray& folder)
    {
        struct statfs system { };
        if (statfs(folder.constData(), &system) != 0)
            return false;
        return std::ranges::find(kKernelFileSystems, static_cast<unsigned long>(system.f_type))
            != std::end(kKernelFileSystems);
    }

    // The file a name leads to: its folder, by its canonical path where there is one, and its
    // own name.
    struct Place {
        QString folder;
        QString name;
    };

    Place placeOf(const QString& path)
    {
        const QFileInfo target(targetOf(path));
        const QString folder = QFileInfo(target.path()).canonicalFilePath();
        return { folder.isEmpty() ? QDir::cleanPath(target.absolutePath()) : folder,
            target.fileName() };
    }

} // namespace

std::optional<Problem> obstacleAt(const QString& path)
{
    // Bytes that are not UTF-8 text come from the command line as the characters U+DC80 to
    // U+DCFF, which no file name can be made of: the name would be another's.
    if (QFile::decodeName(QFile::encodeName(path)) != path)
        return problem(Obstacle::NameNotText, path, path);
    const QString target = targetOf(path);
    const QByteArray name = QFile::encodeName(target);
    struct stat status { };
    const bool exists = stat(name.constData(), &status) == 0;
    if (!exists && (errno == ENAMETOOLONG || errno == ELOOP))
        return problemOf(path, errno);
    if (exists && S_ISDIR(status.st_mode))
        return problem(Obstacle::Folder, path, target);
    if (exists && !S_ISREG(status.st_mode)) {
        Problem special = problem(Obstacle::SpecialFile, path, target);
        special.special = S_ISFIFO(status.st_mode) ? SpecialKind::Pipe
            : S_ISSOCK(status.st_mode)             ? SpecialKind::Socket
                                                   : SpecialKind::Device;
        return special;
    }
    // The figure is made beside the file, in its folder, which is told first: a folder that
    // refuses it refuses any other name too.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).path());
    if (stat(folder.constData(), &status) != 0)
        return problemOf(path, errno);
    if (!S_ISDIR(status.st_mode))
        return inFolder(Obstacle::NotAFolder, path, target);
    if (!allowed(folder, W_OK | X_OK))
        return problemOf(path, errno);
    if (onKernelFileSystem(folder))
        return inFolder(Obstacle::FolderNotWritable, path, target);
    if (exists && !allowed(name, W_OK))
        return errno == EROFS ? inFolder(Obstacle::ReadOnly, path, target)
                              : problem(Obstacle::FileNotWritable, path, target);
    return std::nullopt;
}

Overlap overlapOf(const QString& first, const QString& second)
{
    const Place one = placeOf(first), other = placeOf(second);
    if (one.folder != other.folder)
        return Overlap::None;
    if (one.name == other.name)
        return Overlap::OneFile;
    return one.name.compare(other.name, Qt::CaseInsensitive) == 0 ? Overlap::CaseOnly
                                                                  : Overlap::None;
}

Problem problemOf(const QString& path, int error)
{
    const QString target = targetOf(path);
    Problem found;
    switch (error) {
    case ENAMETOOLONG:
        return tooLong(path, target);
    case ELOOP:
        found = problem(Obstacle::SystemError, path, target);
        break;
    case ENOENT:
    case ENOTDIR:
        return inFolder(Obstacle::FolderMissing, path, target);
    case EACCES:
    case EPERM:
        return inFolder(Obstacle::FolderNotWritable, path, target);
    case EROFS:
        return inFolder(Obstacle::ReadOnly, path, target);
    case EISDIR:
        return problem(Obstacle::Folder, path, target);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        found = problem(Obstacle::NoRoom, path, target);
        break;
    default:
        found = problem(Obstacle::SystemError, path, target);
        break;
    }
    found.error = error;
    return found;
}

QString commandLineText(const Problem& problem)
{
    QString text = QStringLiteral("cannot write ") + problem.path;
    if (problem.target != problem.path)
        text += QStringLiteral(", which leads to ") + problem.target;
    text += QStringLiteral("; ");
    switch (problem.obstacle) {
    case Obstacle::UnknownType:
        return text + QStringLiteral("it has an unknown file type; use .png, .svg or .pdf");
    case Obstacle::NameNotText:
        return text + QStringLiteral("its name is not UTF-8 text");
    case Obstacle::NameTooLong:
        return text + QStringLiteral("its name is too long");
    case Obstacle::PathTooLong:
        return text + QStringLiteral("its path is too long");
    case Obstacle::SpecialFile:
        return text
            + QStringLiteral("it is %1, not a regular file")
                  .arg(problem.special == SpecialKind::Pipe        ? QStringLiteral("a named pipe")
                          : problem.special == SpecialKind::Socket ? QStringLiteral("a socket")
                                                                   : QStringLiteral("a device"));
    case Obstacle::Folder:
        return text + QStringLiteral("it is a folder");
    case Obstacle::FileNotWritable:
        return text + QStringLiteral("the file is not writable");
    case Obstacle::FolderMissing:
        return text + QStringLiteral("its folder %1 does not exist").arg(problem.folder);
    case Obstacle::NotAFolder:
        return text + QStringLiteral("%1 is not a folder").arg(problem.folder);
    case Obstacle::FolderNotWritable:
        return text + QStringLiteral("its folder %1 is not writable").arg(problem.folder);
    case Obstacle::ReadOnly:
        return text
            + QStringLiteral("its folder %1 is on a read-only file system").arg(problem.folder);
    case Obstacle::NoRoom:
        return text
            + (problem.error == ENOSPC ? QStringLiteral("the disk is full")
                    : problem.error == EDQUOT
                    ? QStringLiteral("the disk quota is used up")
                    : QStringLiteral("the file is larger than the system allows"));
    case Obstacle::SystemError:
        return text + qt_error_string(problem.error);
    }
    return text;
}

} // namespace figure
