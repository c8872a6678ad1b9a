#pragma once

#include "vxlib/util/VxUtilErrors.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QIODevice;
class QNetworkAccessManager;
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslError>
#include <QTimer>

// A failed request. The message is German, for the user.
class EHttpError : public EVxError {
public:
    enum class Kind { Failed, ProxyPortMissing, Cancelled, TimedOut, TooLarge };
    explicit EHttpError(QString message, Kind kind = Kind::Failed) : EVxError(std::move(message)), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// A proxy host and port out of a proxy list text (see ParseProxyList).
struct TProxyHostPort {
    QString Host;
    int Port = 0;
    bool operator==(const TProxyHostPort &o) const { return Host == o.Host && Port == o.Port; }
};

// The proxy for scheme S in a list such as "proxy:8080" or
// "http=a:80;https=b:8443": an entry "S=" (letter case as written) narrows the
// list to its value; then the host is the text before the first ":" and the
// port the number after it (0 when it is none). No ":" gives no host.
TProxyHostPort ParseProxyList(const QString &list, const QString &scheme);

// The HTTP client every request to the maker's web server uses: redirects are
// followed (never from HTTPS down to HTTP), the proxy comes from ProxyParams,
// and HTTPS verifies the server's certificate against the system's trusted
// authorities (plus those of the file named by TAFELIX_EXTRA_CA, read once).
//
// A request runs in the background (Start, then Finished) or waits in a local
// event loop (Get), so the windows keep painting and taking input. Every
// request ends: a transfer that receives nothing for TransferTimeoutMs, an
// answer into memory that is not complete after DeadlineMs (a server that
// drips one byte at a time), and a download that brings less than
// MinBytesPerWindow in any RateWindowMs all end with an error; Abort ends a
// running one. An answer read into memory is refused as soon as it announces
// or delivers more than MaxBodyBytes; a download into a device streams and
// has no such cap.
class TVxHttp : public QObject {
    Q_OBJECT
public:
    struct TProxyParams {
        QString ProxyServer;
        int ProxyPort = 0;
        // Send the credentials from the first request on, unasked; filled-in
        // credentials answer the proxy's request for them either way.
        bool BasicAuthentication = false;
        QString ProxyUsername;
        QString ProxyPassword;
    };

    explicit TVxHttp(QObject *parent = nullptr);
    ~TVxHttp() override;

    TProxyParams ProxyParams;
    int TransferTimeoutMs = DefaultTransferTimeoutMs();
    // The whole answer into memory within this time (0: no limit).
    int DeadlineMs = DefaultDeadlineMs();
    // A download ends when it brings less than this in any window: 32 KB in
    // 30 s is about 1 KB/s.
    qint64 MinBytesPerWindow = 32 * 1024;
    int RateWindowMs = 30000;
    // The largest answer Get(url) takes into memory. The version file and
    // the contact data are a few KB; 512 KB leaves room and keeps a hostile
    // answer from filling the memory.
    static constexpr qint64 DefaultMaxBodyBytes = 512 * 1024;
    qint64 MaxBodyBytes = DefaultMaxBodyBytes;

    // GET into memory. Throws EHttpError.
    QByteArray Get(const QString &url);
    // GET into target, with WorkBegin and Work. Throws EHttpError; the bytes
    // written so far stay in target.
    void Get(const QString &url, QIODevice &target);

    // GET into memory in the background; Finished tells when it is over
    // (also for an address it refuses at once). Then Body() holds the answer
    // or ThrowFailure() throws what went wrong.
    void Start(const QString &url);
    const QByteArray &Body() const { return m_body; }
    bool Failed() const { return !m_failure.isEmpty(); }
    void ThrowFailure() const;

    // The address of the last request, after redirects.
    QUrl LastUrl() const { return m_lastUrl; }
    bool Busy() const { return m_reply != nullptr; }
    // Ends a running request; it fails with EHttpError of kind Cancelled.
    void Abort();

    // 30 s unless changed; applies to clients created afterwards.
    static int DefaultTransferTimeoutMs();
    static void SetDefaultTransferTimeoutMs(int ms);
    // 60 s unless changed; applies to clients created afterwards.
    static int DefaultDeadlineMs();
    static void SetDefaultDeadlineMs(int ms);
    // The extra authorities' file (TAFELIX_EXTRA_CA), empty when none.
    static QString ExtraCaFile();

Q_SIGNALS:
    // The transfer begins: the expected size in bytes (-1 unknown).
    void WorkBegin(qint64 max);
    // Bytes received so far.
    void Work(qint64 done);
    // A request is over (Body or ThrowFailure tell how).
    void Finished();

private:
    enum class Stop { None, Idle, Deadline, TooSlow, Aborted };
    void start(const QString &url, QIODevice *target);
    void wait();
    void finish();
    void stop(Stop why);
    void refuseWhenTooLarge(qint64 size);

    QNetworkAccessManager *m_nam = nullptr;
    QPointer<QNetworkReply> m_reply;
    QIODevice *m_target = nullptr;
    QTimer m_idle;
    QTimer m_deadline;
    QTimer m_rate;
    Stop m_stop = Stop::None;
    bool m_writeFailed = false;
    bool m_tooLarge = false;
    bool m_begun = false;
    qint64 m_received = 0;
    qint64 m_receivedAtWindow = 0;
    QList<QSslError> m_sslErrors;
    QUrl m_lastUrl;
    QUrl m_redirectingUrl;
    QString m_proxyHost;
    QByteArray m_body;
    QString m_failure;
    EHttpError::Kind m_failureKind = EHttpError::Kind::Failed;
};

// The proxy of the parameters (a host is set).
QNetworkProxy MakeProxy(const TVxHttp::TProxyParams &params);

// The hint for the network error text when the caller gives none.
QString DefaultProxyHint();

// The German text for a failed request (see the failure handling of the
// online services): the proxy-port text when a proxy host is set without a
// port; otherwise the failure's message ending with "." and, with a proxy,
// the question whether host:port is right, followed by the hint.
// *proxySpecific tells whether the port text was produced.
QString NetworkErrorText(const TVxHttp &client, const EVxError &failure, const QString &hint = DefaultProxyHint(),
                         bool *proxySpecific = nullptr);
