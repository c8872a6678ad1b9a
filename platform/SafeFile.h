#pragma once

#include <QIODevice>
#include <QString>

class QSaveFile;

namespace platform {

// Finishes a file written through QSaveFile with every step checked: the
// buffered rest flushed (commit() alone loses a failure of that last flush,
// e.g. a full disk, and renames a truncated file into place), synced to the
// disk and renamed over the target. On failure the target stays as it was,
// the temporary file is gone, and errorText says why (from the system).
bool CommitChecked(QSaveFile &file, QString *errorText = nullptr);

// Whether a file may be written at path: it does not exist yet or is a
// regular file. A device, FIFO or folder of that name is never replaced.
bool IsWritableTarget(const QString &path);

// Stands between a writer that ignores short writes (Qt's PDF engine) and
// the file: every byte handed over must arrive, else Failed() says so.
class TWriteGuard final : public QIODevice {
public:
    explicit TWriteGuard(QIODevice &target);
    bool Failed() const { return m_failed; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override;

private:
    QIODevice &m_target;
    bool m_failed = false;
};

} // namespace platform
