/*
 * Tests TVxMemIniFile, the in-memory store under TVxIni's text forms, and the files TVxIni writes.
 * The parsing tests feed text to SetText and compare the normalized lines from GetStrings. Other
 * tests cover case-insensitive lookup, including letters beyond ASCII, repeated sections and keys,
 * and byte-exact output in UTF-16LE, Windows-1252 and UTF-8. The failure tests create a folder or
 * FIFO in the file's place, a file-size limit, read-only files or folders, and damaged or
 * oversized files. They check the Retry/Cancel questions that follow and that a failed save leaves
 * the old file untouched.
 */
#include "IniTestUtil.h"
#include "tests/common/TestDialogs.h"
#include "vxlib/ini/VxAnsi.h"
#include "vxlib/ini/VxIni.h"
#include "vxlib/ini/VxMemIni.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace initest;
using platform::MsgButtons;
using platform::MsgResult;

namespace {

class MemIni : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("Settings.ini")) const { return dir.filePath(name); }
    // GetStrings gives the normalized lines, with an empty line closing each section.
    static QStringList lines(TVxMemIniFile &ini)
    {
        QStringList l;
        ini.GetStrings(l);
        return l;
    }
    QTemporaryDir dir;
    TestDialogs dialogs;
};

// ---- reading the text format --------------------------------------------

struct ParseCase {
    // Printed with a failing case to tell the cases apart.
    const char *name;
    QString text;
    QStringList written; // the lines GetStrings gives back
};

TEST_F(MemIni, ParsesTheTextFormat)
{
    // The whitespace is trimmed around the key and the first "=" only, so "   Key  =  =value = x
    // \t" becomes "Key==value = x".
    const std::vector<ParseCase> cases = {
        {"spaces around key, '=' and value; a second '=' belongs to the value",
         "[S]\r\n   Key  =  =value = x \t\r\n",
         {"[S]", "Key==value = x", ""}},
        {"comments, empty lines and lines before the first section are dropped",
         "before=1\r\n; comment\r\n\r\n[S]\r\n;a=b\r\n\r\nk=v\r\n",
         {"[S]", "k=v", ""}},
        {"section names are trimmed inside the brackets, any character allowed",
         "  [  A\\B = c ]  \r\nx=1\r\n[]\r\n",
         {"[A\\B = c]", "x=1", "", "[]", ""}},
        {"a line without '=' is an entry without value",
         "[S]\r\n  lonely word  \r\n",
         {"[S]", "lonely word", ""}},
        {"CR LF, LF and CR all end a line; a NUL ends the text",
         QStringLiteral("[A]\na=1\r[B]\r\nb=2\n") + QChar(0) + QStringLiteral("[C]\nc=3\n"),
         {"[A]", "a=1", "", "[B]", "b=2", ""}},
        {"only codes up to 32 are trimmed, a no-break space stays",
         QStringLiteral("[S]\r\n\x01\x1F k\x7F = ") + QChar(0xA0) + QStringLiteral("v\x0B\r\n"),
         {"[S]", QStringLiteral("k\x7F=") + QChar(0xA0) + QStringLiteral("v"), ""}},
        {"'[' without closing ']' is an entry",
         "[S]\r\n[open=1\r\n",
         {"[S]", "[open=1", ""}},
    };
    for (const auto &c : cases) {
        // A store with an empty path per case, so no case reads or writes a file.
        TVxMemIniFile ini(QString(), TVxTextEncoding::UTF16LE);
        ini.SetText(c.text);
        EXPECT_EQ(lines(ini), c.written) << c.name;
    }
}

TEST_F(MemIni, ReadsValuesAndKeysOfAParsedFile)
{
    TVxMemIniFile ini(QString(), TVxTextEncoding::UTF16LE);
    // The line "word" and the line "=empty key" both get an empty key.
    ini.SetText(u"[S]\r\n  Key  =  =value  \r\nword\r\n=empty key\r\n");
    EXPECT_EQ(ini.ReadString("S", "Key", "d"), "=value");
    QStringList keys;
    ini.ReadSection("S", keys);
    EXPECT_EQ(keys, QStringList({"Key", "", ""}));
    // An empty key name never matches, though ReadSection lists such keys.
    EXPECT_FALSE(ini.ValueExists("S", ""));
    EXPECT_TRUE(ini.ValueExists("S", "key"));
    // "word" is kept only as an empty-keyed line, so it cannot be found by its text.
    EXPECT_EQ(ini.ReadString("S", "word", "d"), "d"); // no "=": no key
}

