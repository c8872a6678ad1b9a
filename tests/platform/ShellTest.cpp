// The desktop's shell layer never starts a program when asked for an address
// or a document: a real script that would leave a mark is offered in every
// form a server or a file could name it.
#include "platform/Shell.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An executable script that writes the file `mark` when it runs.
QString writeScript(const QTemporaryDir &dir, const QString &name, const QString &mark)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\ntouch '" + QFile::encodeName(mark) + "'\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(Shell, AddressesThatMayBeOpened)
{
    const struct {
        const char *address;
        bool openable;
        bool web;
    } cases[] = {
        {"https://www.example.org/seite?x=1", true, true},
        {"http://127.0.0.1:8080/", true, true},
        {"HTTPS://example.org", true, true},
        {"www.example.org", true, false},   // the user's typed form, completed to http
        {"mailto:info@example.org?subject=Tafelix", true, false},
        {"/usr/bin/xterm", false, false},
        {"file:///usr/bin/xterm", false, false},
        {"./programm", false, false},
        {"~/programm", false, false},
        {"javascript:alert(1)", false, false},
        {"smb://server/freigabe", false, false},
        {"https://", false, false},
        {"", false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(platform::IsOpenableAddress(c.address), c.openable) << c.address;
        EXPECT_EQ(platform::IsWebAddress(c.address), c.web) << c.address;
    }
}

TEST(Shell, ProgramsAreNeverStartedAsDocumentsOrAddresses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString mark = dir.filePath("ran");
    const QString script = writeScript(dir, "programm", mark);
    const QString shellScript = writeScript(dir, "setup.sh", mark);
    QFile entry(dir.filePath("start.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=x\nExec=touch " + QFile::encodeName(mark) + "\n");
    entry.close();

    platform::Shell &desktop = platform::desktopShell();
    for (const QString &program : {script, shellScript, entry.fileName()}) {
        SCOPED_TRACE(program.toStdString());
        EXPECT_EQ(desktop.openDocument(program), platform::ShellAccessDenied);
        EXPECT_EQ(desktop.openDocument(program, dir.path()), platform::ShellAccessDenied);
        EXPECT_FALSE(desktop.openUrl(program));
        EXPECT_FALSE(desktop.openUrl(QUrl::fromLocalFile(program).toString()));
    }
    // Given the time a started program would need to leave its mark.
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(mark));
    EXPECT_EQ(desktop.openDocument(dir.filePath("fehlt.html")), platform::ShellFileNotFound);
}
