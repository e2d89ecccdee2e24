#include "whole_file.h"

#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace figure {

namespace {

    // The system's refusal as it stands now, or what a refusal without a word most likely is.
    int errorOr(int fallback) { return errno ? errno : fallback; }

} // namespace

std::optional<Problem> writeWhole(const QString& path, QByteArrayView bytes)
{
    QSaveFile file(path);
    errno = 0;
    // Unbuffered, each write reaches the system at once and its refusal is seen here. Through
    // Qt's buffer, a file smaller than the buffer would reach the disk only as it is committed,
    // where a full disk goes unseen and the old file is replaced by a short one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return problemOf(path, errorOr(EACCES));
    errno = 0;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const int error = errorOr(ENOSPC);
        file.cancelWriting();
        return problemOf(path, error);
    }
    // A file system that takes bytes on trust finds room for them here, before the old file is
    // given up: a disk found full now still leaves it as it was.
    if (::fsync(file.handle()) != 0) {
        const int error = errorOr(ENOSPC);
        file.cancelWriting();
        return problemOf(path, error);
    }
    errno = 0;
    if (!file.commit())
        return problemOf(path, errorOr(ENOSPC));
    return std::nullopt;
}

} // namespace figure
