/*
 * Tests TVxIni in its default text form, each against a settings file in a fresh temporary folder.
 * It covers how integers, booleans, floats, dates and base64 streams are read and written, how
 * sections and keys are looked up, and when freeing the object writes the file. It also covers
 * loading from and saving to streams. The Ini fixture's givenEntries writes a UTF-16LE file with
 * byte order mark holding one section "S", and the fixture's TestDialogs records every message box
 * raised meanwhile. Most tests end with SetSaveAtFree(false), so that the destructor does not
 * write their changes back. Tests that check the file's bytes free the object in an inner block
 * first.
 */
#include "IniTestUtil.h"
#include "tests/common/TestDialogs.h"
#include "vxlib/util/VxUtilDateTime.h"
#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/ini/VxIni.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

using namespace initest;
using platform::MsgButtons;
using platform::MsgResult;

namespace {

class Ini : public ::testing::Test {
protected:
    // Every name resolves inside the fixture's own temporary folder, so tests never share a
    // settings file.
    QString path(const QString &name = QStringLiteral("Settings.ini")) const { return dir.filePath(name); }
    // A file holding one section "S" with the given entry lines.
    void givenEntries(const QString &entries) { writeFile(path(), bom16("[S]\r\n" + entries)); }
    QTemporaryDir dir;
    // Tests inspect the message boxes raised during the test through texts() and shown(), and drop
    // earlier ones with clear().
    TestDialogs dialogs;
};

// ---- value encodings --------------------------------------------------------

TEST_F(Ini, IntegersAndBooleans)
{
    // Each rejected integer form falls back to the default: empty, non-numeric, trailing garbage,
    // and 99999999999, which is larger than 2147483647.
    givenEntries("empty=\r\nword=abc\r\ntail=12x\r\nneg=-42\r\nbig=99999999999\r\n"
                 "one=1\r\ntrue=true\r\nyes=yes\r\nminus=-1\r\nzero=0\r\n");
    TVxIni ini(path());
    EXPECT_EQ(ini.ReadInteger("S", "missing", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "empty", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "word", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "tail", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "big", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "neg", 5), -42);

    // Only a missing key yields the default. Of the stored values tried, only "1" reads as true.
    EXPECT_TRUE(ini.ReadBool("S", "missing", true));
    EXPECT_TRUE(ini.ReadBool("S", "one", false));
    // "true", "yes" and "-1" all read as false even with a default of true, so no text other than
    // "1" tried here counts as true.
    for (const char *k : {"empty", "true", "yes", "minus", "zero", "word"})
        EXPECT_FALSE(ini.ReadBool("S", k, true)) << k;

    // Booleans are written as 1 and 0. ReadSectionValues then lists the new section's entries as
    // key=value in the order they were written.
    ini.WriteInteger("W", "i", -7);
    ini.WriteBool("W", "t", true);
    ini.WriteBool("W", "f", false);
    QStringList values;
    ini.ReadSectionValues("W", values);
    EXPECT_EQ(values, QStringList({"i=-7", "t=1", "f=0"}));
    ini.SetSaveAtFree(false);
}

// The comma is the decimal separator and a dot is dropped as a grouping mark, so "1.234,5" reads
// as 1234.5 and "1.5" as 15.
TEST_F(Ini, FloatsUseCommaAndIgnoreDots)
{
    givenEntries("grouped=1.234,5\r\nplain=0,25\r\nneg=-3,5\r\nempty=\r\nword=zwei\r\ndot=1.5\r\n");
    TVxIni ini(path());
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "grouped", 0), 1234.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "plain", 0), 0.25);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "neg", 0), -3.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "empty", 9.5), 9.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "word", 9.5), 9.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "missing", 9.5), 9.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "dot", 0), 15); // "." is a thousands separator

    // Worked writes: precision 2 pads 1.5 to "1,50", precision 0 rounds 2.5 up to "3", and a
    // negative precision acts like 0 (7.25 gives "7"). -0.001 at two places gives "0,00" without a
    // minus sign.
    struct { int precision; double value; const char *text; } writes[] = {
        {2, 1234.5, "1234,50"}, {2, 1.5, "1,50"}, {0, 2.5, "3"}, {-1, 7.25, "7"}, {3, -0.5, "-0,500"}, {2, -0.001, "0,00"},
    };
    for (const auto &w : writes) {
        ini.SetFloatPrecision(w.precision);
        ini.WriteFloat("W", "f", w.value);
        EXPECT_EQ(ini.ReadString("W", "f", ""), w.text) << w.value;
    }
    ini.SetSaveAtFree(false);
}

