#include "lecture_file.h"

#include "whole_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lectureFile {

namespace {

    OpenProblem refused(Refusal refusal, const QString& path)
    {
        OpenProblem problem;
        problem.refusal = refusal;
        problem.path = path;
        return problem;
    }

    // The first path on the way to path that stands there as something other than a folder.
    QString firstNonFolderOnTheWay(const QString& path)
    {
        const QStringList parts = path.split(u'/');
        QString way = path.startsWith(u'/') ? QStringLiteral("/") : QString();
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            if (parts[i].isEmpty())
                continue;
            way += (way.isEmpty() || way.endsWith(u'/') ? QString() : QStringLiteral("/"))
                + parts[i];
            struct stat status { };
            if (::stat(QFile::encodeName(way).constData(), &status) == 0
                && !S_ISDIR(status.st_mode))
                return way;
        }
        return {};
    }

    // What the system's refusal (errno) to look at or open the file means.
    OpenProblem systemRefusal(const QString& path, int error)
    {
        switch (error) {
        case ENOTDIR:
            if (const QString folder = firstNonFolderOnTheWay(path); !folder.isEmpty()) {
                OpenProblem problem = refused(Refusal::NotAFolder, path);
                problem.folder = folder;
                return problem;
            }
            return refused(Refusal::Missing, path);
        case ENOENT:
            return refused(Refusal::Missing, path);
        case EACCES:
        case EPERM:
            return refused(Refusal::Unreadable, path);
        case EISDIR:
            return refused(Refusal::Folder, path);
        default:
            OpenProblem problem = refused(Refusal::ReadFailed, path);
            problem.error = error;
            return problem;
        }
    }

    // A folder or a special file, told by its mode; nothing for a regular file.
    std::optional<OpenProblem> notRegular(const QString& path, mode_t mode)
    {
        if (S_ISREG(mode))
            return std::nullopt;
        if (S_ISDIR(mode))
            return refused(Refusal::Folder, path);
        OpenProblem problem = refused(Refusal::SpecialFile, path);
        problem.special = S_ISFIFO(mode) ? figure::SpecialKind::Pipe
            : S_ISSOCK(mode)             ? figure::SpecialKind::Socket
                                         : figure::SpecialKind::Device;
        return problem;
    }

    OpenProblem tooLarge(const QString& path, std::uint64_t bytes)
    {
        OpenProblem problem = refused(Refusal::Content, path);
        problem.format = lecture::Error { .kind = lecture::ErrorKind::TooLarge,
            .value = std::to_string(bytes),
            .limit = lecture::kMaxFileBytes };
        return problem;
    }

    // Closes a file descriptor when it goes.
    struct Descriptor {
        int fd;
        ~Descriptor()
        {
            if (fd >= 0)
                ::close(fd);
        }
    };

} // namespace

std::variant<lecture::Lecture, OpenProblem> open(const QString& path)
{
    // Bytes that are not UTF-8 text come from the command line as the characters U+DC80 to
    // U+DCFF, which no file name is made of: the name would be another file's.
    if (QFile::decodeName(QFile::encodeName(path)) != path)
        return refused(Refusal::NameNotText, path);
    const QByteArray name = QFile::encodeName(path);

    // Looked at before it is opened: opening a named pipe waits for a writer, and opening a
    // device may do whatever the device does.
    struct stat status { };
    if (::stat(name.constData(), &status) != 0)
        return systemRefusal(path, errno);
    if (std::optional<OpenProblem> problem = notRegular(path, status.st_mode))
        return *problem;
    if (std::uint64_t(status.st_size) > lecture::kMaxFileBytes)
        return tooLarge(path, std::uint64_t(status.st_size));

    // What is opened is what counts: the name may lead elsewhere by now. Without blocking, a
    // pipe put there meanwhile is opened and refused at once.
    const Descriptor file { ::open(
        name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK) };
    if (file.fd < 0)
        return systemRefusal(path, errno);
    if (::fstat(file.fd, &status) != 0)
        return systemRefusal(path, errno);
    if (std::optional<OpenProblem> problem = notRegular(path, status.st_mode))
        return *problem;

    // At most one byte beyond the limit: enough to know that a file growing meanwhile is too
    // large, without reading all of it.
    std::string bytes(lecture::kMaxFileBytes + 1, '\0');
    std::size_t read = 0;
    while (read < bytes.size()) {
        const ssize_t got = ::read(file.fd, bytes.data() + read, bytes.size() - read);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemRefusal(path, errno);
        if (got == 0)
            break;
        read += std::size_t(got);
    }
    if (read > lecture::kMaxFileBytes)
        return tooLarge(path, std::max<std::uint64_t>(read, std::uint64_t(status.st_size)));
    bytes.resize(read);

    std::variant<lecture::Lecture, lecture::Error> content = lecture::readLecture(bytes);
    if (lecture::Error* error = std::get_if<lecture::Error>(&content)) {
        OpenProblem problem = refused(Refusal::Content, path);
        problem.format = std::move(*error);
        return problem;
    }
    return std::get<lecture::Lecture>(std::move(content));
}

QString englishReason(const OpenProblem& problem)
{
    switch (problem.refusal) {
    case Refusal::NameNotText:
        return QStringLiteral("its name is not UTF-8 text");
    case Refusal::Missing:
        return QStringLiteral("the file does not exist");
    case Refusal::NotAFolder:
        return QStringLiteral("%1 on its way is not a folder").arg(problem.folder);
    case Refusal::Folder:
        return QStringLiteral("it is a folder, not a lecture file");
    case Refusal::SpecialFile:
        return QStringLiteral("it is %1, not a regular file")
            .arg(problem.special == figure::SpecialKind::Pipe ? QStringLiteral("a named pipe")
                    : problem.special == figure::SpecialKind::Socket ? QStringLiteral("a socket")
                                                                     : QStringLiteral("a device"));
    case Refusal::Unreadable:
        return QStringLiteral("the file may not be read (permission denied)");
    case Refusal::ReadFailed:
        return QStringLiteral("the file cannot be read: %1").arg(qt_error_string(problem.error));
    case Refusal::Content:
        return QString::fromStdString(lecture::englishMessage(problem.format));
    }
    return {};
}

std::optional<SaveProblem> save(const QString& path, const lecture::Lecture& lecture)
{
    SaveProblem problem;
    problem.oldFileKept = QFileInfo(path).isFile();
    const std::optional<std::string> text = lecture::writeLecture(lecture);
    if (!text)
        return problem;
    if (std::optional<figure::Problem> obstacle = figure::obstacleAt(path)) {
        problem.place = obstacle;
        return problem;
    }
    if (std::optional<figure::Problem> failed
        = figure::writeWhole(path, QByteArrayView(text->data(), qsizetype(text->size())))) {
        problem.place = failed;
        return problem;
    }
    return std::nullopt;
}

std::optional<DiskStamp> stampOf(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return DiskStamp { .device = std::uint64_t(status.st_dev),
        .inode = std::uint64_t(status.st_ino),
        .bytes = std::int64_t(status.st_size),
        .modifiedSeconds = std::int64_t(status.st_mtim.tv_sec),
        .modifiedNanoseconds = std::int64_t(status.st_mtim.tv_nsec) };
}

bool hasLectureSuffix(const QString& path)
{
    return path.endsWith(QLatin1String(lecture::kSuffix.data(), qsizetype(lecture::kSuffix.size())),
        Qt::CaseInsensitive);
}

} // namespace lectureFile
