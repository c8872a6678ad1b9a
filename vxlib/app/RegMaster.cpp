// The application master: the program's identity and names, its folders and
// settings files. Its proxy settings, the contact data and its windows are
// in RegMasterProxy.cpp, RegMasterKontakt.cpp and RegMasterDialoge.cpp.
#include "RegMaster.h"

#include "ProxyCipher.h"
#include "platform/DialogService.h"
#include "vxlib/ini/VxIni.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Callers may name sub-folders the Windows way ("Lumora\ColorDlg").
QString slashes(QString path)
{
#ifndef Q_OS_WIN
    // Backslashes become "/" only off Windows; on Windows the path keeps them.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    return path;
}

// Joins two path parts with exactly one "/" between them.
QString joinPath(const QString &left, const QString &right)
{
    QString l = slashes(left);
    QString r = slashes(right);
    // A lone "/" is kept so the root stays the root. joinPath("/", "/etc") gives "/etc", and
    // joinPath("a//", "/b") gives "a/b".
    while (l.size() > 1 && l.endsWith(QLatin1Char('/')))
        l.chop(1);
    while (r.startsWith(QLatin1Char('/')))
        r.remove(0, 1);
    if (r.isEmpty())
        return l;
    if (l.isEmpty())
        return r;
    if (l.endsWith(QLatin1Char('/')))
        return l + r;
    return l + QLatin1Char('/') + r;
}

// Registry levels are separated by "\"; an empty right part returns the base key unchanged.
QString joinKey(const QString &left, const QString &right)
{
    if (right.isEmpty())
        return left;
    return left + QLatin1Char('\\') + right;
}

} // namespace

QString ProxyTypeName(TProxyType type)
{
    // Any value without its own case, ptAuto included, is named ptAuto.
    switch (type) {
    case ptNone: return QStringLiteral("ptNone");
    case ptManual: return QStringLiteral("ptManual");
    case ptAuto: break;
    }
    return QStringLiteral("ptAuto");
}

TProxyType ProxyTypeFromName(const QString &name)
{
    // Names compare case-insensitively, so "PTMANUAL" reads as ptManual. Anything unknown, the
    // empty name included, gives ptAuto.
    for (TProxyType t : {ptNone, ptAuto, ptManual})
        if (name.compare(ProxyTypeName(t), Qt::CaseInsensitive) == 0)
            return t;
    return ptAuto;
}

bool ParseContactData(const QString &text, bool german, TContactData &out)
{
    QHash<QString, QString> values;
    // Windows, Unix and old Mac line ends are all accepted.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
    for (const QString &line : lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines whose "=" is the first character.
        if (eq <= 0)
            continue;
        // Names compare lowercased after trimming, and the first occurrence of a name wins over
        // later ones.
        const QString name = line.left(eq).trimmed().toLower();
        if (!values.contains(name))
            values.insert(name, line.mid(eq + 1).trimmed().left(MaxContactValueChars));
    }
    bool any = false;
    for (const char *key : {"street", "city", "country", "phone", "fax"})
        any = any || values.contains(QLatin1String(key));
    if (!any)
        return false;
    // Absent keys give empty strings, so the lists always have three and two lines.
    out.Adresse = QStringList{values.value(QStringLiteral("street")), values.value(QStringLiteral("city")),
                              values.value(QStringLiteral("country"))};
    // Only the phone label depends on the language.
    out.TelFax = QStringList{(german ? QStringLiteral("Tel: ") : QStringLiteral("Phone: ")) + values.value(QStringLiteral("phone")),
                             QStringLiteral("Fax: ") + values.value(QStringLiteral("fax"))};
    return true;
}

// ---------------------------------------------------------------- features

void TVxProgFeatures::Add(const QString &id)
{
    // Has ignores case, so adding "Pro" after "pro" keeps a single entry.
    if (!Has(id))
        m_items.push_back(std::make_unique<TVxProgFeature>(id));
}

void TVxProgFeatures::Delete(const QString &id)
{
    // Removes at most the first entry whose identifier equals id exactly.
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if ((*it)->ID() == id) {
            m_items.erase(it);
            return;
        }
}