TEST_F(MemIni, NamesCompareWithoutLetterCaseIncludingUmlauts)
{
    // The hashed lookups fold case the way QString::compare does.
    ASSERT_EQ(QStringLiteral("Ärger").compare(QStringLiteral("äRGER"), Qt::CaseInsensitive), 0);
    TVxMemIniFile ini(QString(), TVxTextEncoding::UTF16LE);
    ini.SetText(u"[Ärger]\r\nÖl=1\r\n");
    EXPECT_EQ(ini.ReadString("äRGER", "öL", "d"), "1");
    // A second writer with other letter case changes the value, not the names.
    ini.WriteString("ÄRGER", "ÖL", "2");
    ini.WriteString("ärger", "Neu", "3");
    ini.WriteString("ärger", "NEU", "4");
    EXPECT_EQ(lines(ini), QStringList({"[Ärger]", "Öl=2", "Neu=4", ""}));
    // Lone surrogates are not all the same character.
    ini.WriteString("S", QString(QChar(0xDADA)), "a");
    EXPECT_EQ(ini.ReadString("S", QString(QChar(0xDBBB)), "d"), "d");
}

TEST_F(MemIni, RepeatedSectionsAndKeysStayButOnlyTheFirstCounts)
{
    TVxMemIniFile ini(QString(), TVxTextEncoding::UTF16LE);
    // The text repeats key k within [S] and section S as [s], with "only" set in the second copy
    // alone.
    ini.SetText(u"[S]\r\nk=1\r\nk=2\r\n[T]\r\n[s]\r\nk=3\r\nonly=4\r\n");
    // Only the first [S] and its first k are consulted. "only", set just under [s], is not found.
    EXPECT_EQ(ini.ReadString("S", "k", "d"), "1");
    EXPECT_EQ(ini.ReadString("S", "only", "d"), "d");
    ini.WriteString("S", "K", "x");
    // The write to "only" is added to the first [S], so the later copies stay as they were.
    ini.WriteString("S", "only", "y");
    EXPECT_EQ(lines(ini), QStringList({"[S]", "k=x", "k=2", "only=y", "", "[T]", "", "[s]", "k=3", "only=4", ""}));
    QStringList names;
    ini.ReadSections(names);
    EXPECT_EQ(names, QStringList({"S", "T", "s"}));
    // Deleting and erasing take the first; the second comes forward.
    ini.DeleteKey("s", "k");
    EXPECT_EQ(ini.ReadString("S", "k", "d"), "2");
    ini.EraseSection("S");
    EXPECT_EQ(ini.ReadString("S", "k", "d"), "3");
}

// ---- the file on disk -----------------------------------------------------

