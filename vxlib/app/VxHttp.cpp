/*
 * Runs one HTTP or HTTPS GET at a time, either collecting the body in memory up to MaxBodyBytes or
 * streaming it into a caller's device. start checks the address and proxy, resets the per-transfer
 * state and wires the reply's signals; timers end a transfer that goes idle, passes its deadline
 * or arrives too slowly. Every end goes through finish, which turns the outcome into a translated
 * failure text and kind and emits Finished. Get waits in a nested event loop and throws; Start
 * returns at once. Free functions parse proxy lists, build a Qt proxy and word errors.
 */
#include "VxHttp.h"

#include <QCoreApplication>

#include <QEventLoop>
#include <QFile>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QTimer>

namespace {

// Process-wide defaults in milliseconds, read and changed through the static accessors below.
int g_defaultTimeoutMs = 30000;
int g_defaultDeadlineMs = 60000;

QString hostOf(const QUrl &url)
{
    return url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
}

// The system's trusted authorities plus the extra ones, made once.
QSslConfiguration tlsConfiguration()
{
    // Built on first use and shared by every https request; a file that yields no PEM certificates
    // leaves the system authorities alone.
    static const QSslConfiguration conf = [] {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setPeerVerifyMode(QSslSocket::VerifyPeer);
        const QString extra = TVxHttp::ExtraCaFile();
        if (!extra.isEmpty()) {
            const QList<QSslCertificate> certs = QSslCertificate::fromPath(extra, QSsl::Pem);
            if (!certs.isEmpty())
                c.addCaCertificates(certs);
        }
        return c;
    }();
    return conf;
}

QString replyFailure(QNetworkReply &reply, const QUrl &url, const QString &proxyHost, const QList<QSslError> &sslErrors)
{
    const QString host = hostOf(url);
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP status of 400 or more is reported before the network error kind, with the reason
    // phrase in parentheses when the server sent one.
    if (status >= 400) {
        const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return QCoreApplication::translate("VxHttp", "Der Server %1 meldet den Fehler %2%3.")
            .arg(host)
            .arg(status)
            .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
    }
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QCoreApplication::translate("VxHttp", "Der Server %1 hat die Verbindung abgelehnt.").arg(host);
    case QNetworkReply::HostNotFoundError:
        return QCoreApplication::translate("VxHttp", "Der Server %1 wurde nicht gefunden.").arg(host);
    case QNetworkReply::RemoteHostClosedError:
        return QCoreApplication::translate("VxHttp", "Der Server %1 hat die Verbindung vorzeitig beendet.").arg(host);
    case QNetworkReply::SslHandshakeFailedError:
        // A certificate problem captured from sslErrors tells more than the generic handshake
        // text, so the first one is shown when any was captured.
        if (!sslErrors.isEmpty())
            return QCoreApplication::translate("VxHttp", "Die sichere Verbindung zu %1 ist fehlgeschlagen: Das Zertifikat des Servers "
                                  "ist nicht vertrauenswürdig (%2).")
                .arg(host, sslErrors.first().errorString());
        return QCoreApplication::translate("VxHttp", "Die sichere Verbindung zu %1 ist fehlgeschlagen (%2).").arg(host, reply.errorString());
    case QNetworkReply::ProxyConnectionRefusedError:
        return QCoreApplication::translate("VxHttp", "Der Proxy-Server %1 hat die Verbindung abgelehnt.").arg(proxyHost);
    case QNetworkReply::ProxyNotFoundError:
        return QCoreApplication::translate("VxHttp", "Der Proxy-Server %1 wurde nicht gefunden.").arg(proxyHost);
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QCoreApplication::translate("VxHttp", "Der Proxy-Server %1 verlangt eine Anmeldung mit gültigem Benutzernamen und Passwort.")
            .arg(proxyHost);
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError:
        return QCoreApplication::translate("VxHttp", "Der Proxy-Server %1 hat die Verbindung beendet.").arg(proxyHost);
    case QNetworkReply::TooManyRedirectsError:
        return QCoreApplication::translate("VxHttp", "Der Server %1 leitet zu oft weiter.").arg(host);
    case QNetworkReply::UnknownProxyError:
    case QNetworkReply::UnknownNetworkError:
        // A proxy that turns the connection down (a wrong password, a closed port) lands here.
        if (!proxyHost.isEmpty())
            return QCoreApplication::translate("VxHttp", "Der Proxy-Server %1 hat die Verbindung abgewiesen (%2).").arg(proxyHost, reply.errorString());
        return QCoreApplication::translate("VxHttp", "Die Verbindung zu %1 ist fehlgeschlagen (%2).").arg(host, reply.errorString());
    default:
        return QCoreApplication::translate("VxHttp", "Die Verbindung zu %1 ist fehlgeschlagen (%2).").arg(host, reply.errorString());
    }
}

} // namespace

