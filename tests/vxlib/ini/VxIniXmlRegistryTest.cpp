/*
 * Tests TVxIni in its XML and registry forms. In XML, sections nest as "section" elements named
 * after the parts of a backslash path, and keys become child elements. Names compare without
 * letter case, and the file is saved as UTF-8 with a standalone declaration. A damaged or too
 * deeply nested document asks Retry/Cancel and then starts empty. The RegistryIni fixture points
 * the platform registry at a temporary folder in SetUp and resets it in TearDown. In that form
 * writes take effect at once and sections are subkeys.
 */
#include "IniTestUtil.h"
#include "platform/Registry.h"
#include "tests/common/TestDialogs.h"
#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/ini/VxIni.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDomDocument>
#include <QTemporaryDir>

using namespace initest;

namespace {

class XmlIni : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Settings.xml")); }
    QTemporaryDir dir;
    TestDialogs dialogs;
};

TEST_F(XmlIni, ElementLayout)
{
    {
        TVxIni ini(path(), vifXML);
        ini.WriteString("A\\B", "10", "zehn");
        // "A\\B\\" names the same section as "A\\B", so the trailing backslash does not start a
        // further level.
        ini.WriteString("A\\B\\", "Name", QStringLiteral("Größe <1> & \"2\""));
        ini.WriteFloat("A", "f", 1.5);
    }
    const QByteArray bytes = readFile(path());
    EXPECT_TRUE(bytes.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)")) << bytes.constData();

    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(bytes));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), "ini");
    const QDomElement a = root.firstChildElement("section");
    EXPECT_EQ(a.attribute("name"), "A");
    const QDomElement b = a.firstChildElement("section");
    EXPECT_EQ(b.attribute("name"), "B");
    // The key "10" is stored as element N10, since a digit cannot start an element name. Markup
    // characters in values read back unchanged.
    EXPECT_EQ(b.firstChildElement("N10").text(), "zehn");
    EXPECT_EQ(b.firstChildElement("Name").text(), QStringLiteral("Größe <1> & \"2\""));
    EXPECT_EQ(a.firstChildElement("f").text(), "1,50");
    // The document has a single root element "ini".
    EXPECT_TRUE(root.nextSiblingElement().isNull());
}

TEST_F(XmlIni, ReadsBackAndLists)
{
    // An uppercase root "INI" and a comment are accepted. Asking for key "5" finds element N5.
    writeFile(path(), R"(<?xml version="1.0" encoding="UTF-8"?>
<INI><!-- kept -->
  <section name="A"><Key>1</Key><section name="B"><N5>five</N5></section></section>
  <section name="C"><x>2</x></section>
</INI>)");
    TVxIni ini(path(), vifXML);
    EXPECT_EQ(ini.ReadString("a\\b", "5", ""), "five");
    EXPECT_EQ(ini.ReadString("A", "KEY", ""), "1");
    EXPECT_EQ(ini.ReadString("A", "missing", "d"), "d");
    EXPECT_TRUE(ini.ValueExists("A\\B", "5"));
    EXPECT_FALSE(ini.ValueExists("A", ""));
    EXPECT_TRUE(ini.SectionExists("A"));
    EXPECT_FALSE(ini.SectionExists("Z"));

    QStringList l;
    ini.ReadSection("A", l);
    // ReadSection lists keys and subsections together in document order. ReadSectionValues shows a
    // subsection as a key with an empty value.
    EXPECT_EQ(l, QStringList({"Key", "B"}));
    ini.ReadSectionValues("A", l);
    EXPECT_EQ(l, QStringList({"Key=1", "B="}));
    ini.ReadSection("A\\B", l);
    EXPECT_EQ(l, QStringList({"N5"}));
    // Only the sections expected in the list appear, by full path: "A" holds a key but, having
    // subsection B, is not listed.
    ini.ReadSections(l);
    EXPECT_EQ(l, QStringList({"A\\B", "C"}));
    // The test expects listing with the prefix "A" to give nothing in this form.
    ini.ReadSections("A", l);
    EXPECT_TRUE(l.isEmpty());

    ini.DeleteKey("A\\B", "5");
    ini.EraseSection("C");
    // Deleting the last key of A\\B leaves the section in place. Erasing A then removes its whole
    // subtree.
    ini.ReadSections(l);
    EXPECT_EQ(l, QStringList({"A\\B"}));
    ini.EraseSection("A");
    ini.ReadSections(l);
    EXPECT_TRUE(l.isEmpty());
    ini.SetSaveAtFree(false);
}

