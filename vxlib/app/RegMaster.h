#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <vector>

class TVxHttp;
class TVxIni;

// How internet access finds its proxy.
enum TProxyType : quint8 {
    ptNone = 0,   // direct connection
    ptAuto = 1,   // the system's proxy
    ptManual = 2, // ProxyServer and ProxyPort
};
// "ptNone", "ptAuto", "ptManual"; an unknown name gives ptAuto.
QString ProxyTypeName(TProxyType type);
TProxyType ProxyTypeFromName(const QString &name);

// Contact data from the maker's "contact.ini" (name=value lines).
struct TContactData {
    QStringList Adresse;  // Street, City, Country (an absent key gives an empty line)
    QStringList TelFax;   // "Tel: ..." (or "Phone: ..."), "Fax: ..."
};
// False when the text has none of the keys Street, City, Country, Phone, Fax
// (an error page or some other file, not contact data). Each value is cut
// after MaxContactValueChars characters, so that the about box keeps its size.
constexpr int MaxContactValueChars = 80;
bool ParseContactData(const QString &text, bool german, TContactData &out);

// One feature identifier of a program.
class TVxProgFeature {
public:
    explicit TVxProgFeature(QString id) : FID(std::move(id)) {}
    const QString &ID() const { return FID; }

private:
    QString FID;
};

// The set of feature identifiers; identifiers compare without regard to case.
class TVxProgFeatures {
public:
    void Add(const QString &id);
    void Delete(const QString &id);
    bool Has(const QString &id) const;
    bool HasOne(std::initializer_list<QString> ids) const;
    bool HasOne(const QStringList &ids) const;
    int Count() const { return int(m_items.size()); }

private:
    std::vector<std::unique_ptr<TVxProgFeature>> m_items;
};

// The application master component: the one place that knows the program's
// identity (maker, product, program identifier, version) and derives from it
// the display name, the per-user settings folder and ini file, the registry
// keys and the help file. One per program (AppMaster on the main window).
//
// Folders: the user's roaming application data folder is, on Linux, the
// generic configuration folder of QStandardPaths ($XDG_CONFIG_HOME, usually
// ~/.config) - the program's files there are settings. On Windows it is
// %APPDATA%. Tests redirect it with XDG_CONFIG_HOME or
// QStandardPaths::setTestModeEnabled(true).
//
// Registry keys live in the user's store of platform/Registry.h.
//
// Online services: the maker's web server is MakerServer() (the environment
// variable TAFELIX_SERVER, else the build's TAFELIX_UPDATE_SERVER; a build
// without one asks no server: no update check, no contact data); the proxy
// settings live in the key Common\ProgID\Proxy, the password in the desktop's
// keyring (or, where none answers, in that key, enciphered with
// ProxyPassphrase, see ProxyCipher.h).
class TRegMasterDlg : public QObject {
    Q_OBJECT
public:
    explicit TRegMasterDlg(QObject *owner = nullptr);
    ~TRegMasterDlg() override;

    // Published properties, set by the owner before Loaded.
    QString Version;
    QString ProductName;
    QString ProductPrefix;
    bool AppNameWithPrefix = true;
    QString VendorID;
    QString ProgID;
    QString Edition;
    QString Caption;
    QString Firma;
    QString Firma2;
    QStringList Adresse;
    QStringList TelFax;
    QString Homepage;
    QString EMail;
    QString CopyrightYear;
    QString CopyrightBy;
    bool CopyrightYearAuto = false;
    bool CheckYear = true;
    bool VerWarning = true;
    QString Comment;
    QString Comment2;
    QPixmap VendorLogo;
    bool VendorLogoTransparent = true;
    QString ContacDataURL;
    QString FeedbackURL;
    QString RemoteSupportURL;
    TVxProgFeatures Features;

    // Proxy settings for internet access (see ReadProxySettings).
    TProxyType ProxyType = ptAuto;
    QString ProxyServer;
    int ProxyPort = 0;
    bool ProxyBasicAuthentication = false;
    QString ProxyUsername;
    QString ProxyPassword;
    // The passphrase of the stored password's cipher; the program's built-in
    // one unless a deployment sets its own (passwords stored under another
    // passphrase then read as "Invalid data").
    QString ProxyPassphrase;

    // Obsolete; still accepted so that old settings load, but Loaded
    // complains about every one that is set.
    QString aKommentar;
    QString aProduktName;
    QString aVersion;
    QString aCopyrightJahr;

    // After the properties are in place: registry key, copyright year,
    // complaints about obsolete properties, the maker's defaults.
    // currentYear 0 takes the year of the system clock.
    void Loaded(int currentYear = 0);

