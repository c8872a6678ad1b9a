#include "VXOnlineUpdate.h"

#include "VXOnlineUpdateForm.h"
#include "platform/Shell.h"
#include "vxlib/app/RegMaster.h"
#include "vxlib/app/VxHttp.h"
#include "vxlib/ini/VxIni.h"
#include "vxlib/util/VxUtilFiles.h"
#include "vxlib/util/VxUtilForms.h"
#include "vxlib/util/VxUtilText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>

namespace {

const QString KeyInterval = QStringLiteral("Interval");
const QString KeyLastCheck = QStringLiteral("LastCheck");
const QString KeyFirstCheck = QStringLiteral("FirstCheck");
const QString KeyLastMsgID = QStringLiteral("LastMsgID");
const QString KeyWishShown = QStringLiteral("WishShown");

QString updateHint()
{
    return QStringLiteral("Die Proxy-Einstellungen finden Sie unter \"Einstellungen | Proxy-Einstellungen\".");
}

// The stored state; a value that does not read as a date counts as missing.
TDateTime readDate(TVxIni &reg, const QString &key, TDateTime def, bool withTime)
{
    try {
        return withTime ? reg.ReadDateTime(QString(), key, def) : reg.ReadDate(QString(), key, def);
    } catch (const EConvertError &) {
        return def;
    }
}

} // namespace

