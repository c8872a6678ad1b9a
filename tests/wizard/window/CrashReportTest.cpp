/*
 * Checks the crash handler by forking one child per signal, where each child installs the handler
 * and then raises SIGSEGV or SIGABRT. The parent requires every child to die by that same signal,
 * so the handler must not end the process some other way. It then reads every report left in the
 * folder.
 */
#include "wizard/CrashReport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// A child process crashes for real; the parent reads the report it left.
TEST(CrashReport, WritesReportWithAppNameVerAndEndsBySignal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The test never creates this nested folder before the children crash.
    const QString folder = dir.filePath(QStringLiteral("Lumora/Tafelix"));

    for (int sig : {SIGSEGV, SIGABRT}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            wizard::crash::Install(QStringLiteral("Lumora Tafelix 1.5"), folder);
            std::raise(sig);
            _exit(0);   // not reached: the signal ends the child
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), sig);
    }

    const QStringList reports = QDir(folder).entryList({QStringLiteral("crash-*.txt")}, QDir::Files);
    ASSERT_FALSE(reports.isEmpty());
    // Only the first name is checked against the pattern of eight digits, a dash and six digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^crash-\\d{8}-\\d{6}\\.txt$")).match(reports.first()).hasMatch());
    QString all;
    for (const QString &r : reports) {
        QFile f(QDir(folder).filePath(r));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        all += QString::fromUtf8(f.readAll());
    }
    // The reports are joined, so only the first one's header line is tested here.
    EXPECT_TRUE(all.startsWith(QStringLiteral("AppNameVer: Lumora Tafelix 1.5\n")));
    EXPECT_TRUE(all.contains(QStringLiteral("SIGSEGV")));
    EXPECT_TRUE(all.contains(QStringLiteral("SIGABRT")));
}
