/*
 * Checks UniqueFileName and TTempFileRenamer against real files in a temporary folder that is new
 * for each test. The FilesTest fixture owns that folder and gives path, write and read helpers
 * that take names relative to it. Each test creates the files a case needs, calls the helper under
 * test, and then reads back what is on disk. The renamer tests use it in this order: construct it
 * on the target, get or set the temporary name, write the temporary file, call Rename, then
 * inspect UsedRealFileName and the files.
 */
#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/util/VxUtilFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class FilesTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    void write(const QString &name, const QByteArray &data) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        // A missing file reads as a marker text rather than an empty array, so comparing it with
        // expected content fails visibly instead of matching empty data.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(FilesTest, UniqueFileNameCountsBeforeTheExtension)
{
    // When the last argument is false, a name that does not exist yet comes back unchanged. Once
    // the name is taken, the separator and a counter go in front of the extension; the counter
    // starts at the given value and rises past every name already present.
    EXPECT_EQ(UniqueFileName(path("a.txt"), "_Kopie", 1, false), path("a.txt"));
    write("a.txt", "1");
    EXPECT_EQ(UniqueFileName(path("a.txt"), "_Kopie", 1, false), path("a_Kopie1.txt"));
    write("a_Kopie1.txt", "2");
    EXPECT_EQ(UniqueFileName(path("a.txt"), "_Kopie", 1, false), path("a_Kopie2.txt"));
    // Always numbers even a free name (the installer's temporary file).
    EXPECT_EQ(UniqueFileName(path("QVR.tmp"), "", 1, true), path("QVR1.tmp"));
    // A dot in a folder name is no extension.
    ASSERT_TRUE(QDir(dir.path()).mkdir("v1.5"));
    write("v1.5/readme", "x");
    // The counter starts at the given 3 here, and the last dot belongs to the folder, so the first
    // numbered name is "readme 3" with nothing after it.
    EXPECT_EQ(UniqueFileName(path("v1.5/readme"), " ", 3, false), path("v1.5/readme 3"));
}

TEST_F(FilesTest, RenamerReplacesTheTargetThroughATemporaryFile)
{
    write("Settings.ini", "old");
    TTempFileRenamer renamer(path("Settings.ini"), true);
    // By default the temporary name is the target's full name plus .tmp, in the same folder.
    EXPECT_EQ(renamer.TempFileName(), path("Settings.ini.tmp"));
    EXPECT_TRUE(renamer.OverwriteRealFile());
    write("Settings.ini.tmp", "new");
    EXPECT_TRUE(renamer.Rename());
    EXPECT_EQ(renamer.UsedRealFileName(), path("Settings.ini"));
    EXPECT_EQ(read("Settings.ini"), "new");
    EXPECT_FALSE(QFileInfo::exists(path("Settings.ini.tmp")));
}

TEST_F(FilesTest, RenamerFindsAFreeTemporaryNameAndCreatesTheFolder)
{
    write("Settings.ini.tmp", "someone else's");
    // The default .tmp name is already taken, so a space and a counter go in front of .tmp
    // instead.
    TTempFileRenamer here(path("Settings.ini"), true);
    EXPECT_EQ(here.TempFileName(), path("Settings.ini 1.tmp"));

    // Constructing on a target inside missing folders has to create a/b.
    TTempFileRenamer deep(path("a/b/Settings.ini"), true);
    EXPECT_TRUE(QFileInfo(path("a/b")).isDir());
    // A temporary name in the outer folder, away from the target's folder, must be refused with
    // EVxError.
    EXPECT_THROW(deep.SetTempFileName(path("x.tmp")), EVxError);
}

TEST_F(FilesTest, RenamerWithoutOverwriteWritesACopy)
{
    write("setup.exe", "old");
    write("download.tmp", "new");
    TTempFileRenamer renamer(path("setup.exe"), false);
    renamer.SetTempFileName(path("download.tmp"));
    renamer.SetOverwriteRealFile(false);
    EXPECT_TRUE(renamer.Rename());
    // Without overwriting, the temporary file is renamed to the first free _Kopie name, and the
    // existing target keeps its old content.
    EXPECT_EQ(renamer.UsedRealFileName(), path("setup_Kopie1.exe"));
    EXPECT_EQ(read("setup.exe"), "old");
    EXPECT_EQ(read("setup_Kopie1.exe"), "new");
}

TEST_F(FilesTest, FailedRenameLeavesTheTargetAlone)
{
    // No temporary file: the target must not be deleted first.
    write("Settings.ini", "keep");
    TTempFileRenamer renamer(path("Settings.ini"), true);
    EXPECT_FALSE(renamer.Rename());
    EXPECT_EQ(read("Settings.ini"), "keep");

    // A folder in the target's place is not replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Folder.ini"));
    TTempFileRenamer onDir(path("Folder.ini"), true);
    write("Folder.ini.tmp", "new");
    // When the rename is refused, the temporary file stays where it is with its content.
    EXPECT_FALSE(onDir.Rename());
    EXPECT_TRUE(QFileInfo(path("Folder.ini")).isDir());
    EXPECT_EQ(read("Folder.ini.tmp"), "new");
}