bool DebugParameterGiven()
{
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        QString a = args[i];
        if (a.startsWith(QLatin1Char('-')) || a.startsWith(QLatin1Char('/')))
            a.remove(0, 1);
        if (a.compare(QLatin1String("debug"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TVXOnlineUpdate::TVXOnlineUpdate(QObject *owner)
    : QObject(owner),
      AutoCheckEnabled(qEnvironmentVariable("TAFELIX_UPDATE_CHECK").compare(QLatin1String("off"), Qt::CaseInsensitive) != 0)
{
    Clock = [] { return NowDateTime(); };
    TerminateApplication = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
}

TVXOnlineUpdate::~TVXOnlineUpdate() = default;

TDateTime TVXOnlineUpdate::Now() const
{
    return Clock ? Clock() : NowDateTime();
}

void TVXOnlineUpdate::ApplyStandardUrls()
{
    if (LumoraURLs) {
        const TUpdateUrls urls = StandardUpdateUrls(TRegMasterDlg::MakerServer());
        UrlVersionFile = urls.VersionFile;
        UrlProgDownload = urls.ProgDownload;
        UrlProgDownloadDirect = urls.ProgDownloadDirect;
        UrlProgChanges = urls.ProgChanges;
        UrlShop = urls.Shop;
    }
    const QString id = RegDlg ? RegDlg->ProgID : QString();
    UrlProgDownload = ReplaceProgPlaceholder(UrlProgDownload, id);
    UrlProgDownloadDirect = ReplaceProgPlaceholder(UrlProgDownloadDirect, id);
    UrlProgChanges = ReplaceProgPlaceholder(UrlProgChanges, id);
    UrlShop = ReplaceProgPlaceholder(UrlShop, id);
}

void TVXOnlineUpdate::Abort()
{
    if (m_http)
        m_http->Abort();
}

bool TVXOnlineUpdate::Busy() const
{
    return m_http && m_http->Busy();
}

void TVXOnlineUpdate::Execute(bool showAlways)
{
    if (!RegDlg || m_executing || (!showAlways && !AutoCheckEnabled))
        return;
    m_executing = true;
    QString msg;
    TUpdateAction action = uaNone;
    int newLastMsgID = 0;
    {
        auto reg = RegDlg->CreateRegistryCommon(QStringLiteral("UpdateCheck"));
        newLastMsgID = reg->ReadInteger(QString(), KeyLastMsgID, 0);
    }
    if (showAlways)
        action = uaCheckForUpdate;
    else
        CheckForUpdates(msg, action, false, newLastMsgID);

    if (action == uaShowWishDlg) {
        if (RegDlg)
            RegDlg->ShowWishDlg();
    } else if (RegDlg && (action == uaError || action == uaCheckForUpdate || action == uaHasUpdate
                          || action == uaHasMsgOnly || (action == uaNoUpdate && showAlways))) {
        TAutoUpdateInterval interval;
        {
            auto reg = RegDlg->CreateRegistryCommon(QStringLiteral("UpdateCheck"));
            interval = AutoUpdateIntervalFromName(reg->ReadString(QString(), KeyInterval, QString()));
        }
        TOnlineUpdateDlg dlg(QApplication::activeWindow());
        dlg.AutoUpdateInterval = interval;
        dlg.NewLastMsgID = newLastMsgID;
        dlg.OnlineUpdate = this;
        dlg.UpdMessage = msg;
        dlg.UpdAction = action;
        dlg.RegDlg = RegDlg;
        dlg.exec();
        if (RegDlg) {
            auto reg = RegDlg->CreateRegistryCommon(QStringLiteral("UpdateCheck"));
            reg->WriteString(QString(), KeyInterval, AutoUpdateIntervalName(dlg.AutoUpdateInterval));
            reg->WriteInteger(QString(), KeyLastMsgID, dlg.NewLastMsgID);
        }
    }
    m_executing = false;
}

bool TVXOnlineUpdate::CheckForUpdates(QString &msg, TUpdateAction &action, bool checkAlways, int &newLastMsgID)
{
    action = uaNone;
    msg.clear();
    if (!RegDlg)
        return false;
    bool result = true;
    const TDateTime now = Now();
    const TDateTime today = std::floor(now);

    auto reg = RegDlg->CreateRegistryCommon(QStringLiteral("UpdateCheck"));
    const TDateTime firstCheck = readDate(*reg, KeyFirstCheck, 0, false);
    if (firstCheck == 0)
        reg->WriteDate(QString(), KeyFirstCheck, today);
    const int lastMsgID = reg->ReadInteger(QString(), KeyLastMsgID, 0);
    bool due = checkAlways;
    if (!due) {
        const auto interval = AutoUpdateIntervalFromName(reg->ReadString(QString(), KeyInterval, QString()));
        const TDateTime lastCheck = readDate(*reg, KeyLastCheck, EncodeDate(2000, 1, 1), true);
        due = IsCheckDue(lastCheck, interval, now);
    }
    newLastMsgID = lastMsgID;

    if (due) {
        ApplyStandardUrls();
        TVxHttp http;
        http.HoldUserInput = !checkAlways;
        m_http = &http;
        try {
            try {
                RegDlg->ReadProxySettings();
            } catch (const EVxError &) {
                RegDlg->SetProxySettings(http);
                throw;
            }
            RegDlg->SetProxySettings(http);
            if (UrlVersionFile.isEmpty())
                throw EVxError(QStringLiteral("Versionsdatei-URL nicht angegeben. Wenden Sie sich an den Hersteller."));
            const QStringList lines = SplitVersionFile(QString::fromUtf8(http.Get(UrlVersionFile)));
            const TVersionFileResult r = EvaluateVersionFile(lines, RegDlg->ProgID, RegDlg->Version, lastMsgID, now,
                                                             UrlShop, UrlProgChanges);
            msg = r.Msg;
            action = r.Action;
            newLastMsgID = r.NewLastMsgID;
        } catch (const EVxError &e) {
            // A failed fetch and a reply that is no version file alike.
            result = false;
            action = uaError;
            QString text = NetworkErrorText(http, e, updateHint()).toHtmlEscaped();
            text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
            msg = ErrorBadge() + text;
            if (!UrlProgDownload.isEmpty())
                msg += QStringLiteral("<br><br>") + AlternativeDownloadLink(UrlProgDownload);
            if (DebugParameterGiven())
                msg += QStringLiteral("<br>") + UrlVersionFile.toHtmlEscaped();
        }
        m_http = nullptr;
        if (RegDlg) {
            auto after = RegDlg->CreateRegistryCommon(QStringLiteral("UpdateCheck"));
            after->WriteDateTime(QString(), KeyLastCheck, now);
        }
    } else if (IsWishDue(firstCheck, now)) {
        if (!reg->ReadBool(QString(), KeyWishShown, false)) {
            reg->WriteBool(QString(), KeyWishShown, true);
            action = uaShowWishDlg;
        }
    }
    return result;
}

QString TVXOnlineUpdate::EffectiveDownloadFolder() const
{
    if (!DownloadFolder.isEmpty())
        return DownloadFolder;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!downloads.isEmpty() && QFileInfo(downloads).isDir())
        return downloads;
    return QDir::tempPath();
}

bool TVXOnlineUpdate::Download(QString &errorMsg)
{
    bool result = false;
    errorMsg = ErrorBadge() + QStringLiteral("Das Installationsprogramm konnte nicht heruntergeladen werden.");
    if (!RegDlg)
        return false;
    ApplyStandardUrls();
    QString tempName;
    try {
        const QString folder = QDir(EffectiveDownloadFolder()).absolutePath();
        if (!QFileInfo(folder).isDir())
            throw EVxError(QStringLiteral("Der Download-Ordner \"%1\" existiert nicht.").arg(QDir::toNativeSeparators(folder)));
        tempName = UniqueFileName(QDir(folder).filePath(RegDlg->ProgID + QStringLiteral(".tmp")), QString(), 1, true);
        QFile temp(tempName);
        if (!temp.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw EVxError(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(tempName)));

        TVxHttp http;
        m_http = &http;
        connect(&http, &TVxHttp::WorkBegin, this, [this](qint64 max) { Q_EMIT OnProgressStart(this, max); });
        connect(&http, &TVxHttp::Work, this, [this](qint64 done) { Q_EMIT OnProgress(this, done); });
        try {
            try {
                RegDlg->ReadProxySettings();
            } catch (const EVxError &) {
                // Without the stored password; a proxy that needs it says so.
            }
            RegDlg->SetProxySettings(http);
            http.Get(UrlProgDownloadDirect, temp);
        } catch (const EVxError &e) {
            m_http = nullptr;
            throw EVxError(NetworkErrorText(http, e, updateHint()));
        }
        m_http = nullptr;
        if (!temp.flush() || (temp.close(), temp.error() != QFileDevice::NoError))
            throw EVxError(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(tempName)));
        // Only what came over a verified TLS connection is started.
        if (http.LastUrl().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
            throw EVxError(QStringLiteral("Das Installationsprogramm kam nicht über eine sichere Verbindung."));

        const QString finalName = QDir(folder).filePath(DownloadFileName(http.LastUrl().toString()));
        TTempFileRenamer renamer(finalName, false);
        renamer.SetTempFileName(tempName);
        renamer.SetOverwriteRealFile(false);
        if (!renamer.Rename())
            throw EVxError(QStringLiteral("Die Datei \"%1\" konnte nicht angelegt werden.").arg(QDir::toNativeSeparators(finalName)));
        tempName.clear();
        const QString started = renamer.UsedRealFileName();

        errorMsg = ErrorBadge() + QStringLiteral("Das Installationsprogramm konnte nicht gestartet werden.");
        const int code = platform::shell().startInstaller(started, folder);
        errorMsg.clear();
        if (code > platform::ShellErrorLimit) {
            result = true;
            if (TerminateApplication)
                TerminateApplication();
        } else {
            ShowShellError(code, QDir::toNativeSeparators(started));
        }
    } catch (const EVxError &e) {
        errorMsg += QStringLiteral("<br><br>") + e.message().toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        result = false;
    }
    if (!tempName.isEmpty())
        QFile::remove(tempName);
    if (!result)
        errorMsg = JoinWithSep(QStringLiteral("<br><br>"), errorMsg,
                               UrlProgDownload.isEmpty() ? QString() : AlternativeDownloadLink(UrlProgDownload));
    else
        errorMsg.clear();
    return result;
}