TEST_F(XmlIni, SavedFileIsUtf8WhateverTheLoadedOneDeclared)
{
    // The declared ISO-8859-1 decodes byte E4 as ä.
    writeFile(path(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                      "<ini><section name=\"S\"><k>\xE4</k></section></ini>");
    {
        TVxIni ini(path(), vifXML);
        EXPECT_EQ(ini.ReadString("S", "k", ""), QStringLiteral("ä"));
        ini.WriteString("S", "n", QStringLiteral("ö"));
    }
    const QByteArray bytes = readFile(path());
    // Saving writes one new UTF-8 declaration in place of the loaded one, not a second one beside
    // it.
    EXPECT_EQ(bytes.count("<?xml"), 1);
    EXPECT_TRUE(bytes.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)")) << bytes.constData();
    TVxIni ini(path(), vifXML);
    EXPECT_EQ(ini.ReadString("S", "k", ""), QStringLiteral("ä"));
    EXPECT_EQ(ini.ReadString("S", "n", ""), QStringLiteral("ö"));
    ini.SetSaveAtFree(false);
}

TEST_F(XmlIni, SavesOnlyAfterARealChange)
{
    writeFile(path(), "<ini><section name=\"S\"><k>1</k></section></ini>");
    {
        TVxIni ini(path(), vifXML);
        // Removing names that do not exist is no change in XML, so the file keeps its exact bytes.
        // This differs from the text form, where such a DeleteKey still saves.
        ini.DeleteKey("S", "nothing");
        ini.EraseSection("nothing");
    }
    EXPECT_EQ(readFile(path()), "<ini><section name=\"S\"><k>1</k></section></ini>");
}

TEST_F(XmlIni, DamagedDocumentAsksAndStartsEmpty)
{
    // The document is cut off mid-tag.
    writeFile(path(), "<ini><section name=\"S\"><k>1</k></sec");
    {
        TVxIni ini(path(), vifXML);
        EXPECT_EQ(ini.ReadString("S", "k", "d"), "d");
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].buttons, platform::MsgButtons::RetryCancel);
        EXPECT_TRUE(dialogs.texts()[0].contains("kein gültiges XML-Dokument"));
        // After the question the store starts empty. Writing then makes freeing save a fresh,
        // valid document over the damaged one.
        ini.WriteString("S", "k", "2");
    }
    TVxIni ini(path(), vifXML);
    EXPECT_EQ(ini.ReadString("S", "k", ""), "2");
}

// A document nested 20000 levels deep (560 KB) is refused before it is
// parsed, as a damaged one is; nothing deeper than the bound is built
// either, so saving never recurses without end.
TEST_F(XmlIni, DeepNestingIsRefused)
{
    // The nested document is built in memory and written as one file.
    QByteArray tief = "<ini>";
    for (int i = 0; i < 20000; ++i) tief += "<section name=\"a\">";
    tief += "<k>1</k>";
    for (int i = 0; i < 20000; ++i) tief += "</section>";
    tief += "</ini>";
    writeFile(path(), tief);
    {
        TVxIni ini(path(), vifXML);
        EXPECT_EQ(ini.ReadString("a", "k", "d"), "d");
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].buttons, platform::MsgButtons::RetryCancel);
        EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("tiefer als 256 Ebenen verschachtelt")))
            << dialogs.texts()[0].toStdString();
        // Within the bound a section path is kept; beyond it, refused.
        const QString erlaubt = QStringLiteral("a\\").repeated(253) + QStringLiteral("b");
        const QString zuTief = QStringLiteral("a\\").repeated(20000) + QStringLiteral("b");
        // 253 repeats of "a\\" plus "b" make 254 nested sections. The test expects this path to be
        // kept and read back after reopening.
        ini.WriteString(erlaubt, "k", "2");
        // A path beyond the bound throws EVxError on writing. Reading and SectionExists just
        // report it as absent.
        EXPECT_THROW(ini.WriteString(zuTief, "k", "3"), EVxError);
        EXPECT_EQ(ini.ReadString(zuTief, "k", "d"), "d");
        EXPECT_FALSE(ini.SectionExists(zuTief));
    }
    // The file was saved and reads back within the bound.
    dialogs.clear();
    TVxIni ini(path(), vifXML);
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(ini.ReadString(QStringLiteral("a\\").repeated(253) + QStringLiteral("b"), "k", ""), "2");
}

