#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

bool CommitChecked(QSaveFile &file, QString *errorText)
{
    // A write the system cut short (file-size limit) can pass unnoticed by
    // the device; the size on disk against the bytes handed over tells.
    const qint64 uebergeben = file.pos();
    const bool geschrieben = file.flush() && file.error() == QFileDevice::NoError;
    if (!geschrieben || file.size() != uebergeben) {
        if (errorText)
            *errorText = file.error() != QFileDevice::NoError ? file.errorString()
                                                              : QCoreApplication::translate("Printers", "nur ein Teil wurde geschrieben");
        file.cancelWriting();
        // commit() of a cancelled file removes the temporary file.
        file.commit();
        return false;
    }
    if (!file.commit()) {
        if (errorText) *errorText = file.errorString();
        return false;
    }
    return true;
}

TWriteGuard::TWriteGuard(QIODevice &target) : m_target(target)
{
    open(QIODevice::WriteOnly);
}

qint64 TWriteGuard::writeData(const char *data, qint64 len)
{
    if (m_failed)
        return len;   // the file is given up already; the writer may finish
    if (m_target.write(data, len) != len)
        m_failed = true;
    return len;
}

bool IsWritableTarget(const QString &path)
{
    const QFileInfo info(path);
    // exists() and isFile() follow links: a link to /dev/null is a device.
    return !info.exists() || info.isFile();
}

} // namespace platform