TProxyHostPort ParseProxyList(const QString &list, const QString &scheme)
{
    // Without a scheme= entry the whole list is taken as one host:port; for https,
    // "http=a:80;https=b:8080" and plain "b:8080" both give host b and port 8080.
    QString p = list;
    const QString key = scheme + QLatin1Char('=');
    const int at = p.indexOf(key);
    if (at >= 0) {
        p = p.mid(at + key.size());
        const int end = p.indexOf(QLatin1Char(';'));
        if (end >= 0)
            p = p.left(end);
    }
    const int colon = p.indexOf(QLatin1Char(':'));
    // No colon gives an empty host, which callers take as no proxy; a port that does not parse, as
    // in "b:x", becomes 0.
    if (colon < 0)
        return {};
    bool ok = false;
    const int port = p.mid(colon + 1).toInt(&ok);
    return {p.left(colon), ok ? port : 0};
}

TVxHttp::TVxHttp(QObject *parent) : QObject(parent), m_nam(new QNetworkAccessManager(this))
{
    m_idle.setSingleShot(true);
    m_deadline.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] { stop(Stop::Idle); });
    connect(&m_deadline, &QTimer::timeout, this, [this] { stop(Stop::Deadline); });
    // Each rate window compares the bytes received since the previous window with
    // MinBytesPerWindow; with a minimum of 4096 and 3000 bytes in one window, the transfer stops
    // as too slow.
    connect(&m_rate, &QTimer::timeout, this, [this] {
        if (m_received - m_receivedAtWindow < MinBytesPerWindow)
            stop(Stop::TooSlow);
        m_receivedAtWindow = m_received;
    });
}

