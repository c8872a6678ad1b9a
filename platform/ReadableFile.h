#pragma once

#include <QString>

class QFile;

namespace platform {

enum class ReadOpen {
    Ok,
    Missing,
    NotRegular,  // a folder, FIFO, socket or device: never read
    NoPermission,
    Failed,
};

// Opens path for reading only when it is a regular file. A FIFO or device
// named like a picture must not block the open or feed endless bytes, so the
// file is opened without waiting and checked before anything is read.
ReadOpen OpenRegularFile(QFile &file, const QString &path);

// Whether both names reach the same file on the disk: also through a link,
// a hard link or another spelling of the path. False when either is missing.
bool SameFile(const QString &a, const QString &b);

} // namespace platform