TEST_F(MemIni, NewUnicodeFileIsByteExact)
{
    {
        TVxIni ini(path());
        // A file that does not exist yet is created in UTF-16LE with mark and raises no question.
        ini.WriteInteger("Settings", "FilterIndex", 1);
        ini.WriteInteger("Settings", "PrintBorder", 0);
    }
    EXPECT_EQ(readFile(path()), bom16("[Settings]\r\nFilterIndex=1\r\nPrintBorder=0\r\n\r\n"));
    {
        TVxIni ini(path());
        // A new section is appended after the existing ones.
        ini.WriteString("Neu", "Wert", "1");
    }
    EXPECT_EQ(readFile(path()), bom16("[Settings]\r\nFilterIndex=1\r\nPrintBorder=0\r\n\r\n[Neu]\r\nWert=1\r\n\r\n"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(MemIni, AnsiFileOpenedAsUnicodeIsReadAndSavedAsUtf16)
{
    // Windows-1252, not Latin-1: 0x80 is the euro sign, 0x96 an en dash.
    writeFile(path(), QByteArray("; alt\r\n[B\xFCro]\r\nName=M\xFCller \x96 5 \x80\r\n"));
    {
        TVxIni ini(path());
        EXPECT_EQ(ini.ReadString("büro", "name", ""), QStringLiteral("Müller – 5 €"));
        ini.WriteString("Büro", "Neu", "1");
    }
    EXPECT_EQ(readFile(path()), bom16(QStringLiteral("[Büro]\r\nName=Müller – 5 €\r\nNeu=1\r\n\r\n")));
}

TEST_F(MemIni, AnsiFormatWritesWindows1252WithoutMark)
{
    {
        TVxIni ini(path(), vifANSI);
        // The emoji has no Windows-1252 byte and becomes "?". U+0081 is written as byte 81.
        ini.WriteString("S", "k", QStringLiteral("€ – „x“ ÿ 😀 ") + QChar(0x81));
    }
    EXPECT_EQ(readFile(path()), QByteArray("[S]\r\nk=\x80 \x96 \x84x\x93 \xFF ? \x81\r\n\r\n"));
    // Every byte comes back as the character it was written from.
    QByteArray all;
    // Byte 0 is left out of the round trip.
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(StringToAnsi(AnsiToString(all)), all);
}

TEST_F(MemIni, EmptyStoreGivesOnlyTheMark)
{
    // Even an empty UTF-16LE store writes its two-byte mark, while ANSI writes an empty file.
    TVxMemIniFile u(path("u.ini"), TVxTextEncoding::UTF16LE);
    ASSERT_TRUE(u.UpdateFile());
    EXPECT_EQ(readFile(path("u.ini")), QByteArray("\xFF\xFE"));
    TVxMemIniFile a(path("a.ini"), TVxTextEncoding::ANSI);
    ASSERT_TRUE(a.UpdateFile());
    EXPECT_EQ(readFile(path("a.ini")), QByteArray());
}

TEST_F(MemIni, WrittenTextIsKeptUntilReloaded)
{
    {
        TVxIni ini(path());
        // In memory values stay exactly as written, with padding and line breaks.
        ini.WriteString("S", "pad", "  v  ");
        ini.WriteString("S", "multi", "one\r\ntwo=2\r\n\r\n");
        ini.WriteString("Gone", "x", "1");
        ini.EraseSection("Gone");
        EXPECT_EQ(ini.ReadString("S", "pad", ""), "  v  ");
        EXPECT_EQ(ini.ReadString("S", "multi", ""), "one\r\ntwo=2\r\n\r\n");
    }
    // On reloading, "  v  " is trimmed to "v" and the stored CR LF splits "multi", so "two=2"
    // becomes a key of its own. The erased section was never written.
    TVxIni ini(path());
    EXPECT_EQ(ini.ReadString("S", "pad", ""), "v");
    EXPECT_EQ(ini.ReadString("S", "multi", ""), "one");
    EXPECT_EQ(ini.ReadString("S", "two", ""), "2");
    EXPECT_FALSE(readFile(path()).contains(utf16le("Gone")));
}

TEST_F(MemIni, OtherEncodingsWithoutConfiguredOne)
{
    // UTF-8 with its three-byte mark and LF endings.
    writeFile(path(), QByteArray("\xEF\xBB\xBF[S]\nk=\xC3\xA4\n"));
    {
        // With no encoding given, the store detects UTF-8 from the mark and saves in it again,
        // with mark and CR LF.
        TVxMemIniFile ini(path());
        EXPECT_EQ(ini.ReadString("S", "k", ""), QStringLiteral("ä"));
        EXPECT_EQ(ini.Encoding(), TVxTextEncoding::UTF8);
        ini.WriteString("S", "k", QStringLiteral("ö"));
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(readFile(path()), QByteArray("\xEF\xBB\xBF[S]\r\nk=\xC3\xB6\r\n\r\n"));
}

// ---- failures -----------------------------------------------------------

const QString kReadHead = QStringLiteral("Fehler beim Lesen der Einstellungs-Datei \"");
// Starts of the read and save questions; the tests compare each with the path appended.
const QString kSaveHead = QStringLiteral("Fehler beim Speichern der Einstellungs-Datei \"");

TEST_F(MemIni, UnreadableFileAsksAndFallsBackToDefaults)
{
    // A folder where the file should be fails for everyone, root included.
    const QString p = path("50%1 Einstellungen.ini");
    // "%1" in the path checks that the path appears in the text literally, with nothing
    // substituted into it.
    ASSERT_TRUE(QDir().mkpath(p));
    TVxIni ini(p);
    EXPECT_EQ(ini.ReadInteger("S", "k", 7), 7);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].buttons, MsgButtons::RetryCancel);
    const QString text = dialogs.texts()[0];
    EXPECT_TRUE(text.startsWith(kReadHead + p + QStringLiteral(
        "\".\r\n\r\nACHTUNG: Wenn Sie diese Meldung schließen oder Abbrechen wählen, werden Ihre "
        "Programm-Einstellungen auf den *Auslieferungszustand* zurückgesetzt.\r\n\r\n"))) << text.toStdString();
    // After the last line break, more text must follow.
    EXPECT_GT(text.size(), text.lastIndexOf(u'\n') + 1); // the failure's own message follows
    ini.SetSaveAtFree(false);
}

// A FIFO in the settings file's place: read at once as a failure (Retry
// and Cancel, the defaults after Cancel), in every text and XML kind,
// never a start that waits in open() for a writer.
TEST_F(MemIni, AFifoInPlaceOfTheFileIsNotWaitedFor)
{
    // Runs once for each of the Unicode, ANSI and XML forms.
    for (TVxIniFormat art : {vifUnicode, vifANSI, vifXML}) {
        SCOPED_TRACE(int(art));
        const QString p = path(QStringLiteral("Fifo%1.ini").arg(int(art)));
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0644), 0);
        dialogs.clear();
        // Runs on another thread, so that an open() blocking on the FIFO shows as a timeout
        // instead of hanging the test.
        auto lesen = std::async(std::launch::async, [&] {
            TVxIni ini(p, art);
            // Keeps freeing from trying to write into the FIFO.
            ini.SetSaveAtFree(false);
            return ini.ReadInteger("S", "k", 7);
        });
        if (lesen.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            // Let the blocked open go on, so that the test ends.
            const int fd = ::open(QFile::encodeName(p).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            ADD_FAILURE() << "the settings wait for a writer of the FIFO";
        }
        EXPECT_EQ(lesen.get(), 7);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].buttons, MsgButtons::RetryCancel);
        EXPECT_TRUE(dialogs.texts()[0].startsWith(kReadHead + p)) << dialogs.texts()[0].toStdString();
        EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("keine gewöhnliche Datei"))) << dialogs.texts()[0].toStdString();
        EXPECT_TRUE(QFileInfo(p).exists() && !QFileInfo(p).isFile());
    }
}

