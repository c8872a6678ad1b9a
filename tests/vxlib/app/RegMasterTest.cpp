/*
 * Tests for the registration component's names, product features, per-user folders, registry keys,
 * the defaults that Loaded fills in, and the help display. The fixture points XDG_CONFIG_HOME and
 * the registry folder into a temporary folder and puts both back in TearDown. It sets the product
 * identity and then calls Loaded(2025); the folder and key tests depend on that order, and the
 * test for an unloaded object shows what goes wrong without it. Message boxes go to TestDialogs,
 * and the tests check its texts() and shown().
 */
#include "vxlib/app/RegMaster.h"

#include "platform/Registry.h"
#include "tests/common/ScriptedShell.h"
#include "tests/common/TestDialogs.h"
#include "vxlib/ini/VxIni.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The poster program's component as the main window sets it up.
void setUpTafelix(TRegMasterDlg &m)
{
    // These five fields make up the key paths checked later: prefix and product give the main key
    // and the per-user folder, and ProgID names the common and program keys.
    m.ProductName = "Tafelix";
    m.ProductPrefix = "Lumora";
    m.ProgID = "QVR";
    m.VendorID = "Lumora";
    m.Version = "1.5";
}

// Points the user's configuration folder and the registry store at a
// temporary folder for the test's lifetime.
class RegMasterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Both the old value and whether the variable was set at all are kept, so TearDown can
        // tell an unset variable from an empty one and restore either.
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath("config")));
        // The store's folder is created here because the store file is written into it.
        platform::setRegistryFolder(tmp.filePath("registry"));
        QDir().mkpath(tmp.filePath("registry"));
        setUpTafelix(master);
        master.Loaded(2025);
    }
    void TearDown() override
    {
        // An empty folder undoes the redirection, so later tests do not write into a temporary
        // folder that has already been removed.
        platform::setRegistryFolder(QString());
        if (hadConfig)
            qputenv("XDG_CONFIG_HOME", oldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // Members are destroyed in reverse order, so master goes first while dialogs and the temporary
    // folder still exist.
    QTemporaryDir tmp;
    QByteArray oldConfig;
    bool hadConfig = false;
    TestDialogs dialogs;
    TRegMasterDlg master;
};

} // namespace

// A part that is empty is dropped together with its separating space. For example, an empty prefix
// gives just the product name, not " Tafelix".
TEST(RegMasterNames, AppName)
{
    struct Case {
        const char *prefix;
        const char *product;
        bool withPrefix;
        const char *expected;
    } cases[] = {
        {"Lumora", "Tafelix", true, "Lumora Tafelix"},
        {"Lumora", "Tafelix", false, "Tafelix"},
        {"", "Tafelix", true, "Tafelix"},
        {"Lumora", "", true, "Lumora"},
    };
    for (const Case &c : cases) {
        TRegMasterDlg m;
        m.ProductPrefix = c.prefix;
        m.ProductName = c.product;
        m.AppNameWithPrefix = c.withPrefix;
        EXPECT_EQ(m.AppName(), c.expected) << c.prefix << "|" << c.product << "|" << c.withPrefix;
    }
}

TEST(RegMasterNames, TitleAndFileNames)
{
    TRegMasterDlg m;
    setUpTafelix(m);
    m.Loaded(2025);
    // The title the crash reporter and the window show.
    EXPECT_EQ(m.AppAndVer(), "Lumora Tafelix 1.5");
    // With no extra version details set, the full title equals the short one.
    EXPECT_EQ(m.AppAndVerFull(), "Lumora Tafelix 1.5");

    // Only the last extension is cut from the base name, so "urlaub.2020.jpg" gives "urlaub.2020".
    // Backslash paths are split as well, and an empty file name gives the bare title.
    const std::pair<const char *, const char *> cases[] = {
        {"/home/anna/Bilder/urlaub.2020.jpg", "urlaub.2020 - Lumora Tafelix 1.5"},
        {"C:\\Bilder\\Plakat.tif", "Plakat - Lumora Tafelix 1.5"},
        {"ohneendung", "ohneendung - Lumora Tafelix 1.5"},
        {"", "Lumora Tafelix 1.5"},
    };
    for (const auto &[file, expected] : cases)
        EXPECT_EQ(m.AppAndFileName(file), expected) << file;
}

