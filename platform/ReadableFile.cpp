/*
 * Opens a path for reading only once it proves to be a regular file, and tells whether two paths
 * reach the same file. On Unix the checks run on the open descriptor itself, which is then handed
 * to QFile; elsewhere QFileInfo checks come first and QFile opens by name.
 */
#include "platform/ReadableFile.h"

#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

ReadOpen OpenRegularFile(QFile &file, const QString &path)
{
#if defined(Q_OS_UNIX)
    // O_NONBLOCK: opening a FIFO without a writer would wait forever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        switch (errno) {
        case ENOENT: case ENOTDIR: return ReadOpen::Missing;
        case EACCES: case EPERM: return ReadOpen::NoPermission;
        case ENXIO: return ReadOpen::NotRegular; // a socket
        default: return ReadOpen::Failed;
        }
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return ReadOpen::Failed;
    }
    // A FIFO without a writer opens here without waiting and is turned away by this check, as is a
    // folder or device.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadOpen::NotRegular;
    }
    // Clears O_NONBLOCK, which was needed only for the open itself; any failure closes the
    // descriptor.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return ReadOpen::Failed;
    }
    file.setFileName(path);
    // With AutoCloseHandle the QFile owns the descriptor and closes it itself; only a failed open
    // leaves closing to this function.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ReadOpen::Failed;
    }
    return ReadOpen::Ok;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return ReadOpen::Missing;
    if (!info.isFile())
        return ReadOpen::NotRegular;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return info.isReadable() ? ReadOpen::Failed : ReadOpen::NoPermission;
    return ReadOpen::Ok;
#endif
}

bool SameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
#if defined(Q_OS_UNIX)
    // Identity is device plus inode, so hard and symbolic links match.
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#else
    // An unresolvable first path gives an empty canonical path and so false.
    const QString ka = QFileInfo(a).canonicalFilePath();
    return !ka.isEmpty() && ka.compare(QFileInfo(b).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#endif
}

} // namespace platform
