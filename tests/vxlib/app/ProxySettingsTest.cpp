// Stored proxy settings, the proxy lookup and the proxy dialog.
#include "AppFixture.h"

#include "vxlib/app/Proxy.h"
#include "tests/common/MemoryKeyring.h"
#include "vxlib/app/VxHttp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using testservers::EnvVar;

namespace {

// Gives the permission bits masked with 0777, or -1 when stat fails, so a missing file never
// matches 0600.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

// A bare "host:port" applies to any scheme, while "scheme=" entries match only the exact
// lower-case scheme. "https=b" without a colon yields nothing, and an empty or non-numeric port
// becomes 0.
TEST(ProxyList, SchemeEntryHostAndPort)
{
    const struct {
        const char *list;
        TProxyHostPort expected;
    } cases[] = {
        {"proxy:8080", {"proxy", 8080}},
        {"http=a:80;https=b:8443;ftp=c:21", {"b", 8443}},
        {"http=a:80;https=b:8443", {"b", 8443}},
        {"https=b", {}},
        {"https=b:", {"b", 0}},
        {"proxy:abc", {"proxy", 0}},
        {"HTTPS=b:1", {"HTTPS=b", 1}},   // the scheme compares with letter case
        {"", {}},
    };
    for (const auto &c : cases) {
        const TProxyHostPort got = ParseProxyList(c.list, "https");
        EXPECT_EQ(got.Host, c.expected.Host) << c.list;
        EXPECT_EQ(got.Port, c.expected.Port) << c.list;
    }
}

TEST_F(AppFixture, StoredSettingsRoundTripWithTheirValueNames)
{
    master.ProxyType = ptManual;
    master.ProxyServer = "proxy.lan";
    master.ProxyPort = 3128;
    master.ProxyBasicAuthentication = true;
    master.ProxyUsername = "anna";
    master.ProxyPassword = "geheim";
    // No keyring object exists in this test, so the password goes into the store, enciphered.
    master.SaveProxySettings();

    auto key = proxyKey();
    EXPECT_EQ(key->ReadString("Proxy", "Type", ""), "ptManual");
    EXPECT_EQ(key->ReadString("Proxy", "Server", ""), "proxy.lan");
    EXPECT_EQ(key->ReadString("Proxy", "Port", ""), "3128");
    EXPECT_EQ(key->ReadString("Proxy", "Username", ""), "anna");
    EXPECT_TRUE(key->ReadBool("Proxy", "ProxyBasicAuthentication", false));
    const QString stored = key->ReadString("Proxy", "Password", "");
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains("geheim"));

    // A second object has to read the values back from the store, because nothing is shared with
    // master in memory. It starts at ptAuto until it reads.
    TRegMasterDlg other;
    describe(other);
    EXPECT_EQ(other.ProxyType, ptAuto);
    other.ReadProxySettings();
    EXPECT_EQ(other.ProxyType, ptManual);
    EXPECT_EQ(other.ProxyServer, "proxy.lan");
    EXPECT_EQ(other.ProxyPort, 3128);
    EXPECT_TRUE(other.ProxyBasicAuthentication);
    EXPECT_EQ(other.ProxyUsername, "anna");
    EXPECT_EQ(other.ProxyPassword, "geheim");

    // Read once per run: later changes of the store do not reach it.
    key->WriteString("Proxy", "Server", "anderer");
    other.ReadProxySettings();
    EXPECT_EQ(other.ProxyServer, "proxy.lan");
}

