// CommitChecked against a full disk, stood in for by a file-size limit whose
// signal is ignored, so that writes past it fail as on a full disk.
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <csignal>
#include <optional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// The limit holds for the object's life; the old limit and signal come back after.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_before), 0);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tight = m_before;
        tight.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    struct rlimit m_before {};
    void (*m_signal)(int) = SIG_DFL;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(CommitChecked, KeepsTheOldFileWhenTheDiskFillsUp)
{
    // 5000 bytes stay in the file's write buffer until the final flush, so
    // the limit is met there only. (A write cut short before that shows in
    // write()'s result, which every caller checks.)
    struct Fall {
        int size;
        rlim_t limit;   // 0: none
        bool saved;
    };
    const Fall faelle[] = {
        {5000, 0, true},
        {5000, 5000, true},      // exactly fits
        {5000, 4999, false},     // one byte short, in the last flush
        {5000, 2048, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.size << " bytes, limit " << f.limit);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("ziel.dat"));
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
        old.close();

        const QByteArray data(f.size, 'x');
        bool ok = false;
        QString why;
        {
            std::optional<FileSizeLimit> limit;
            if (f.limit) limit.emplace(f.limit);
            QSaveFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(data);
            ok = platform::CommitChecked(file, &why);
        }
        EXPECT_EQ(ok, f.saved) << why.toStdString();
        EXPECT_EQ(readAll(target), f.saved ? data : QByteArray("alt"));
        EXPECT_EQ(why.isEmpty(), f.saved) << why.toStdString();
        // No temporary file is left beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"ziel.dat"});
    }
}

} // namespace
