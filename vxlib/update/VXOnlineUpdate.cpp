/*
 * Runs the update check and the installer download for TVXOnlineUpdate. For a manual request,
 * Execute opens the dialog at once. For the automatic path, PrepareCheck decides from the stored
 * UpdateCheck values whether a check is due; StartFetch then fetches the version file in the
 * background, FinishCheck interprets it, and ShowOutcome shows the dialog and stores interval and
 * last message ID. CheckForUpdates does the same fetch synchronously in a local event loop.
 * Download fetches the installer to a temporary file, renames it and hands it to the shell. m_http
 * and m_autoHttp point at transfers in flight so Abort and Busy can reach them.
 */
#include "VXOnlineUpdate.h"

#include <QCoreApplication>

#include "VXOnlineUpdateForm.h"
#include "platform/DialogService.h"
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
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>
#include <cmath>

namespace {

// Value names in the UpdateCheck section, shared by PrepareCheck, FinishCheck and ShowOutcome.
const QString KeyInterval = QStringLiteral("Interval");
const QString KeyLastCheck = QStringLiteral("LastCheck");
const QString KeyFirstCheck = QStringLiteral("FirstCheck");
const QString KeyLastMsgID = QStringLiteral("LastMsgID");
const QString KeyWishShown = QStringLiteral("WishShown");

QString updateHint()
{
    return QCoreApplication::translate("VXOnlineUpdate", "Die Proxy-Einstellungen finden Sie unter \"Einstellungen | Proxy-Einstellungen\".");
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
    // Index 0 is the program itself; one leading '-' or '/' is stripped, so -debug, /DEBUG and
    // debug all match.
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
    // Both hooks can be replaced; quitting is queued, so it happens only once control is back in
    // the event loop.
    Clock = [] { return NowDateTime(); };
    TerminateApplication = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
}

TVXOnlineUpdate::~TVXOnlineUpdate() = default;

TDateTime TVXOnlineUpdate::Now() const
{
    // An emptied Clock falls back to the real time.
    return Clock ? Clock() : NowDateTime();
}

void TVXOnlineUpdate::ApplyStandardUrls()
{
    // The standard URLs replace all five configured ones only when the flag is set; the
    // placeholder substitution in four of them runs either way, with an empty ID when there is no
    // RegDlg.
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
    CancelAutomaticCheck();
}

bool TVXOnlineUpdate::Busy() const
{
    return (m_http && m_http->Busy()) || (m_autoHttp && m_autoHttp->Busy());
}

bool TVXOnlineUpdate::HasServer() const
{
    // Without the flag the configured URLs count as a server; with it, an empty maker server means
    // there is none.
    return !LumoraURLs || !TRegMasterDlg::MakerServer().isEmpty();
}

QString TVXOnlineUpdate::PackageManagementText() const
{
    const QString name = RegDlg ? RegDlg->AppName() : QString();
    return QCoreApplication::translate("VXOnlineUpdate", "Neue Versionen von %1 erhalten Sie über die Paketverwaltung Ihres Systems.").arg(name);
}

void TVXOnlineUpdate::Execute(bool showAlways)
{
    // m_executing blocks re-entry while ShowOutcome's modal dialog is open.
    if (!RegDlg || m_executing)
        return;
    if (!HasServer()) {
        // Builds without the maker's server: the system's packages bring new versions.
        if (showAlways)
            platform::showInfo(PackageManagementText());
        return;
    }
    if (showAlways) {
        // The dialog runs its own check; a check still running in the
        // background is not needed any more.
        CancelAutomaticCheck();
        ShowOutcome(QString(), uaCheckForUpdate, true, -1);
        return;
    }
    // A second automatic call while one is in flight does nothing.
    if (!AutoCheckEnabled || m_autoHttp)
        return;
    // The automatic check runs in the background: the window stays usable,
    // and what there is to say appears when the answer is there.
    auto state = std::make_shared<TCheckState>();
    TUpdateAction action = uaNone;
    // Not due: the action may still be the wish dialog, or uaNone, which ShowOutcome ignores.
    if (!PrepareCheck(false, *state, action)) {
        ShowOutcome(QString(), action, false, state->LastMsgID);
        return;
    }
    m_autoHttp = new TVxHttp(this);
    connect(m_autoHttp, &TVxHttp::Finished, this, [this, state] {
        // The pointer is cleared before deleteLater so Busy and CancelAutomaticCheck stop seeing a
        // finishing transfer; the object itself lives until control returns to the event loop.
        TVxHttp *http = m_autoHttp;
        m_autoHttp = nullptr;
        http->deleteLater();
        QString msg;
        TUpdateAction action = uaNone;
        int newLastMsgID = state->LastMsgID;
        try {
            if (!FinishCheck(*state, *http, msg, action, newLastMsgID))
                return;   // cancelled: nothing to say, and it is tried again next time
        } catch (const EVxError &e) {
            // A version file that cannot be read ends the check here.
            platform::showError(e.message());
            return;
        }
        ShowOutcome(msg, action, false, newLastMsgID);
    });
    StartFetch(*m_autoHttp);
}

void TVXOnlineUpdate::CancelAutomaticCheck()
{
    if (m_autoHttp) {
        TVxHttp *http = m_autoHttp;
        m_autoHttp = nullptr;
        // Disconnecting before the delete drops the Finished handler, so a cancelled check reports
        // nothing and writes no LastCheck.
        http->disconnect(this);
        delete http;
    }
}

void TVXOnlineUpdate::ShowOutcome(const QString &msg, TUpdateAction action, bool showAlways, int newLastMsgID)
{
    if (!RegDlg)
        return;
    // uaNoUpdate opens the dialog only when the user asked; uaNone and a silent uaNoUpdate return
    // below without any dialog or registry write.
    const bool dialog = action == uaError || action == uaCheckForUpdate || action == uaHasUpdate
                        || action == uaHasMsgOnly || (action == uaNoUpdate && showAlways);
    if (action != uaShowWishDlg && !dialog)
        return;
    // An automatic outcome re-posts itself every 300 ms until no modal widget or popup is active;
    // a manual call shows at once.
    if (!showAlways && (QApplication::activeModalWidget() || QApplication::activePopupWidget())) {
        // Not in the middle of another dialog or a menu: once that is closed.
        QTimer::singleShot(300, this, [=, this] { ShowOutcome(msg, action, showAlways, newLastMsgID); });
        return;
    }
    m_executing = true;
    if (action == uaShowWishDlg) {
        RegDlg->ShowWishDlg();
    } else {
        TAutoUpdateInterval interval;
        int lastMsgID = newLastMsgID;
        {
            auto reg = RegDlg->CreateRegistryCommon(QStringLiteral("UpdateCheck"));
            interval = AutoUpdateIntervalFromName(reg->ReadString(QString(), KeyInterval, QString()));
            // A negative ID, as the manual path passes, means the stored one is used.
            if (lastMsgID < 0)
                lastMsgID = reg->ReadInteger(QString(), KeyLastMsgID, 0);
        }
        TOnlineUpdateDlg dlg(QApplication::activeWindow());
        dlg.AutoUpdateInterval = interval;
        dlg.NewLastMsgID = lastMsgID;
        dlg.OnlineUpdate = this;
        dlg.UpdMessage = msg;
        dlg.UpdAction = action;
        dlg.RegDlg = RegDlg;
        dlg.exec();
        // The interval and message ID chosen in the dialog are written back to the same section.
        if (RegDlg) {
            auto reg = RegDlg->CreateRegistryCommon(QStringLiteral("UpdateCheck"));
            reg->WriteString(QString(), KeyInterval, AutoUpdateIntervalName(dlg.AutoUpdateInterval));
            reg->WriteInteger(QString(), KeyLastMsgID, dlg.NewLastMsgID);
        }
    }
    m_executing = false;
}

bool TVXOnlineUpdate::PrepareCheck(bool checkAlways, TCheckState &state, TUpdateAction &action)
{
    action = uaNone;
    state.Now = Now();
    auto reg = RegDlg->CreateRegistryCommon(QStringLiteral("UpdateCheck"));
    // Default 0 means never recorded; the first call stores the whole-day part of now, dropping
    // the time.
    const TDateTime firstCheck = readDate(*reg, KeyFirstCheck, 0, false);
    if (firstCheck == 0)
        reg->WriteDate(QString(), KeyFirstCheck, std::floor(state.Now));
    state.LastMsgID = reg->ReadInteger(QString(), KeyLastMsgID, 0);
    bool due = checkAlways;
    if (!due) {
        const auto interval = AutoUpdateIntervalFromName(reg->ReadString(QString(), KeyInterval, QString()));
        // A missing or unreadable last check counts as 1 January 2000, far in the past.
        const TDateTime lastCheck = readDate(*reg, KeyLastCheck, EncodeDate(2000, 1, 1), true);
        due = IsCheckDue(lastCheck, interval, state.Now);
    }
    // The wish dialog is offered only on a run that is not due, and the flag is written before the
    // action is returned, so later runs skip it.
    if (!due && IsWishDue(firstCheck, state.Now) && !reg->ReadBool(QString(), KeyWishShown, false)) {
        reg->WriteBool(QString(), KeyWishShown, true);
        action = uaShowWishDlg;
    }
    return due;
}

void TVXOnlineUpdate::StartFetch(TVxHttp &http)
{
    ApplyStandardUrls();
    // A failed proxy read is swallowed so the fetch still starts with whatever settings were read.
    try {
        RegDlg->ReadProxySettings();
    } catch (const EVxError &) {
        // The rest of the proxy settings is in place; a proxy that needs the
        // password says so.
    }
    RegDlg->SetProxySettings(http);
    // An empty URL is still passed to Start; FinishCheck turns it into the missing-URL message.
    if (UrlVersionFile.isEmpty()) {
        http.Start(QString());
        return;
    }
    http.Start(UrlVersionFile);
}

bool TVXOnlineUpdate::FinishCheck(const TCheckState &state, TVxHttp &http, QString &msg, TUpdateAction &action,
                                  int &newLastMsgID)
{
    // Returns false only for a cancelled transfer, before anything is written; otherwise LastCheck
    // is recorded and m_lastFetchFailed tells the caller whether the fetch itself worked.
    msg.clear();
    newLastMsgID = state.LastMsgID;
    bool fetched = true;
    QStringList lines;
    try {
        if (UrlVersionFile.isEmpty())
            throw EVxError(QCoreApplication::translate("VXOnlineUpdate", "Versionsdatei-URL nicht angegeben. Wenden Sie sich an den Hersteller."));
        http.ThrowFailure();
        lines = SplitVersionFile(QString::fromUtf8(http.Body()));
    } catch (const EHttpError &e) {
        // A cancel leaves LastCheck untouched, so the check is still due next time.
        if (e.kind() == EHttpError::Kind::Cancelled)
            return false;
        fetched = false;
        msg = FailureMessage(http, e);
    } catch (const EVxError &e) {
        fetched = false;
        msg = FailureMessage(http, e);
    }
    if (fetched) {
        // A news date that is no date ends the check with its conversion
        // error, before the check is recorded.
        const TVersionFileResult r = EvaluateVersionFile(lines, RegDlg->ProgID, RegDlg->Version, state.LastMsgID,
                                                         state.Now, UrlShop, UrlProgChanges);
        msg = r.Msg;
        action = r.Action;
        newLastMsgID = r.NewLastMsgID;
    } else {
        action = uaError;
    }
    if (RegDlg) {
        auto after = RegDlg->CreateRegistryCommon(QStringLiteral("UpdateCheck"));
        after->WriteDateTime(QString(), KeyLastCheck, state.Now);
    }
    m_lastFetchFailed = !fetched;
    return true;
}

QString TVXOnlineUpdate::FailureMessage(const TVxHttp &http, const EVxError &failure) const
{
    // The network text is HTML-escaped and its CR LF breaks become <br>, since the whole message
    // is HTML.
    QString text = NetworkErrorText(http, failure, updateHint()).toHtmlEscaped();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    QString msg = ErrorBadge() + text;
    if (!UrlProgDownload.isEmpty())
        msg += QStringLiteral("<br><br>") + AlternativeDownloadLink(UrlProgDownload);
    // With a debug argument the version file URL is appended for diagnosis.
    if (DebugParameterGiven())
        msg += QStringLiteral("<br>") + UrlVersionFile.toHtmlEscaped();
    return msg;
}

bool TVXOnlineUpdate::CheckForUpdates(QString &msg, TUpdateAction &action, bool checkAlways, int &newLastMsgID)
{
    action = uaNone;
    msg.clear();
    if (!RegDlg)
        return false;
    TCheckState state;
    const bool due = PrepareCheck(checkAlways, state, action);
    newLastMsgID = state.LastMsgID;
    if (!due)
        return true;
    TVxHttp http;
    // m_http lets Abort reach this stack-local transfer while the nested loop runs; it is cleared
    // before the object goes out of scope.
    m_http = &http;
    StartFetch(http);
    QEventLoop loop;
    connect(&http, &TVxHttp::Finished, &loop, &QEventLoop::quit);
    // The loop runs only while the transfer is busy or has not failed; a transfer that already
    // failed inside Start is evaluated at once.
    if (http.Busy() || !http.Failed())
        loop.exec();
    m_http = nullptr;
    if (!FinishCheck(state, http, msg, action, newLastMsgID)) {
        // Cancelled by the user.
        action = uaError;
        msg = ErrorBadge() + QCoreApplication::translate("VXOnlineUpdate", "Die Übertragung wurde abgebrochen.");
        return false;
    }
    // True also when no check was due; false when the fetch failed, though msg and action still
    // describe the failure.
    return !m_lastFetchFailed;
}

QString TVXOnlineUpdate::EffectiveDownloadFolder() const
{
    // An explicit folder first, then the user's download folder if it exists, then the temp
    // directory.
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
    // Preset so every early return and exception carries a reason; the caught message is appended
    // to it, and success clears it.
    errorMsg = ErrorBadge() + QCoreApplication::translate("VXOnlineUpdate", "Das Installationsprogramm konnte nicht heruntergeladen werden.");
    if (!RegDlg)
        return false;
    ApplyStandardUrls();
    QString tempName;
    try {
        const QString folder = QDir(EffectiveDownloadFolder()).absolutePath();
        if (!QFileInfo(folder).isDir())
            throw EVxError(QCoreApplication::translate("VXOnlineUpdate", "Der Download-Ordner \"%1\" existiert nicht.").arg(QDir::toNativeSeparators(folder)));
        // A unique .tmp name in the target folder, opened NewOnly so an existing file is never
        // overwritten.
        tempName = UniqueFileName(QDir(folder).filePath(RegDlg->ProgID + QStringLiteral(".tmp")), QString(), 1, true);
        QFile temp(tempName);
        if (!temp.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw EVxError(QCoreApplication::translate("VXOnlineUpdate", "Die Datei \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(tempName)));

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
        // The comma operator closes the file and then checks its error, so a failed flush or a
        // failed close both count as a write error.
        if (!temp.flush() || (temp.close(), temp.error() != QFileDevice::NoError))
            throw EVxError(QCoreApplication::translate("VXOnlineUpdate", "Die Datei \"%1\" konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(tempName)));
        // Only what came over a verified TLS connection is started.
        if (http.LastUrl().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
            throw EVxError(QCoreApplication::translate("VXOnlineUpdate", "Das Installationsprogramm kam nicht über eine sichere Verbindung."));

        // The final name comes from the URL the transfer ended at; the renamer keeps an existing
        // file, and UsedRealFileName gives the name it actually used.
        const QString finalName = QDir(folder).filePath(DownloadFileName(http.LastUrl().toString()));
        TTempFileRenamer renamer(finalName, false);
        renamer.SetTempFileName(tempName);
        renamer.SetOverwriteRealFile(false);
        if (!renamer.Rename())
            throw EVxError(QCoreApplication::translate("VXOnlineUpdate", "Die Datei \"%1\" konnte nicht angelegt werden.").arg(QDir::toNativeSeparators(finalName)));
        // Cleared so the cleanup below does not delete the renamed installer.
        tempName.clear();
        const QString started = renamer.UsedRealFileName();

        errorMsg = ErrorBadge() + QCoreApplication::translate("VXOnlineUpdate", "Das Installationsprogramm konnte nicht gestartet werden.");
        // Codes above ShellErrorLimit mean the installer started, and the application is asked to
        // terminate. Lower codes are shown as a shell error, and the function returns false with
        // errorMsg holding only the alternative link, if one is configured.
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
    // The temporary file is removed on every failure before the rename.
    if (!tempName.isEmpty())
        QFile::remove(tempName);
    if (!result)
        errorMsg = JoinWithSep(QStringLiteral("<br><br>"), errorMsg,
                               UrlProgDownload.isEmpty() ? QString() : AlternativeDownloadLink(UrlProgDownload));
    else
        errorMsg.clear();
    return result;
}