TEST_F(XmlIni, UnstorableNamesAndCharacters)
{
    {
        TVxIni ini(path(), vifXML);
        // A key with a space, or an empty key, cannot be an element name and throws EVxError.
        EXPECT_THROW(ini.WriteString("S", "two words", "x"), EVxError);
        EXPECT_THROW(ini.WriteString("S", "", "x"), EVxError);
        // The control character \x01 is left out when stored, while the tab is kept.
        ini.WriteString("S", "ctl", QStringLiteral("a\x01" "b\tc"));
        ini.WriteString("S", "-3", "minus");
    }
    TVxIni ini(path(), vifXML); // the file must stay readable
    // No question on reopening shows that the saved document parsed.
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(ini.ReadString("S", "ctl", ""), "ab\tc");
    EXPECT_EQ(ini.ReadString("S", "-3", ""), "minus");
    ini.SetSaveAtFree(false);
}

TEST_F(XmlIni, UpdateFileFailureShowsOneError)
{
    // The folder exists, but a folder stands in the file's place.
    ASSERT_TRUE(QDir().mkpath(path()));
    TVxIni ini(path(), vifXML);
    dialogs.clear();
    ini.WriteString("S", "k", "v");
    // In XML a failed UpdateFile shows one OK message instead of the text form's Retry/Cancel
    // question.
    EXPECT_FALSE(ini.UpdateFile());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].buttons, platform::MsgButtons::Ok);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Fehler beim Speichern der Konfigurationdatei:\r\n"));
    ini.SetSaveAtFree(false);
}

TEST_F(XmlIni, StreamsAndStrings)
{
    // An empty path gives a store with no file. SetStrings parses the given lines as one document.
    TVxIni ini(QString(), vifXML);
    ini.SetStrings(QStringList({"<ini>", "<section name=\"S\"><k>1</k></section>", "</ini>"}));
    EXPECT_EQ(ini.ReadString("S", "k", ""), "1");
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    ini.SaveToStream(b);
    EXPECT_TRUE(out.contains("<k>1</k>"));
    // An unterminated document given to SetStrings throws instead of asking.
    EXPECT_THROW(ini.SetStrings(QStringLiteral("<ini>")), EVxError);
}

// ---- registry ------------------------------------------------------------------------

class RegistryIni : public ::testing::Test {
protected:
    // Keys made by a test go into its temporary folder. TearDown resets the folder after each
    // test.
    void SetUp() override { platform::setRegistryFolder(dir.path()); }
    void TearDown() override { platform::setRegistryFolder(QString()); }
    const QString key = QStringLiteral("Software\\Lumora\\Test");
    QTemporaryDir dir;
};

TEST_F(RegistryIni, SectionsAreSubKeysAndWritesAreImmediate)
{
    // No save and no freeing is needed: a second reader below sees the values at once.
    TVxIni ini(key, vifRegistry);
    ini.WriteString("Proxy", "Host", "example.org");
    ini.WriteInteger("Proxy", "Port", 8080);
    // Values containing commas, or starting with "@", are stored as given.
    ini.WriteString("Proxy", "List", "a, b, c");
    ini.WriteString("Proxy", "At", "@x");
    ini.WriteString("Update\\Deep", "Last", "2020-08-20");

    // Another reader sees the values at once, without any save.
    platform::RegistryKey proxy(key + "\\Proxy");
    // Value names are matched without letter case, even when read through RegistryKey directly.
    EXPECT_EQ(proxy.readString("host"), "example.org");
    EXPECT_EQ(proxy.readString("List"), "a, b, c");
    EXPECT_EQ(proxy.readString("At"), "@x");
    TVxIni other(key, vifRegistry);
    EXPECT_EQ(other.ReadInteger("PROXY", "PORT", 0), 8080);
    EXPECT_EQ(other.ReadString("update\\deep", "last", ""), "2020-08-20");

    QStringList l;
    other.ReadSections(l);
    // Only top-level subkeys are listed: "Update" appears, but "Update\\Deep" does not.
    EXPECT_EQ(l, QStringList({"Proxy", "Update"}));
    other.ReadSection("Proxy", l);
    // The four values are Host, Port, List and At.
    EXPECT_EQ(l.size(), 4);
    EXPECT_TRUE(l.contains("Host"));
    other.ReadSectionValues("Proxy", l);
    EXPECT_TRUE(l.contains("Port=8080"));
    EXPECT_TRUE(other.ValueExists("proxy", "host"));
    EXPECT_TRUE(other.SectionExists("Proxy"));

    // A delete or erase through one object is visible at once through the other.
    other.DeleteKey("Proxy", "HOST");
    EXPECT_FALSE(ini.ValueExists("Proxy", "Host"));
    other.EraseSection("proxy");
    EXPECT_FALSE(ini.SectionExists("Proxy"));
    EXPECT_EQ(ini.ReadString("Proxy", "Port", "d"), "d");
}

} // namespace