TEST(RegMasterNames, HelpFileBesideTheProgram)
{
    TRegMasterDlg m;
    // When no help file is set, it defaults to the program's folder plus "/Hilfe.html".
    EXPECT_EQ(m.HelpFile(), QCoreApplication::applicationDirPath() + "/Hilfe.html");
}

// Names compare without letter case, so "PRO" is a duplicate of "Pro" and the count stays at 2.
// HasOne succeeds when any one listed name is present.
TEST(RegMasterFeatures, CaseInsensitiveSet)
{
    TVxProgFeatures f;
    f.Add("Pro");
    f.Add("PRO");
    f.Add("Batch");
    EXPECT_EQ(f.Count(), 2);
    EXPECT_TRUE(f.Has("pro"));
    EXPECT_TRUE(f.HasOne({"x", "BATCH"}));
    EXPECT_FALSE(f.HasOne(QStringList{"x", "y"}));
    f.Delete("Batch");
    EXPECT_FALSE(f.Has("Batch"));
}

// RoamingAppDataDir follows XDG_CONFIG_HOME. The product folder does not exist until GetIniName
// creates it.
TEST_F(RegMasterTest, IniNameLiesInTheUsersFolderWhichIsCreated)
{
    const QString root = tmp.filePath("config");
    EXPECT_EQ(TRegMasterDlg::RoamingAppDataDir(), root);
    EXPECT_EQ(master.SubDirDocSettings(), "Lumora/Tafelix");
    EXPECT_FALSE(QFileInfo::exists(root + "/Lumora/Tafelix"));

    const QString ini = master.GetIniName();
    EXPECT_EQ(ini, root + "/Lumora/Tafelix/Settings.ini");
    EXPECT_TRUE(QFileInfo(root + "/Lumora/Tafelix").isDir());

    // The settings file can be written there at once.
    {
        TVxIni settings(ini);
        settings.WriteInteger("Settings", "PagesFormat", 3);
    }
    TVxIni again(ini);
    EXPECT_EQ(again.ReadInteger("Settings", "PagesFormat", 0), 3);
}

// A leading slash is not doubled, and backslashes become slashes. AppDataDir creates the file's
// parent folders but never the file itself.
TEST_F(RegMasterTest, FolderJoinsNeverDoubleOrDropTheSeparator)
{
    const QString base = tmp.filePath("config") + "/Lumora/Tafelix";
    EXPECT_EQ(master.GetPrivateAppDataDir(), base);
    EXPECT_EQ(master.GetPrivateAppDataDir("/Vorlagen"), base + "/Vorlagen");
    EXPECT_EQ(master.GetPrivateAppDataDir("Vorlagen\\a.txt"), base + "/Vorlagen/a.txt");

    const QString file = master.AppDataDir("Cache/Bilder/x.bmp");
    EXPECT_EQ(file, base + "/Cache/Bilder/x.bmp");
    EXPECT_TRUE(QFileInfo(base + "/Cache/Bilder").isDir());
    EXPECT_FALSE(QFileInfo::exists(file));

    EXPECT_TRUE(master.GetCommonAppData().endsWith("/Lumora/QVR"));
}