TEST_F(MemIni, RetryAfterTheFileWasMendedLoadsIt)
{
    const QString p = path();
    ASSERT_TRUE(QDir().mkpath(p));
    // Before answering Retry, the action replaces the folder with a valid file, so the
    // constructor's second attempt loads k=5 after just one question.
    ActingDialogs answers({{[&] {
                                QDir(p).removeRecursively();
                                writeFile(p, bom16("[S]\r\nk=5\r\n"));
                            },
                            MsgResult::Retry}});
    TVxMemIniFile ini(p, TVxTextEncoding::UTF16LE);
    EXPECT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(ini.ReadString("S", "k", ""), "5");
}

TEST_F(MemIni, FailedSaveAsksRetryAndKeepsTheOldFile)
{
    // The parent "folder" is a regular file: no one can create the settings file.
    writeFile(path("50%1 blocker"), "x");
    const QString p = path("50%1 blocker/Settings.ini");
    dialogs.answer(MsgResult::Retry);
    {
        TVxIni ini(p);
        ini.WriteString("S", "k", "v");
    }
    ASSERT_EQ(dialogs.shown().size(), 2u); // Retry, then Cancel
    EXPECT_EQ(dialogs.shown()[1].buttons, MsgButtons::RetryCancel);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(kSaveHead + p + QStringLiteral(
        "\".\r\n\r\nACHTUNG: Wenn Sie diese Meldung schließen oder \"Abbrechen\" wählen, werden Ihre "
        "Programm-Einstellungen nicht gespeichert.\r\n\r\n")));
    // The failed saves leave the blocking file's content untouched.
    EXPECT_EQ(readFile(path("50%1 blocker")), "x");
}