    // Names.
    QString AppName() const;
    QString AppAndVer() const;
    // "file name without folder and extension - AppAndVerFull".
    QString AppAndFileName(const QString &fileName) const;
    virtual QString AppAndVerFull() const { return AppAndVer(); }
    virtual QString GetAdditionalComment() const { return QString(); }

    // Folders and files; "/" separated full paths.
    QString SubDirDocSettings() const;
    // Roaming folder / VendorID / ProductName (created), then addToPath.
    QString GetPrivateAppDataDir(const QString &addToPath = QString()) const;
    QString GetIniName() const;
    // As GetPrivateAppDataDir, but only the folder part of the result is created.
    QString AppDataDir(const QString &pathOrFileToAdd) const;
    // All users' folder / VendorID / ProgID (not created).
    QString GetCommonAppData() const;

    // The user's roaming application data folder (see the class comment).
    static QString RoamingAppDataDir();
    // The all-users application data folder.
    static QString CommonAppDataDir();

    // Registry keys ("\"-separated paths below the store's root).
    QString GetRegMainKey() const { return FRegMainKey; }
    void SetRegMainKey(const QString &value);
    // Settings objects on Software\Vendor\Product\KeyPath,
    // Software\Vendor\ProgID\KeyPath, Software\Vendor\Common\ProgID[\KeyPath]
    // and Software\Vendor\Common\KeyPath. Sections are sub-keys, entries
    // values. The caller owns the result.
    std::unique_ptr<TVxIni> CreateRegistryMain(const QString &keyPath) const;
    std::unique_ptr<TVxIni> CreateRegistryProgID(const QString &keyPath) const;
    std::unique_ptr<TVxIni> CreateRegistryCommon(const QString &keyPath = QString()) const;
    std::unique_ptr<TVxIni> CreateRegistryCommonAllProgs(const QString &keyPath) const;

    // The help document beside the program (Hilfe.html); an empty name
    // turns help off.
    QString HelpFile() const { return FHelpFile; }
    void SetHelpFile(const QString &fileName) { FHelpFile = fileName; }
    // Opens the help document with the desktop's viewer, or reports that it
    // is missing.
    void ShowHelp() const;

    // The maker's defaults that Loaded fills in.
    static QString MakerCompany();
    static QString MakerHomepage();
    static QString MakerEMail();
    // Scheme and host of the maker's web server, without a trailing "/":
    // TAFELIX_SERVER when set, else the build's setting TAFELIX_UPDATE_SERVER;
    // empty when neither names one.
    static QString MakerServer();

    bool IsGerman() const { return FIsGerman; }
    // For tests: the language is read from the system's locale by Loaded.
    void SetIsGerman(bool value) { FIsGerman = value; }

    // Proxy settings. The first call of a run reads the stored settings into
    // the proxy properties (the password from the keyring, else the settings
    // file's copy, which moves into the keyring once one answers); later
    // calls do nothing. A stored password that
    // does not decipher leaves ProxyPassword empty (the other values are read)
    // and throws EVxError("Invalid data").
    void ReadProxySettings();
    bool ProxySettingsRead() const { return FProxySettingsRead; }
    // Writes the proxy settings; the password goes into the desktop's
    // keyring (platform/SecretStore.h), into the settings file (enciphered,
    // the file readable by its owner only) only where no keyring answers.
    void SaveProxySettings();
    // Where the keyring keeps the proxy password.
    QString ProxySecretService() const;
    QString ProxySecretKey() const;
    // Applies the proxy properties to a client: ptAuto looks up the system's
    // proxy for https (port 443 when it names none), ptManual takes
    // ProxyServer:ProxyPort with basic authentication when asked for.
    void SetProxySettings(TVxHttp &http) const;

    // Reads the contact data from ContacDataURL into Adresse and TelFax (a
    // TelFax list set by the owner stays). Does nothing once it has worked or
    // without an address; a failure leaves the one line
    // "Unsere Anschrift finden Sie auf unserer Internetseite:" and is tried
    // again next time. Silent; shows the busy cursor meanwhile.
    void LoadContactOnline();
    // The same in the background: the request (owned by owner, which may end
    // it by going away) fills Adresse and TelFax when it finishes; nullptr
    // when there is nothing to load.
    TVxHttp *StartContactLoad(QObject *owner);
    bool ContactLoaded() const { return FLoadContactOnlineDone; }

    // The about box and the feedback dialog (modal).
    void ShowAboutDlg();
    void ShowWishDlg();

private:
    QString MakerKey() const;
    void StartContactRequest(TVxHttp &http);
    void TakeContactAnswer(const TVxHttp &http);
    std::unique_ptr<TVxIni> OpenRegistry(const QString &baseKey, const QString &keyPath) const;

    QString FRegMainKey;
    QString FHelpFile;
    bool FIsGerman = false;
    bool FLoadContactOnlineDone = false;
    bool FProxySettingsRead = false;
};
