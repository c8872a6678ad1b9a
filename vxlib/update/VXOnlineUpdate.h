#pragma once

#include "VXUpdateRules.h"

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

    // The whole flow: ShowAlways False for the automatic check at start (the
    // dialog only when there is something to say), True for the menu.
    void Execute(bool showAlways);
    // False when the version file could not be fetched. Msg: HTML for the
    // dialog; newLastMsgID: the highest news number once Msg is shown.
    bool CheckForUpdates(QString &msg, TUpdateAction &action, bool checkAlways, int &newLastMsgID);
    // Downloads and starts the installer. True when it started (the program
    // is closing); else False with errorMsg as HTML for the dialog. A failed
    // or cancelled download leaves no file behind.
    bool Download(QString &errorMsg);
    // Ends a running check or download (it then fails as cancelled).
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
    void ApplyStandardUrls();
    TDateTime Now() const;

    QPointer<TVxHttp> m_http;
    bool m_executing = false;
};

// Whether the program was started with the parameter "debug" (also "-debug"
// or "/debug", any letter case).
bool DebugParameterGiven();
