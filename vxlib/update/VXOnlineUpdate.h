#pragma once

#include "VXUpdateRules.h"
#include "vxlib/util/VxUtilErrors.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class TRegMasterDlg;
class TVxHttp;

// The online update: asks the maker's version file whether a newer version
// exists, collects the maker's recent news, downloads the installer into the
// user's download folder and starts it. The main window runs Execute(false)
// when it is shown and Execute(true) from its menu. The state of the check
// lives in the key Common\ProgID\UpdateCheck of the master component's
// registry (Interval, LastCheck, FirstCheck, LastMsgID, WishShown).
class TVXOnlineUpdate : public QObject {
    Q_OBJECT
public:
    explicit TVXOnlineUpdate(QObject *owner = nullptr);
    ~TVXOnlineUpdate() override;

    // Identity, version, proxy and registry; forgotten when it is freed.
    QPointer<TRegMasterDlg> RegDlg;
    // At every check, take the maker's standard addresses on MakerServer().
    bool LumoraURLs = true;
    QString UrlVersionFile;
    QString UrlProgDownload;
    QString UrlProgDownloadDirect;
    QString UrlProgChanges;
    QString UrlShop;
    // Where the installer goes; empty: the user's download folder (the
    // temporary folder when there is none).
    QString DownloadFolder;
    // Whether Execute(false) checks at all: off when the environment variable
    // TAFELIX_UPDATE_CHECK is "off" (for installations that update otherwise).
    bool AutoCheckEnabled = true;
    // The clock of the check (local time); tests set their own.
    std::function<TDateTime()> Clock;
    // Asked for after the installer has started: the application closes.
    std::function<void()> TerminateApplication;

    // The whole flow: ShowAlways False for the automatic check at start,
    // True for the menu. The automatic check runs in the background and
    // returns at once; its dialog (only when there is something to say)
    // comes when the answer is there. Without a server (HasServer) there is
    // no automatic check, and the menu's check says that new versions come
    // with the system's package management.
    void Execute(bool showAlways);
    // Whether the build names the maker's server (TAFELIX_SERVER at run
    // time, or the build's setting).
    bool HasServer() const;
    // "Neue Versionen von ... erhalten Sie über die Paketverwaltung Ihres Systems."
    QString PackageManagementText() const;
    // False when the version file could not be fetched. Msg: HTML for the
    // dialog; newLastMsgID: the highest news number once Msg is shown.
    bool CheckForUpdates(QString &msg, TUpdateAction &action, bool checkAlways, int &newLastMsgID);
    // Downloads and starts the installer. True when it started (the program
    // is closing); else False with errorMsg as HTML for the dialog. A failed
    // or cancelled download leaves no file behind.
    bool Download(QString &errorMsg);
    // Ends a running check or download (it then fails as cancelled); an
    // automatic check in the background ends without a word and without
    // being recorded.
    void Abort();
    bool Busy() const;

    // The download folder in use.
    QString EffectiveDownloadFolder() const;

Q_SIGNALS:
    // A download begins; progressMax is the expected size in bytes (-1 unknown).
    void OnProgressStart(QObject *sender, qint64 progressMax);
    // Bytes received so far.
    void OnProgress(QObject *sender, qint64 progress);

private:
    struct TCheckState {
        TDateTime Now = 0;
        int LastMsgID = 0;
    };
    void ApplyStandardUrls();
    TDateTime Now() const;
    // Reads and updates the stored state; true when a check is due (else
    // action may be uaShowWishDlg).
    bool PrepareCheck(bool checkAlways, TCheckState &state, TUpdateAction &action);
    void StartFetch(TVxHttp &http);
    // The check's result from the finished request; false when it was
    // cancelled. Throws EConvertError for a news date that is no date.
    bool FinishCheck(const TCheckState &state, TVxHttp &http, QString &msg, TUpdateAction &action,
                     int &newLastMsgID);
    QString FailureMessage(const TVxHttp &http, const EVxError &failure) const;
    // Steps 3 to 5 of the flow: the feedback dialog or the update dialog,
    // and the stored interval and news number afterwards.
    void ShowOutcome(const QString &msg, TUpdateAction action, bool showAlways, int newLastMsgID);
    void CancelAutomaticCheck();

    QPointer<TVxHttp> m_http;
    TVxHttp *m_autoHttp = nullptr;
    bool m_executing = false;
    bool m_lastFetchFailed = false;
};

// Whether the program was started with the parameter "debug" (also "-debug"
// or "/debug", any letter case).
bool DebugParameterGiven();