// Dates are read as dd.mm.yyyy or yyyy-mm-dd with full-width fields.
TEST_F(Ini, DatesAndTimes)
{
    givenEntries("dotted=20.08.2020\r\niso=2020-08-20\r\nshortMonth=2020-8-20\r\nshortYear=20.08.20\r\n"
                 "empty=\r\ndtIso=2020-08-20 14:03:09\r\ndtDotted=20.08.2020 14:03:09\r\n"
                 "dtDateOnly=20.08.2020\r\ntime=07:08:09\r\n");
    TVxIni ini(path());
    const TDateTime day = EncodeDate(2020, 8, 20);
    const TDateTime at = day + EncodeTime(14, 3, 9, 0);
    EXPECT_DOUBLE_EQ(ini.ReadDate("S", "dotted", 0), day);
    EXPECT_DOUBLE_EQ(ini.ReadDate("S", "iso", 0), day);
    // A single-digit month, a two-digit year or an empty value throws EConvertError instead of
    // returning the default; only a missing key uses the default.
    EXPECT_THROW(ini.ReadDate("S", "shortMonth", 0), EConvertError);
    EXPECT_THROW(ini.ReadDate("S", "shortYear", 0), EConvertError);
    EXPECT_THROW(ini.ReadDate("S", "empty", 0), EConvertError);
    EXPECT_DOUBLE_EQ(ini.ReadDate("S", "missing", day), day);

    // ReadDateTime accepts both date forms followed by hh:mm:ss, and a date alone. EXPECT_NEAR is
    // used because the time is a day fraction.
    EXPECT_NEAR(ini.ReadDateTime("S", "dtIso", 0), at, 1e-9);
    EXPECT_NEAR(ini.ReadDateTime("S", "dtDotted", 0), at, 1e-9);
    EXPECT_DOUBLE_EQ(ini.ReadDateTime("S", "dtDateOnly", 0), day);
    EXPECT_NEAR(ini.ReadDateTime("S", "missing", at), at, 1e-9);

    EXPECT_NEAR(ini.ReadTime("S", "time", 0), EncodeTime(7, 8, 9, 0), 1e-9);
    // Here the default `at` is day plus 14:03:09, and only its time-of-day part comes back.
    EXPECT_NEAR(ini.ReadTime("S", "missing", at), EncodeTime(14, 3, 9, 0), 1e-9); // the date is dropped

    // Writing always uses yyyy-mm-dd and hh:mm:ss. The 600 ms are dropped, not rounded up to
    // 14:03:10.
    ini.WriteDate("W", "d", at);
    ini.WriteDateTime("W", "dt", at + EncodeTime(0, 0, 0, 600)); // milliseconds are not stored
    ini.WriteTime("W", "t", at);
    QStringList values;
    ini.ReadSectionValues("W", values);
    EXPECT_EQ(values, QStringList({"d=2020-08-20", "dt=2020-08-20 14:03:09", "t=14:03:09"}));
    ini.SetSaveAtFree(false);
}