TEST_F(RegMasterTest, RegistryKeysRoundTrip)
{
    // Section names become subkeys, such as "Extra\\S". CreateRegistryCommon() with no name puts
    // the section directly under the common ProgID key. Values are stored as text: integer 12
    // reads back as "12" and true as "1".
    EXPECT_EQ(master.GetRegMainKey(), "Software\\Lumora\\Tafelix");
    master.CreateRegistryCommon()->WriteString("UpdateCheck", "LastCheck", "2025-03-01");
    master.CreateRegistryCommon("Extra")->WriteString("S", "a", "1");
    master.CreateRegistryMain("Fenster")->WriteInteger("Pos", "Left", 12);
    master.CreateRegistryProgID("Daten")->WriteBool("S", "b", true);
    master.CreateRegistryCommonAllProgs("Gemeinsam")->WriteString("S", "c", "x");

    using platform::RegistryKey;
    EXPECT_EQ(RegistryKey("Software\\Lumora\\Common\\QVR\\UpdateCheck").readString("LastCheck"), "2025-03-01");
    EXPECT_EQ(RegistryKey("Software\\Lumora\\Common\\QVR\\Extra\\S").readString("a"), "1");
    EXPECT_EQ(RegistryKey("Software\\Lumora\\Tafelix\\Fenster\\Pos").readString("Left"), "12");
    EXPECT_EQ(RegistryKey("Software\\Lumora\\QVR\\Daten\\S").readString("b"), "1");
    EXPECT_EQ(RegistryKey("Software\\Lumora\\Common\\Gemeinsam\\S").readString("c"), "x");

    // A fresh object reads what the first one wrote.
    EXPECT_EQ(master.CreateRegistryMain("Fenster")->ReadInteger("Pos", "Left", 0), 12);

    // After the main key is replaced, an empty subkey name writes the section directly beneath the
    // new key.
    master.SetRegMainKey("Software\\Lumora\\Anders");
    master.CreateRegistryMain("")->WriteString("S", "d", "y");
    EXPECT_EQ(RegistryKey("Software\\Lumora\\Anders\\S").readString("d"), "y");
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(RegMasterTest, KeyWithoutIdentityIsAnOpenKeyErrorAndWritesAreLost)
{
    // Without Loaded there is no main key. Creation shows "OpenKey-Fehler" yet still returns an
    // object that reads and writes in memory, and nothing of it reaches the store.
    TRegMasterDlg unloaded; // Loaded never ran: no main key
    auto ini = unloaded.CreateRegistryMain("Fenster");
    EXPECT_EQ(dialogs.texts(), QStringList{"OpenKey-Fehler"});
    ini->WriteString("Pos", "Left", "5");
    EXPECT_EQ(ini->ReadString("Pos", "Left", "leer"), "5"); // only in memory
    ini.reset();
    EXPECT_TRUE(platform::RegistryKey("Software").subKeyNames().isEmpty());

    // A vendor with no ProgID is also refused. The count is 2 because the recorder keeps the
    // earlier message.
    TRegMasterDlg noProg;
    noProg.VendorID = "Lumora";
    noProg.CreateRegistryCommon("x");
    EXPECT_EQ(dialogs.texts().size(), 2);
}

TEST_F(RegMasterTest, LoadedFillsYearsAndTheMakersDefaults)
{
    // With automatic years, a range's end becomes the given year and an older single year grows
    // into a range. A year equal to the given one, or a range that already ends in it, stays as it
    // is.
    const std::pair<const char *, const char *> years[] = {
        {"2005-2020", "2005-2025"}, {"2020", "2020-2025"}, {"2025", "2025"}, {"2005-2025", "2005-2025"}};
    for (const auto &[before, after] : years) {
        TRegMasterDlg m;
        m.CopyrightYear = before;
        m.CopyrightYearAuto = true;
        m.Loaded(2025);
        EXPECT_EQ(m.CopyrightYear, after) << before;
    }
    TRegMasterDlg manual;
    manual.CopyrightYear = "2020";
    manual.Loaded(2025);
    EXPECT_EQ(manual.CopyrightYear, "2020");

    EXPECT_EQ(master.Firma, TRegMasterDlg::MakerCompany());
    EXPECT_EQ(master.CopyrightBy, TRegMasterDlg::MakerCompany());
    EXPECT_EQ(master.Homepage, TRegMasterDlg::MakerHomepage());
    EXPECT_EQ(master.EMail, TRegMasterDlg::MakerEMail());
    EXPECT_EQ(master.FeedbackURL, TRegMasterDlg::MakerServer() + "/feedback.php?prog=%s");
    EXPECT_EQ(master.RemoteSupportURL, TRegMasterDlg::MakerServer() + "/fernwartung.htm");
    EXPECT_TRUE(master.ContacDataURL.endsWith("/contact.ini"));
    EXPECT_TRUE(master.ContacDataURL.startsWith("https://"));

    // A company of the owner's own keeps its addresses empty.
    TRegMasterDlg own;
    // When Firma is a different company, the feedback and contact addresses stay empty, while
    // Homepage still gets its default.
    own.Firma = "Andere GmbH";
    own.Loaded(2025);
    EXPECT_TRUE(own.FeedbackURL.isEmpty());
    EXPECT_TRUE(own.ContacDataURL.isEmpty());
    EXPECT_EQ(own.Homepage, TRegMasterDlg::MakerHomepage());
}

TEST_F(RegMasterTest, ObsoletePropertiesAreReported)
{
    // Each obsolete property that is set produces its own error box, in the order checked here.
    TRegMasterDlg m;
    m.aKommentar = "alt";
    m.aCopyrightJahr = "1999";
    m.Loaded(2025);
    EXPECT_EQ(dialogs.texts(), QStringList({"aKommentar ist veraltet!", "aCopyrightJahr ist veraltet!"}));
    EXPECT_EQ(dialogs.shown().at(0).icon, platform::MsgIcon::Error);
}

TEST_F(RegMasterTest, ShowHelpOpensAnExistingFileOrSaysItIsMissing)
{
    // The scripted shell records each document it is asked to open and can be told what to answer.
    platform::ScriptedShell shell;
    const QString missing = tmp.filePath("fehlt/Hilfe.html");
    master.SetHelpFile(missing);
    master.ShowHelp();
    // The message shows the path with native separators and offers only an Ok button. Nothing goes
    // to the shell.
    ASSERT_EQ(dialogs.texts(),
              QStringList{QString("Die Hilfedatei \"%1\" existiert nicht.").arg(QDir::toNativeSeparators(missing))});
    EXPECT_EQ(dialogs.shown().at(0).buttons, platform::MsgButtons::Ok);
    EXPECT_TRUE(shell.calls().isEmpty());

    const QString help = tmp.filePath("Hilfe.html");
    QFile f(help);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    f.close();
    dialogs.clear();
    master.SetHelpFile(help);
    master.ShowHelp();
    EXPECT_EQ(shell.calls(), QStringList{help});
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // No browser for the document: said in German, with the file to open by hand.
    shell.answerDocument(platform::ShellNoAssociation);
    master.ShowHelp();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().at(0).startsWith("Die Hilfe konnte nicht angezeigt werden, weil kein Webbrowser"));
    EXPECT_TRUE(dialogs.texts().at(0).contains(QDir::toNativeSeparators(help)));

    // Help switched off: nothing happens.
    dialogs.clear();
    master.SetHelpFile(QString());
    master.ShowHelp();
    // Still 2: the calls from the two earlier ShowHelp runs, and none from the empty help file.
    EXPECT_EQ(shell.calls().size(), 2);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST(RegMasterHelpDocument, ShippedHelpNamesTheFormatsAndPages)
{
    // The path comes from a build macro, and the file is read as UTF-8 so the umlauts and "²" in
    // the phrases match.
    QFile f(QStringLiteral(TAFELIX_HELP_DOCUMENT));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (const char *phrase :
         {"DIN A4 (eine Seite)", "DIN A3 (2 Seiten)", "DIN A2 (4 Seiten)", "DIN A1 (8 Seiten)",
          "DIN A0 (16 Seiten, 1m²-Poster)", "2m²-Poster (32 Seiten)", "4m²-Poster (64 Seiten)",
          "8m²-Poster (128 Seiten)", "Teilseite", "Kleberänder", "Hilfslinien", "Druckrand",
          "Datei auswählen", "Format festlegen", "Seiten auswählen", "Drucker und Ränder"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
}