bool TVxProgFeatures::Has(const QString &id) const
{
    for (const auto &f : m_items)
        if (f->ID().compare(id, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TVxProgFeatures::HasOne(std::initializer_list<QString> ids) const
{
    for (const QString &id : ids)
        if (Has(id))
            return true;
    return false;
}

bool TVxProgFeatures::HasOne(const QStringList &ids) const
{
    for (const QString &id : ids)
        if (Has(id))
            return true;
    return false;
}

// ---------------------------------------------------------------- component

TRegMasterDlg::TRegMasterDlg(QObject *owner) : QObject(owner), ProxyPassphrase(DefaultProxyPassphrase())
{
    // Without an application object there is no program folder, so the help file stays empty,
    // which turns help off.
    if (QCoreApplication::instance())
        FHelpFile = joinPath(QCoreApplication::applicationDirPath(), QStringLiteral("Hilfe.html"));
}

TRegMasterDlg::~TRegMasterDlg() = default;

QString TRegMasterDlg::MakerCompany() { return QStringLiteral("Lumora"); }
QString TRegMasterDlg::MakerServer()
{
    QString server = qEnvironmentVariable("TAFELIX_SERVER").trimmed();
    if (server.isEmpty())
        server = QStringLiteral(TAFELIX_UPDATE_SERVER).trimmed();
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server;
}
QString TRegMasterDlg::MakerHomepage() { return QStringLiteral("https://www.lumora.example"); }
QString TRegMasterDlg::MakerEMail() { return QStringLiteral("info@lumora.example"); }

void TRegMasterDlg::Loaded(int currentYear)
{
    // German for Germany, Switzerland, Austria, Luxembourg, Liechtenstein.
    const QLocale user = QLocale::system();
    // German needs both the language and one of the five territories; German in any other
    // territory counts as not German.
    FIsGerman = user.language() == QLocale::German
                && (user.territory() == QLocale::Germany || user.territory() == QLocale::Switzerland
                    || user.territory() == QLocale::Austria || user.territory() == QLocale::Luxembourg
                    || user.territory() == QLocale::Liechtenstein);

    // The main key is set only here, so CreateRegistryMain before Loaded sees an empty level and
    // reports an error.
    FRegMainKey = QStringLiteral("Software\\") + VendorID + QLatin1Char('\\') + ProductName;

    // A year range that ends with the current year.
    if (CopyrightYearAuto) {
        const QString year = QString::number(currentYear > 0 ? currentYear : QDate::currentDate().year());
        // Completes a range that ends with this year. With 2024, "2019" becomes "2019-2024",
        // "2019-2023" becomes "2019-2024", and "2024" stays as it is.
        const int dash = CopyrightYear.indexOf(QLatin1Char('-'));
        if (dash >= 0) {
            if (CopyrightYear.mid(dash + 1, 4) != year)
                CopyrightYear = CopyrightYear.left(dash + 1) + year;
        } else if (CopyrightYear != year) {
            CopyrightYear += QLatin1Char('-') + year;
        }
    }

    const std::pair<const QString *, const char *> obsolete[] = {
        {&aKommentar, "aKommentar ist veraltet!"},
        {&aProduktName, "aProduktName ist veraltet!"},
        {&aVersion, "aVersion ist veraltet!"},
        {&aCopyrightJahr, "aCopyrightJahr ist veraltet!"},
    };
    // Each obsolete property that is set gets its own message.
    for (const auto &[value, text] : obsolete)
        if (!value->isEmpty())
            platform::showError(QString::fromLatin1(text));

    // The maker's defaults.
    // A build without the maker's server asks no server at all.
    const bool server = !MakerServer().isEmpty();
    // The server addresses are filled in only when the company is also left to the default and a
    // server is known. A program that names its own Firma gets none of them.
    if (Firma.isEmpty()) {
        Firma = MakerCompany();
        if (server && ContacDataURL.isEmpty())
            ContacDataURL = MakerServer() + QStringLiteral("/contact.ini");
        if (server && FeedbackURL.isEmpty())
            FeedbackURL = MakerServer() + QStringLiteral("/feedback.php?prog=%s");
        if (server && RemoteSupportURL.isEmpty())
            RemoteSupportURL = MakerServer() + QStringLiteral("/fernwartung.htm");
    }
    if (CopyrightBy.isEmpty())
        CopyrightBy = MakerCompany();
    if (Homepage.isEmpty())
        Homepage = MakerHomepage();
    if (EMail.isEmpty())
        EMail = MakerEMail();
}

// ---------------------------------------------------------------- names

QString TRegMasterDlg::AppName() const
{
    // The prefix is used only when it is both wanted and set. Prefix "X" with name "Y" gives "X
    // Y"; an empty name gives the prefix alone.
    if (!AppNameWithPrefix || ProductPrefix.isEmpty())
        return ProductName;
    if (ProductName.isEmpty())
        return ProductPrefix;
    return ProductPrefix + QLatin1Char(' ') + ProductName;
}

QString TRegMasterDlg::AppAndVer() const
{
    return AppName() + QLatin1Char(' ') + Version;
}

QString TRegMasterDlg::AppAndFileName(const QString &fileName) const
{
    // The name after the last folder separator, without its last extension.
    QString name = fileName;
    // Either separator counts, and only the last extension is dropped, so "C:\docs\report.tar.gz"
    // and "/docs/report.tar.gz" both give "report.tar".
    const int sep = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(sep + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.left(dot);
    const QString app = AppAndVerFull();
    if (name.isEmpty())
        return app;
    if (app.isEmpty())
        return name;
    return name + QStringLiteral(" - ") + app;
}

// ---------------------------------------------------------------- folders

QString TRegMasterDlg::RoamingAppDataDir()
{
#ifdef Q_OS_WIN
    // On Windows the environment variable wins when it is set; otherwise QStandardPaths decides,
    // as on other systems.
    const QString roaming = qEnvironmentVariable("APPDATA");
    if (!roaming.isEmpty())
        return QDir::fromNativeSeparators(roaming);
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString TRegMasterDlg::CommonAppDataDir()
{
#ifdef Q_OS_WIN
    const QString common = qEnvironmentVariable("PROGRAMDATA");
    if (!common.isEmpty())
        return QDir::fromNativeSeparators(common);
#endif
    const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // With several configuration folders, the last one is taken as the all-users folder; with one
    // or none, it falls back to /etc/xdg.
    return all.size() > 1 ? all.last() : QStringLiteral("/etc/xdg");
}

QString TRegMasterDlg::SubDirDocSettings() const
{
    return joinPath(VendorID, ProductName);
}

QString TRegMasterDlg::GetPrivateAppDataDir(const QString &addToPath) const
{
    const QString dir = joinPath(RoamingAppDataDir(), SubDirDocSettings());
    // The folder is created on every call, and a failure to create it is not reported.
    QDir().mkpath(dir);
    return joinPath(dir, addToPath);
}

QString TRegMasterDlg::GetIniName() const
{
    return GetPrivateAppDataDir(QStringLiteral("Settings.ini"));
}

QString TRegMasterDlg::AppDataDir(const QString &pathOrFileToAdd) const
{
    const QString result = joinPath(joinPath(RoamingAppDataDir(), SubDirDocSettings()), pathOrFileToAdd);
    // Creates only the parent of the result, so "Logs/today.txt" creates Logs but no folder named
    // today.txt.
    QDir().mkpath(QFileInfo(result).absolutePath());
    return result;
}

QString TRegMasterDlg::GetCommonAppData() const
{
    // Only builds the path; the folder is not created.
    return joinPath(joinPath(CommonAppDataDir(), VendorID), ProgID);
}

// ---------------------------------------------------------------- registry

void TRegMasterDlg::SetRegMainKey(const QString &value)
{
    if (value != FRegMainKey)
        FRegMainKey = value;
}

QString TRegMasterDlg::MakerKey() const
{
    return QStringLiteral("Software\\") + VendorID;
}

std::unique_ptr<TVxIni> TRegMasterDlg::OpenRegistry(const QString &baseKey, const QString &keyPath) const
{
    // The store makes missing keys itself; what it cannot open is a key with
    // an empty level (an identity property not set, or Loaded not run).
    // The object then stands on no key: reads give defaults, writes are lost.
    if (baseKey.split(QLatin1Char('\\')).contains(QString())) {
        platform::showError(QCoreApplication::translate("RegMaster", "OpenKey-Fehler"));
        return std::make_unique<TVxIni>(QString(), vifUnicode);
    }
    // Strips leading and trailing backslashes so joinKey adds exactly one: "\Proxy\" becomes
    // "Proxy", and an empty path opens the base key itself.
    QString sub = keyPath;
    while (sub.startsWith(QLatin1Char('\\')))
        sub.remove(0, 1);
    while (sub.endsWith(QLatin1Char('\\')))
        sub.chop(1);
    return std::make_unique<TVxIni>(joinKey(baseKey, sub), vifRegistry);
}

std::unique_ptr<TVxIni> TRegMasterDlg::CreateRegistryMain(const QString &keyPath) const
{
    return OpenRegistry(FRegMainKey, keyPath);
}

std::unique_ptr<TVxIni> TRegMasterDlg::CreateRegistryProgID(const QString &keyPath) const
{
    return OpenRegistry(MakerKey() + QLatin1Char('\\') + ProgID, keyPath);
}

std::unique_ptr<TVxIni> TRegMasterDlg::CreateRegistryCommon(const QString &keyPath) const
{
    // Common holds keys shared between programs: with ProgID for one program, without it
    // (CreateRegistryCommonAllProgs) for all of them.
    return OpenRegistry(MakerKey() + QStringLiteral("\\Common\\") + ProgID, keyPath);
}

std::unique_ptr<TVxIni> TRegMasterDlg::CreateRegistryCommonAllProgs(const QString &keyPath) const
{
    return OpenRegistry(MakerKey() + QStringLiteral("\\Common"), keyPath);
}