// A full disk (here a file-size limit, whose signal is ignored so that the
// write fails as on a full disk) cuts the new file short: the old one stays.
TEST_F(MemIni, FullDiskKeepsTheOldSettings)
{
    const QString p = path();
    writeFile(p, "alt");
    struct rlimit vorher {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &vorher), 0);
    // With SIGXFSZ ignored, writing past the limit fails with an error instead of ending the
    // process.
    const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit eng = vorher;
    eng.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &eng), 0);
    {
        TVxIni ini(p);
        // 2000 UTF-16 entries are far more than 4096 bytes, so the save is cut short.
        for (int i = 0; i < 2000; ++i) ini.WriteString("S", QStringLiteral("k%1").arg(i), "ein langer Wert");
    }
    ::setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, altesSignal);
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_TRUE(dialogs.texts()[0].startsWith(kSaveHead + p)) << dialogs.texts()[0].toStdString();
    EXPECT_EQ(readFile(p), "alt");
    // A single file in the folder shows that no partial temporary file was left behind.
    EXPECT_EQ(QDir(QFileInfo(p).absolutePath()).entryList(QDir::Files).size(), 1);
}

TEST_F(MemIni, SaveRetrySucceedsOnceTheWayIsFree)
{
    const QString p = path();
    TVxMemIniFile ini(p, TVxTextEncoding::UTF16LE);
    ini.WriteString("S", "k", "v");
    // A non-empty folder at the file's path makes the first save fail.
    ASSERT_TRUE(QDir().mkpath(p + "/sub")); // a folder in the file's place
    // The action clears the way before Retry, and UpdateFile then reports success after one
    // question.
    ActingDialogs answers({{[&] { QDir(p).removeRecursively(); }, MsgResult::Retry}});
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(readFile(p), bom16("[S]\r\nk=v\r\n\r\n"));
}

TEST_F(MemIni, ReadOnlyFileIsNotReplaced)
{
    // As root, permissions would not stop the save. This steps down for the test's lifetime.
    OrdinaryUserRights user(dir.path());
    if (!user.active())
        GTEST_SKIP() << "root could not take an ordinary user's rights";
    writeFile(path(), bom16("[S]\r\nk=old\r\n"));
    // Owner read only: the save must ask and keep the old bytes.
    QFile::setPermissions(path(), QFile::ReadOwner);
    {
        TVxIni ini(path());
        ini.WriteString("S", "k", "new");
    }
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(kSaveHead));
    EXPECT_EQ(readFile(path()), bom16("[S]\r\nk=old\r\n"));
}

TEST_F(MemIni, PermissionsThatStopOrdinaryUsers)
{
    OrdinaryUserRights user(dir.path());
    if (!user.active())
        GTEST_SKIP() << "root could not take an ordinary user's rights";
    // An unreadable file: the read question, then the defaults.
    writeFile(path("locked.ini"), bom16("[S]\r\nk=1\r\n"));
    // No permissions at all, so reading fails and defaults are used.
    QFile::setPermissions(path("locked.ini"), QFileDevice::Permissions());
    {
        TVxIni ini(path("locked.ini"));
        EXPECT_EQ(ini.ReadInteger("S", "k", 9), 9);
        ini.SetSaveAtFree(false);
    }
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(kReadHead));

    // A read-only folder: no temporary file can be made beside the old one.
    dialogs.clear();
    QDir().mkpath(path("ro"));
    writeFile(path("ro/Settings.ini"), bom16("[S]\r\nk=old\r\n"));
    // Read and search only: the file is readable, but no new file can be created in the folder.
    QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::ExeOwner);
    {
        TVxIni ini(path("ro/Settings.ini"));
        ini.WriteString("S", "k", "new");
    }
    // Write access is restored so that the temporary folder can be removed afterwards.
    QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(kSaveHead));
    EXPECT_EQ(readFile(path("ro/Settings.ini")), bom16("[S]\r\nk=old\r\n"));
}