TEST_F(AppFixture, UnknownTypeReadsAsAutoAndForeignPasswordsAsInvalidData)
{
    auto key = proxyKey();
    // An unknown type name falls back to ptAuto. Type and server are taken over before the
    // password fails, as the checks after the catch show.
    key->WriteString("Proxy", "Type", "ptSomething");
    key->WriteString("Proxy", "Server", "proxy.lan");
    key->WriteString("Proxy", "Password", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    try {
        master.ReadProxySettings();
        // ADD_FAILURE rather than FAIL, so the checks below still run.
        ADD_FAILURE() << "no error";
    } catch (const EVxError &e) {
        EXPECT_EQ(e.message(), "Invalid data");
    }
    EXPECT_EQ(master.ProxyType, ptAuto);
    EXPECT_EQ(master.ProxyServer, "proxy.lan");
    EXPECT_TRUE(master.ProxyPassword.isEmpty());

    // A password stored under another passphrase (another build) reads the same way.
    TRegMasterDlg writer;
    describe(writer);
    // The writer enciphers under its own passphrase, while the reader keeps the default one, so
    // the reader's deciphering fails.
    writer.ProxyPassphrase = "Other123";
    writer.ProxyPassword = "x";
    writer.SaveProxySettings();
    TRegMasterDlg reader;
    describe(reader);
    EXPECT_THROW(reader.ReadProxySettings(), EVxError);
}

TEST_F(AppFixture, AutomaticProxyFollowsTheSystem)
{
    master.ProxyType = ptAuto;
    TVxHttp http;
    {
        // Each EnvVar is scoped to its block. All four variables are emptied here so the system
        // gives no proxy.
        EnvVar a("https_proxy", "");
        EnvVar b("HTTPS_PROXY", "");
        EnvVar c("all_proxy", "");
        EnvVar d("ALL_PROXY", "");
        master.SetProxySettings(http);
        EXPECT_TRUE(http.ProxyParams.ProxyServer.isEmpty());
    }
    {
        EnvVar a("https_proxy", "http://proxy.lan:3128/");
        master.SetProxySettings(http);
        EXPECT_EQ(http.ProxyParams.ProxyServer, "proxy.lan");
        EXPECT_EQ(http.ProxyParams.ProxyPort, 3128);
    }
    {
        EnvVar a("https_proxy", "http://proxy.lan");
        master.SetProxySettings(http);
        // A URL without a port gets 443, the https default.
        EXPECT_EQ(http.ProxyParams.ProxyPort, 443);
    }
    // With ptNone the environment is ignored even though it names a proxy.
    master.ProxyType = ptNone;
    {
        EnvVar a("https_proxy", "http://proxy.lan:3128/");
        master.SetProxySettings(http);
        EXPECT_TRUE(http.ProxyParams.ProxyServer.isEmpty());
    }
}

TEST_F(AppFixture, ProxyDialogEnablesFieldsAndStoresOnlyOnOk)
{
    master.ProxyType = ptManual;
    master.ProxyServer = "proxy.lan";
    master.ProxyPort = 8080;
    master.SaveProxySettings();

    {
        TProxyDlg dlg;
        // FRegDlg is set before show(), and the checks straight after show() expect the fields
        // already filled from it.
        dlg.FRegDlg = &master;
        dlg.show();
        EXPECT_TRUE(dlg.rbPtManual->isChecked());
        EXPECT_TRUE(dlg.eProxyServer->isEnabled());
        EXPECT_EQ(dlg.eProxyPort->text(), "8080");
        // Choosing no proxy disables the server, authentication and password controls. Choosing
        // manual enables them again.
        QTest::mouseClick(dlg.rbPtNone, Qt::LeftButton);
        EXPECT_FALSE(dlg.eProxyServer->isEnabled());
        EXPECT_FALSE(dlg.cbBasicAuthentication->isEnabled());
        EXPECT_FALSE(dlg.lProxyPassword->isEnabled());
        QTest::mouseClick(dlg.rbPtManual, Qt::LeftButton);
        EXPECT_TRUE(dlg.eProxyPassword->isEnabled());
        // Cancel after editing changes nothing.
        dlg.eProxyServer->setText("anders");
        // Button4 closes the dialog without storing. Neither master nor the store sees the edited
        // server.
        dlg.Button4->click();
    }
    EXPECT_EQ(master.ProxyServer, "proxy.lan");
    EXPECT_EQ(proxyKey()->ReadString("Proxy", "Server", ""), "proxy.lan");

    {
        TProxyDlg dlg;
        dlg.FRegDlg = &master;
        dlg.show();
        // A cleared port is stored as 0 and shown empty again when the dialog reopens.
        dlg.eProxyPort->clear();
        dlg.eProxyUsername->setText("anna");
        dlg.eProxyPassword->setText("pw");
        dlg.cbBasicAuthentication->setChecked(true);
        // Button3 accepts and stores into both master and the store.
        dlg.Button3->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(master.ProxyPort, 0);
    EXPECT_EQ(proxyKey()->ReadString("Proxy", "Port", ""), "0");
    // A fresh object reading from the store shows that the values persisted, not just master's
    // copy.
    TRegMasterDlg again;
    describe(again);
    TProxyDlg dlg;
    dlg.FRegDlg = &again;
    dlg.show();
    EXPECT_TRUE(dlg.eProxyPort->text().isEmpty());
    EXPECT_EQ(dlg.eProxyPassword->text(), "pw");
    EXPECT_TRUE(dlg.cbBasicAuthentication->isChecked());
    EXPECT_EQ(dlg.eProxyPassword->echoMode(), QLineEdit::Password);
}

TEST_F(AppFixture, PasswordGoesIntoTheKeyringAndTheFileOnlyWhereNoneAnswers)
{
    const QString store = tmp.filePath("registry/registry.conf");
    {
        // While this keyring exists and answers, the password goes into it and not into the store.
        platform::MemoryKeyring keyring;
        master.ProxyType = ptManual;
        master.ProxyUsername = "anna";
        master.ProxyPassword = "geheim";
        master.SaveProxySettings();
        EXPECT_EQ(keyring.secrets().values(), QStringList({"geheim"}));
        EXPECT_FALSE(proxyKey()->ValueExists("Proxy", "Password"));
        QFile f(store);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The raw file is searched too, so not even the value name "Password" is written there.
        EXPECT_FALSE(f.readAll().contains("Password"));

        TRegMasterDlg reader;
        describe(reader);
        reader.ReadProxySettings();
        EXPECT_EQ(reader.ProxyPassword, "geheim");
        EXPECT_EQ(reader.ProxyUsername, "anna");

        // An emptied password leaves the keyring too.
        master.ProxyPassword.clear();
        // Saving an empty password removes the keyring entry.
        master.SaveProxySettings();
        EXPECT_TRUE(keyring.secrets().isEmpty());
    }

    // No keyring answers: the file keeps it, enciphered, readable by its owner only.
    platform::MemoryKeyring none(false);
    // The keyring is created not answering, so the password falls back to the store, and the store
    // file is set to 0600.
    master.ProxyPassword = "geheim";
    master.SaveProxySettings();
    EXPECT_TRUE(proxyKey()->ValueExists("Proxy", "Password"));
    EXPECT_EQ(modeOf(store), 0600);

    // Once a keyring answers, the password moves there and leaves the file.
    none.setAnswering(true);
    // Reading with an answering keyring moves the password there and deletes the store's copy.
    TRegMasterDlg later;
    describe(later);
    later.ReadProxySettings();
    EXPECT_EQ(later.ProxyPassword, "geheim");
    EXPECT_EQ(none.secrets().values(), QStringList({"geheim"}));
    EXPECT_FALSE(proxyKey()->ValueExists("Proxy", "Password"));
}

TEST(RegistryStore, CreatedAndKeptReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The store is redirected to a temporary folder and reset to empty at the end.
    platform::setRegistryFolder(dir.path());
    const QString store = dir.filePath("registry.conf");
    platform::RegistryKey key("Software\\Lumora\\Common\\QVR\\Proxy");
    key.writeString("Server", "proxy.lan");
    EXPECT_EQ(modeOf(store), 0600);
    // A file left readable by an older version is closed at the next write.
    QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Any later write restores mode 0600, even after the file's permissions were opened up.
    key.writeString("Port", "3128");
    EXPECT_EQ(modeOf(store), 0600);
    platform::setRegistryFolder(QString());
}