TVxHttp::~TVxHttp()
{
    // Disconnecting first keeps the reply's finished signal from reaching finish on an object
    // being destroyed; the reply itself is deleted later from the event loop.
    if (m_reply) {
        // Nobody waits for the outcome any more.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

int TVxHttp::DefaultTransferTimeoutMs() { return g_defaultTimeoutMs; }
void TVxHttp::SetDefaultTransferTimeoutMs(int ms) { g_defaultTimeoutMs = ms; }
int TVxHttp::DefaultDeadlineMs() { return g_defaultDeadlineMs; }
void TVxHttp::SetDefaultDeadlineMs(int ms) { g_defaultDeadlineMs = ms; }

QString TVxHttp::ExtraCaFile()
{
    static const QString file = qEnvironmentVariable("TAFELIX_EXTRA_CA");
    return file;
}

void TVxHttp::Abort()
{
    stop(Stop::Aborted);
}

void TVxHttp::stop(Stop why)
{
    // Only a running transfer can be stopped, and the first reason wins, so finish reports the
    // stop that actually ended it.
    if (!m_reply || m_stop != Stop::None)
        return;
    m_stop = why;
    m_reply->abort();
}

QByteArray TVxHttp::Get(const QString &url)
{
    // start throws for a bad address or proxy before any request is sent, and wait throws for a
    // failed transfer.
    start(url, nullptr);
    wait();
    return m_body;
}

void TVxHttp::Get(const QString &url, QIODevice &target)
{
    start(url, &target);
    wait();
}

void TVxHttp::Start(const QString &url)
{
    try {
        // Errors found before any request is sent are stored like a transfer's failure, and
        // Finished is queued so callers that connect after Start still receive it.
        start(url, nullptr);
    } catch (const EHttpError &e) {
        m_failure = e.message();
        m_failureKind = e.kind();
        // Told from the event loop, as a request that ran would be.
        QMetaObject::invokeMethod(this, &TVxHttp::Finished, Qt::QueuedConnection);
    }
}

void TVxHttp::ThrowFailure() const
{
    if (!m_failure.isEmpty())
        throw EHttpError(m_failure, m_failureKind);
}

void TVxHttp::wait()
{
    // The nested loop runs until finish emits Finished; the stored failure, if any, is thrown
    // afterwards.
    if (m_reply) {
        QEventLoop loop;
        connect(this, &TVxHttp::Finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    ThrowFailure();
}

void TVxHttp::start(const QString &address, QIODevice *target)
{
    // One transfer at a time; finish clears m_reply before emitting Finished, so a Finished
    // handler may start the next one.
    if (m_reply)
        throw EHttpError(QCoreApplication::translate("VxHttp", "Es läuft bereits eine Übertragung."));
    m_failure.clear();
    m_failureKind = EHttpError::Kind::Failed;
    m_body.clear();
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    m_lastUrl = url;
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw EHttpError(QCoreApplication::translate("VxHttp", "Die Adresse \"%1\" ist ungültig.").arg(address));
    const QString proxyHost = ProxyParams.ProxyServer.trimmed();
    // A proxy host without a port gets its own kind, which NetworkErrorText turns into
    // instructions about the settings.
    if (!proxyHost.isEmpty() && ProxyParams.ProxyPort <= 0)
        throw EHttpError(QCoreApplication::translate("VxHttp", "Für den Proxy-Server %1 ist kein Port angegeben.").arg(proxyHost),
                         EHttpError::Kind::ProxyPortMissing);
    if (ProxyParams.ProxyPort > 65535)
        throw EHttpError(QCoreApplication::translate("VxHttp", "Der Port %1 des Proxy-Servers ist ungültig.").arg(ProxyParams.ProxyPort));
    if (scheme == QLatin1String("https") && !QSslSocket::supportsSsl())
        throw EHttpError(QCoreApplication::translate("VxHttp", "Für sichere Verbindungen fehlt die TLS-Bibliothek (OpenSSL)."));

    if (proxyHost.isEmpty()) {
        // Set for every request, since the manager lives on between transfers and would otherwise
        // keep an earlier proxy.
        m_nam->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    } else {
        m_nam->setProxy(MakeProxy(ProxyParams));
    }

    QNetworkRequest request(url);
    // This policy follows redirects but refuses a step from https to http, which finish sees as
    // InsecureRedirectError.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(15);
    if (scheme == QLatin1String("https"))
        request.setSslConfiguration(tlsConfiguration());

    // The per-transfer state is reset only after every check has passed.
    m_target = target;
    m_stop = Stop::None;
    m_writeFailed = false;
    m_tooLarge = false;
    m_begun = false;
    m_received = 0;
    m_receivedAtWindow = 0;
    m_sslErrors.clear();
    m_redirectingUrl = url;
    m_proxyHost = proxyHost;
    QNetworkReply *reply = m_nam->get(request);
    m_reply = reply;

    // The idle timer restarts on each sign of life below; the deadline applies only to in-memory
    // bodies and the rate check only to streaming into a device, each only when its settings are
    // positive.
    m_idle.setInterval(TransferTimeoutMs);
    m_idle.start();
    if (!target && DeadlineMs > 0)
        m_deadline.start(DeadlineMs);
    if (target && MinBytesPerWindow > 0 && RateWindowMs > 0)
        m_rate.start(RateWindowMs);

    auto alive = [this] { m_idle.start(); };
    connect(reply, &QNetworkReply::metaDataChanged, this, alive);
    connect(reply, &QNetworkReply::encrypted, this, alive);
    // Tracks the server that is answering now, so errors and refused redirects name it rather than
    // the first address.
    connect(reply, &QNetworkReply::redirected, this, [this, alive](const QUrl &next) {
        alive();
        // The next answer comes from there; an unsafe redirect is that server's.
        m_redirectingUrl = next;
    });
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errors) { m_sslErrors = errors; });
    // A length announced beyond the cap ends the request before the body.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid())
            refuseWhenTooLarge(announced.toLongLong());
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // WorkBegin is emitted once, with the first reported total, which Qt gives as -1 when the
        // length is unknown.
        if (!m_begun) {
            m_begun = true;
            Q_EMIT WorkBegin(total);
        }
        Q_EMIT Work(received);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        m_idle.start();
        if (m_tooLarge || m_writeFailed)
            return;
        const QByteArray chunk = m_reply->read(qMax<qint64>(m_reply->bytesAvailable(), 0));
        m_received += chunk.size();
        if (m_target) {
            // A short write means the device could not take the data; the transfer is aborted and
            // finish reports the write failure.
            if (m_target->write(chunk) != chunk.size()) {
                m_writeFailed = true;
                m_reply->abort();
            }
        } else {
            // Taken in pieces, so the whole answer is never held twice.
            refuseWhenTooLarge(m_body.size() + chunk.size());
            if (!m_tooLarge)
                m_body += chunk;
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this] { finish(); });
}

void TVxHttp::refuseWhenTooLarge(qint64 size)
{
    if (!m_target && size > MaxBodyBytes && !m_tooLarge) {
        m_tooLarge = true;
        m_reply->abort();
    }
}

void TVxHttp::finish()
{
    QNetworkReply *reply = m_reply;
    // All timers stop first, so none can set a stop reason after the outcome is decided.
    m_idle.stop();
    m_deadline.stop();
    m_rate.stop();
    m_lastUrl = reply->url();
    const QNetworkReply::NetworkError error = reply->error();
    const bool stopped = m_stop != Stop::None;
    if (m_target && !m_writeFailed && !stopped && error == QNetworkReply::NoError) {
        const QByteArray rest = reply->readAll();
        if (m_target->write(rest) != rest.size())
            m_writeFailed = true;
    }
    if (!m_target && !m_tooLarge && !stopped && error == QNetworkReply::NoError) {
        // At most one byte beyond the cap is read: with a cap of 1000 and 990 held, 11 are read,
        // and a body over 1000 or bytes left unread mark it too large.
        m_body += reply->read(MaxBodyBytes + 1 - m_body.size());
        if (m_body.size() + reply->bytesAvailable() > MaxBodyBytes)
            m_tooLarge = true;
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const QString host = hostOf(m_lastUrl);
    QString failure;
    EHttpError::Kind kind = EHttpError::Kind::Failed;
    // The checks run in a fixed order, so an abort caused here (size, write, timers, Abort) is
    // reported ahead of the network error that abort produces.
    if (m_tooLarge) {
        kind = EHttpError::Kind::TooLarge;
        failure = QCoreApplication::translate("VxHttp", "Die Antwort des Servers %1 ist zu groß (mehr als %2 KB); sie wird nicht gelesen.")
                      .arg(host)
                      .arg(MaxBodyBytes / 1024);
    } else if (m_writeFailed) {
        failure = QCoreApplication::translate("VxHttp", "Die empfangenen Daten konnten nicht gespeichert werden.");
    } else if (m_stop == Stop::Idle) {
        kind = EHttpError::Kind::TimedOut;
        // Seconds are rounded up, so 30000 ms shows as 30 and 30500 ms as 31.
        failure = QCoreApplication::translate("VxHttp", "Der Server %1 antwortet nicht (Zeitüberschreitung nach %2 Sekunden).")
                      .arg(host)
                      .arg((TransferTimeoutMs + 999) / 1000);
    } else if (m_stop == Stop::Deadline) {
        kind = EHttpError::Kind::TimedOut;
        failure = QCoreApplication::translate("VxHttp", "Der Server %1 hat nicht innerhalb von %2 Sekunden vollständig geantwortet.")
                      .arg(host)
                      .arg((DeadlineMs + 999) / 1000);
    } else if (m_stop == Stop::TooSlow) {
        kind = EHttpError::Kind::TimedOut;
        failure = QCoreApplication::translate("VxHttp", "Der Server %1 liefert zu langsam (weniger als %2 KB in %3 Sekunden).")
                      .arg(host)
                      .arg(qMax<qint64>(1, MinBytesPerWindow / 1024))
                      .arg((RateWindowMs + 999) / 1000);
    } else if (m_stop == Stop::Aborted) {
        kind = EHttpError::Kind::Cancelled;
        failure = QCoreApplication::translate("VxHttp", "Die Übertragung wurde abgebrochen.");
    } else if (error == QNetworkReply::InsecureRedirectError) {
        // The refused target is in the last answer's Location header.
        const QUrl to = QUrl::fromEncoded(reply->rawHeader("Location"));
        // The Location header may be relative, so it is resolved against the server that sent it.
        failure = QCoreApplication::translate("VxHttp", "Der Server %1 leitet auf die unsichere Adresse %2 weiter.")
                      .arg(hostOf(m_redirectingUrl), m_redirectingUrl.resolved(to).toString());
    } else if (error != QNetworkReply::NoError) {
        failure = replyFailure(*reply, m_redirectingUrl, m_proxyHost, m_sslErrors);
    } else if (!m_target && length.isValid() && m_body.size() < length.toLongLong()) {
        // A body shorter than the announced Content-Length still counts as a failure when Qt
        // reports no error.
        failure = QCoreApplication::translate("VxHttp", "Die Übertragung von %1 ist unvollständig.").arg(host);
    }
    // A failed transfer never leaves a partial body for Get to return.
    if (!failure.isEmpty())
        m_body.clear();
    m_failure = failure;
    m_failureKind = kind;
    m_target = nullptr;
    // Cleared before Finished so handlers see the transfer as over; the reply is disconnected
    // first so its later signals reach nothing here.
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    Q_EMIT Finished();
}

QNetworkProxy MakeProxy(const TVxHttp::TProxyParams &params)
{
    // The port fits quint16 because start refuses proxy ports outside 1 to 65535 before this is
    // called.
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, params.ProxyServer.trimmed(), quint16(params.ProxyPort));
    // Filled-in credentials answer the proxy's request for them; with basic
    // authentication they go along from the first request, unasked.
    if (!params.ProxyUsername.isEmpty() || !params.ProxyPassword.isEmpty()) {
        proxy.setUser(params.ProxyUsername);
        proxy.setPassword(params.ProxyPassword);
        // With BasicAuthentication the header carries user:password in UTF-8 and Base64, so it
        // goes with the first request instead of waiting for the proxy to ask.
        if (params.BasicAuthentication)
            proxy.setRawHeader("Proxy-Authorization",
                               "Basic " + (params.ProxyUsername + QLatin1Char(':') + params.ProxyPassword).toUtf8().toBase64());
    }
    return proxy;
}

QString DefaultProxyHint()
{
    return QCoreApplication::translate("VxHttp", "Die Proxy-Einstellungen finden Sie in den Windows-Internetoptionen.");
}

QString NetworkErrorText(const TVxHttp &client, const EVxError &failure, const QString &hint, bool *proxySpecific)
{
    const QString host = client.ProxyParams.ProxyServer.trimmed();
    const auto *http = dynamic_cast<const EHttpError *>(&failure);
    // A missing proxy port is answered with instructions instead of the failure text, and
    // proxySpecific, when given, says so.
    if (!host.isEmpty() && http && http->kind() == EHttpError::Kind::ProxyPortMissing) {
        if (proxySpecific)
            *proxySpecific = true;
        return QCoreApplication::translate("VxHttp", "Es ist der Proxy-Server %1 angegeben. Der Port fehlt jedoch. Entfernen Sie den "
                              "Proxy-Server oder geben einen Port an. ")
                   .arg(host)
               + hint;
    }
    if (proxySpecific)
        *proxySpecific = false;
    QString text = failure.message();
    // Trailing line breaks are trimmed and a full stop ensured, so "Timeout\r\n" becomes
    // "Timeout." before anything is appended.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    // The proxy question is added only when a proxy host is set, with the host and port as
    // configured.
    if (!host.isEmpty())
        text += QCoreApplication::translate("VxHttp", "\r\n\r\nIst Ihre Proxy-Server-Einstellung %1:%2 korrekt? ")
                    .arg(host)
                    .arg(client.ProxyParams.ProxyPort)
                + hint;
    return text;
}