TEST_F(MemIni, SuccessfulSaveLeavesNoTemporaryFiles)
{
    writeFile(path(), bom16("[S]\r\nk=old\r\n"));
    {
        TVxIni ini(path());
        ini.WriteString("S", "k", "new");
    }
    // Hidden files are included so that a leftover dot-named temporary file would also be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Settings.ini"}));
    EXPECT_EQ(readFile(path()), bom16("[S]\r\nk=new\r\n\r\n"));
}

// ---- damaged files ----------------------------------------------------------

TEST_F(MemIni, BinaryGarbageIsReadAsFarAsItGoes)
{
    // A fixed seed makes each round's bytes the same on every run.
    QRandomGenerator rng(4711);
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes(4096, Qt::Uninitialized);
        for (char &b : bytes)
            b = char(rng.bounded(256));
        // Odd rounds start with a UTF-16LE mark.
        if (round % 2)
            bytes.replace(0, 2, "\xFF\xFE"); // garbage that claims to be UTF-16
        // Two rounds in three append a well-formed section at the end.
        bytes.append(round % 3 ? "\n[Tail]\nk=v\n" : "");
        writeFile(path(), bytes);
        TVxIni ini(path());
        QStringList sections;
        ini.ReadSections(sections);
        ini.WriteString("S", "k", "v");
        // Whatever was parsed, the save must succeed and read back without any question.
        EXPECT_TRUE(ini.UpdateFile());
        TVxIni again(path());
        EXPECT_EQ(again.ReadString("S", "k", ""), "v");
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(MemIni, TruncatedUtf16FileKeepsItsCompleteLines)
{
    const QByteArray full = bom16("[Settings]\r\nFilterIndex=1\r\nFileName=C:\\Bilder\\Urlaub.jpg\r\n");
    // The last 10 bytes are "jpg\r\n" in UTF-16. Cutting 9 leaves one odd byte of "j", which is
    // dropped, so the value ends at "Urlaub.".
    writeFile(path(), full.left(full.size() - 9)); // cut inside a character, mid-value
    TVxIni ini(path());
    EXPECT_EQ(ini.ReadInteger("Settings", "FilterIndex", 0), 1);
    EXPECT_EQ(ini.ReadString("Settings", "FileName", ""), "C:\\Bilder\\Urlaub.");
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(MemIni, HugeFileIsRefusedWithoutReadingIt)
{
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bom16("[S]\r\nk=1\r\n"));
        // 100 MB is above the 16 MB limit named in the message, so the file is refused by its size
        // alone.
        ASSERT_TRUE(f.resize(100LL * 1024 * 1024)); // sparse: quick to make
    }
    TVxIni ini(path());
    EXPECT_EQ(ini.ReadInteger("S", "k", 9), 9);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(kReadHead));
    EXPECT_TRUE(dialogs.texts()[0].endsWith(QStringLiteral("Die Datei ist größer als 16 MB und kann keine "
                                                           "Einstellungs-Datei sein.")));
    ini.SetSaveAtFree(false);
}

TEST_F(MemIni, LargeValidFileLoadsCompletely)
{
    // 50000 entries of about 22 characters each come to roughly 2 MB in UTF-16, well under the
    // size limit.
    QString text = QStringLiteral("[Big]\r\n");
    for (int i = 0; i < 50000; ++i)
        text += QStringLiteral("Key%1=Value %1\r\n").arg(i);
    writeFile(path(), bom16(text));
    TVxIni ini(path());
    EXPECT_EQ(ini.ReadString("big", "key49999", ""), "Value 49999");
    EXPECT_EQ(ini.ReadString("big", "KEY0", ""), "Value 0");
}

} // namespace