TEST_F(Ini, BinaryStreamsAsBase64)
{
    // Six bytes including a NUL and 0xFF, so the length must be given explicitly.
    const QByteArray data("\x00\x01\xFF" "abc", 6);
    {
        TVxIni ini(path());
        QByteArray src = data;
        QBuffer in(&src);
        in.open(QIODevice::ReadOnly);
        in.seek(4); // written from the first byte regardless
        // Base64 of the six bytes is "AAH/YWJj", and the stored value carries a trailing CR LF. An
        // empty device stores an empty value.
        ini.WriteBinaryStream("S", "blob", in);
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ini.WriteBinaryStream("S", "none", none);
        EXPECT_EQ(ini.ReadString("S", "blob", ""), "AAH/YWJj\r\n");
    }
    // The CR LF at the value's end shows as an empty line after the entry.
    EXPECT_EQ(readFile(path()), bom16("[S]\r\nblob=AAH/YWJj\r\n\r\nnone=\r\n\r\n"));

    TVxIni ini(path());
    QByteArray out("xy");
    QBuffer buf(&out);
    buf.open(QIODevice::ReadWrite);
    buf.seek(2);
    // The decoded bytes land after "xy" because the buffer was positioned at its end. A missing
    // key decodes nothing and gives 0.
    EXPECT_EQ(ini.ReadBinaryStream("S", "blob", buf), 8);
    EXPECT_EQ(out, QByteArray("xy") + data);
    QBuffer empty;
    empty.open(QIODevice::ReadWrite);
    EXPECT_EQ(ini.ReadBinaryStream("S", "missing", empty), 0);
}

// ---- sections and keys ---------------------------------------------------------

TEST_F(Ini, SectionsAndKeys)
{
    // The file mixes an entry-less section, a plain section and a dotted name, to test existence
    // checks and prefix listing.
    givenEntries("a=1\r\n[Header only]\r\n[Second]\r\nb=2\r\n[sec.sub]\r\nc=3\r\n");
    TVxIni ini(path());
    // Section names compare without letter case. "[Header only]" has no entries and does not count
    // as existing, though ReadSections still lists it.
    EXPECT_TRUE(ini.SectionExists("s"));
    EXPECT_FALSE(ini.SectionExists("Header only"));
    // An empty key name never matches, even in a section that has entries.
    EXPECT_FALSE(ini.ValueExists("S", ""));
    EXPECT_TRUE(ini.ValueExists("S", "A"));
    QStringList names;
    ini.ReadSections(names);
    EXPECT_EQ(names, QStringList({"S", "Header only", "Second", "sec.sub"}));
    // The prefix "SEC" matches "Second" and "sec.sub" regardless of case. An empty prefix lists
    // all four sections.
    ini.ReadSections("SEC", names);
    EXPECT_EQ(names, QStringList({"Second", "sec.sub"}));
    ini.ReadSections("", names);
    EXPECT_EQ(names.size(), 4);
    ini.SetSaveAtFree(false);
}

// ---- lifecycle ----------------------------------------------------------------------

TEST_F(Ini, NothingIsWrittenWithoutAChange)
{
    givenEntries("a=1\r\n");
    // A rewrite would change these bytes, because the writer adds an empty line after each section
    // ("[S]\r\na=1\r\n" becomes "[S]\r\na=1\r\n\r\n").
    const QByteArray before = readFile(path());
    {
        TVxIni ini(path());
        EXPECT_EQ(ini.ReadString("S", "a", ""), "1");
    }
    {
        TVxIni ini(path());
        ini.WriteString("S", "a", "2");
        ini.SetSaveAtFree(false);
    }
    {
        TVxIni ini(path());
        QStringList l{"[S]", "a=3"};
        ini.SetStrings(l); // replaces the content but is no change of its own
        EXPECT_EQ(ini.ReadString("S", "a", ""), "3");
    }
    EXPECT_EQ(readFile(path()), before);
}

TEST_F(Ini, DeletingAMissingKeyStillSaves)
{
    // DeleteKey of a missing key still counts as a change, so freeing saves. The leading comment
    // is dropped and the empty line after the section appears.
    writeFile(path(), bom16("; comment\r\n[S]\r\na=1\r\n"));
    {
        TVxIni ini(path());
        ini.DeleteKey("S", "nothing");
    }
    EXPECT_EQ(readFile(path()), bom16("[S]\r\na=1\r\n\r\n"));
}

TEST_F(Ini, UnusedObjectStillReadsItsFileOnce)
{
    // A folder in the file's place makes the read fail. Exactly one message box shows that the
    // file is read even though no value is asked for, and not read again on freeing.
    ASSERT_TRUE(QDir().mkpath(path()));
    { TVxIni ini(path()); }
    EXPECT_EQ(dialogs.texts().size(), 1);
}

TEST_F(Ini, UpdateFileSkipsAMissingFolderButFreeingComplains)
{
    const QString p = path("missing/Settings.ini");
    {
        // UpdateFile into a missing folder returns false without any message box. The change stays
        // pending, so freeing tries again and asks with Retry/Cancel.
        TVxIni ini(p);
        ini.WriteString("S", "k", "v");
        EXPECT_FALSE(ini.UpdateFile());
        EXPECT_TRUE(dialogs.texts().isEmpty());
    }
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].buttons, MsgButtons::RetryCancel);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Fehler beim Speichern der Einstellungs-Datei \"" + p + "\""));
    // After that question the file still does not exist.
    EXPECT_FALSE(QFileInfo::exists(p));
}

TEST_F(Ini, UpdateFileWritesOnceAndThenCountsAsSaved)
{
    {
        // After a successful UpdateFile the store counts as saved. Freeing then writes nothing,
        // and the other program's content survives.
        TVxIni ini(path());
        ini.WriteString("S", "k", "v");
        EXPECT_TRUE(ini.UpdateFile());
        EXPECT_EQ(readFile(path()), bom16("[S]\r\nk=v\r\n\r\n"));
        writeFile(path(), bom16("[Other]\r\nx=1\r\n")); // another program writes meanwhile
    }
    EXPECT_EQ(readFile(path()), bom16("[Other]\r\nx=1\r\n"));
}

TEST_F(Ini, CancelledSaveKeepsTheChangePending)
{
    // A folder in the file's place: the save fails for everyone.
    ASSERT_TRUE(QDir().mkpath(path()));
    // A raw pointer lets the object be freed only after the folder has been removed.
    TVxIni *ini = new TVxIni(path());
    ini->WriteString("S", "k", "v");
    // Drops the read failure recorded by the constructor, so only the save's question remains.
    dialogs.clear();
    // Cancel leaves the change pending rather than discarding it.
    EXPECT_FALSE(ini->UpdateFile()); // Cancel
    ASSERT_TRUE(QDir(path()).removeRecursively());
    delete ini; // the change is still unsaved, so freeing writes it
    EXPECT_EQ(readFile(path()), bom16("[S]\r\nk=v\r\n\r\n"));
}

// ---- streams ---------------------------------------------------------------------------

TEST_F(Ini, StreamsCarryTheTextFormat)
{
    TVxIni ini(path());
    // The stream starts with the UTF-16LE mark, which LoadFromStream uses to decode the rest.
    QByteArray in("\xFF\xFE");
    in += utf16le(QStringLiteral("[Ä]\r\nk = €\r\n"));
    QBuffer src(&in);
    src.open(QIODevice::ReadOnly);
    ini.LoadFromStream(src);
    // The lookup folds case for "Ä", and the spaces around "=" were trimmed.
    EXPECT_EQ(ini.ReadString("ä", "K", ""), QStringLiteral("€"));

    QByteArray out;
    QBuffer dst(&out);
    dst.open(QIODevice::WriteOnly);
    ini.SaveToStream(dst);
    // The output is single-byte even though the input had a UTF-16 mark: Ä becomes C4 and €
    // becomes 80.
    EXPECT_EQ(out, QByteArray("[\xC4]\r\nk=\x80\r\n\r\n")); // ANSI, no mark

    // A single string is split at LF as well as at CR LF, and it replaces the whole earlier
    // content, leaving only section T.
    ini.SetStrings(QStringLiteral("[T]\nx=1\r\n"));
    QStringList names;
    ini.ReadSections(names);
    EXPECT_EQ(names, QStringList({"T"}));
    ini.SetSaveAtFree(false);
}

} // namespace
