#include "VxHttp.h"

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

int g_defaultTimeoutMs = 30000;

QString hostOf(const QUrl &url)
{
    return url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
}

// The system's trusted authorities plus the extra ones, made once.
QSslConfiguration tlsConfiguration()
{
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
    if (status >= 400) {
        const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return QStringLiteral("Der Server %1 meldet den Fehler %2%3.")
            .arg(host)
            .arg(status)
            .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
    }
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Der Server %1 hat die Verbindung abgelehnt.").arg(host);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Der Server %1 wurde nicht gefunden.").arg(host);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Der Server %1 hat die Verbindung vorzeitig beendet.").arg(host);
    case QNetworkReply::SslHandshakeFailedError:
        if (!sslErrors.isEmpty())
            return QStringLiteral("Die sichere Verbindung zu %1 ist fehlgeschlagen: Das Zertifikat des Servers "
                                  "ist nicht vertrauenswürdig (%2).")
                .arg(host, sslErrors.first().errorString());
        return QStringLiteral("Die sichere Verbindung zu %1 ist fehlgeschlagen (%2).").arg(host, reply.errorString());
    case QNetworkReply::ProxyConnectionRefusedError:
        return QStringLiteral("Der Proxy-Server %1 hat die Verbindung abgelehnt.").arg(proxyHost);
    case QNetworkReply::ProxyNotFoundError:
        return QStringLiteral("Der Proxy-Server %1 wurde nicht gefunden.").arg(proxyHost);
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("Der Proxy-Server %1 verlangt eine Anmeldung mit gültigem Benutzernamen und Passwort.")
            .arg(proxyHost);
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError:
        return QStringLiteral("Der Proxy-Server %1 hat die Verbindung beendet.").arg(proxyHost);
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("Der Server %1 leitet auf zu viele oder auf unsichere Adressen weiter.").arg(host);
    case QNetworkReply::UnknownProxyError:
    case QNetworkReply::UnknownNetworkError:
        // A proxy that turns the connection down (a wrong password, a closed port) lands here.
        if (!proxyHost.isEmpty())
            return QStringLiteral("Der Proxy-Server %1 hat die Verbindung abgewiesen (%2).").arg(proxyHost, reply.errorString());
        return QStringLiteral("Die Verbindung zu %1 ist fehlgeschlagen (%2).").arg(host, reply.errorString());
    default:
        return QStringLiteral("Die Verbindung zu %1 ist fehlgeschlagen (%2).").arg(host, reply.errorString());
    }
}

} // namespace

TProxyHostPort ParseProxyList(const QString &list, const QString &scheme)
{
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
    if (colon < 0)
        return {};
    bool ok = false;
    const int port = p.mid(colon + 1).toInt(&ok);
    return {p.left(colon), ok ? port : 0};
}

TVxHttp::TVxHttp(QObject *parent) : QObject(parent), m_nam(new QNetworkAccessManager(this)) {}

TVxHttp::~TVxHttp()
{
    Abort();
}

int TVxHttp::DefaultTransferTimeoutMs() { return g_defaultTimeoutMs; }
void TVxHttp::SetDefaultTransferTimeoutMs(int ms) { g_defaultTimeoutMs = ms; }

QString TVxHttp::ExtraCaFile()
{
    static const QString file = qEnvironmentVariable("TAFELIX_EXTRA_CA");
    return file;
}

void TVxHttp::Abort()
{
    if (m_reply) {
        m_aborted = true;
        m_reply->abort();
    }
}

QByteArray TVxHttp::Get(const QString &url)
{
    QByteArray data;
    run(url, nullptr, &data);
    return data;
}

void TVxHttp::Get(const QString &url, QIODevice &target)
{
    run(url, &target, nullptr);
}

void TVxHttp::run(const QString &address, QIODevice *target, QByteArray *memory)
{
    if (m_reply)
        throw EHttpError(QStringLiteral("Es läuft bereits eine Übertragung."));
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    m_lastUrl = url;
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw EHttpError(QStringLiteral("Die Adresse \"%1\" ist ungültig.").arg(address));
    const QString proxyHost = ProxyParams.ProxyServer.trimmed();
    if (!proxyHost.isEmpty() && ProxyParams.ProxyPort <= 0)
        throw EHttpError(QStringLiteral("Für den Proxy-Server %1 ist kein Port angegeben.").arg(proxyHost),
                         EHttpError::Kind::ProxyPortMissing);
    if (ProxyParams.ProxyPort > 65535)
        throw EHttpError(QStringLiteral("Der Port %1 des Proxy-Servers ist ungültig.").arg(ProxyParams.ProxyPort));
    if (scheme == QLatin1String("https") && !QSslSocket::supportsSsl())
        throw EHttpError(QStringLiteral("Für sichere Verbindungen fehlt die TLS-Bibliothek (OpenSSL)."));

    if (proxyHost.isEmpty()) {
        m_nam->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    } else {
        QNetworkProxy proxy(QNetworkProxy::HttpProxy, proxyHost, quint16(ProxyParams.ProxyPort));
        if (ProxyParams.BasicAuthentication) {
            proxy.setUser(ProxyParams.ProxyUsername);
            proxy.setPassword(ProxyParams.ProxyPassword);
        }
        m_nam->setProxy(proxy);
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(15);
    if (scheme == QLatin1String("https"))
        request.setSslConfiguration(tlsConfiguration());

    m_aborted = false;
    bool timedOut = false;
    bool writeFailed = false;
    bool begun = false;
    QList<QSslError> sslErrors;
    QNetworkReply *reply = m_nam->get(request);
    m_reply = reply;

    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.setInterval(TransferTimeoutMs);
    connect(&watchdog, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    auto alive = [&watchdog] { watchdog.start(); };
    connect(reply, &QNetworkReply::metaDataChanged, &watchdog, alive);
    connect(reply, &QNetworkReply::encrypted, &watchdog, alive);
    connect(reply, &QNetworkReply::redirected, &watchdog, alive);
    connect(reply, &QNetworkReply::sslErrors, reply, [&](const QList<QSslError> &errors) { sslErrors = errors; });
    connect(reply, &QNetworkReply::downloadProgress, this, [&](qint64 received, qint64 total) {
        watchdog.start();
        if (!begun) {
            begun = true;
            Q_EMIT WorkBegin(total);
        }
        Q_EMIT Work(received);
    });
    bool tooLarge = false;
    QByteArray body;
    auto refuseWhenTooLarge = [&](qint64 size) {
        if (memory && size > MaxBodyBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    };
    // A length announced beyond the cap ends the request before the body.
    connect(reply, &QNetworkReply::metaDataChanged, this, [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid())
            refuseWhenTooLarge(announced.toLongLong());
    });
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        watchdog.start();
        if (tooLarge || writeFailed)
            return;
        const QByteArray chunk = reply->read(qMax<qint64>(reply->bytesAvailable(), 0));
        if (target) {
            if (target->write(chunk) != chunk.size()) {
                writeFailed = true;
                reply->abort();
            }
        } else if (memory) {
            // Taken in pieces, so the whole answer is never held twice.
            refuseWhenTooLarge(body.size() + chunk.size());
            if (!tooLarge)
                body += chunk;
        }
    });

    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    watchdog.start();
    if (!reply->isFinished())
        loop.exec(HoldUserInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    watchdog.stop();

    m_lastUrl = reply->url();
    const QNetworkReply::NetworkError error = reply->error();
    if (target && !writeFailed && error == QNetworkReply::NoError) {
        const QByteArray rest = reply->readAll();
        if (target->write(rest) != rest.size())
            writeFailed = true;
    }
    if (memory && !tooLarge && error == QNetworkReply::NoError && !m_aborted && !timedOut) {
        body += reply->read(MaxBodyBytes + 1 - body.size());
        refuseWhenTooLarge(body.size() + reply->bytesAvailable());
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    QString failure;
    EHttpError::Kind kind = EHttpError::Kind::Failed;
    if (tooLarge) {
        kind = EHttpError::Kind::TooLarge;
        failure = QStringLiteral("Die Antwort des Servers %1 ist zu groß (mehr als %2 KB); sie wird nicht gelesen.")
                      .arg(hostOf(m_lastUrl))
                      .arg(MaxBodyBytes / 1024);
    } else if (writeFailed) {
        failure = QStringLiteral("Die empfangenen Daten konnten nicht gespeichert werden.");
    } else if (timedOut) {
        kind = EHttpError::Kind::TimedOut;
        failure = QStringLiteral("Der Server %1 antwortet nicht (Zeitüberschreitung nach %2 Sekunden).")
                      .arg(hostOf(url))
                      .arg((TransferTimeoutMs + 999) / 1000);
    } else if (m_aborted) {
        kind = EHttpError::Kind::Cancelled;
        failure = QStringLiteral("Die Übertragung wurde abgebrochen.");
    } else if (error != QNetworkReply::NoError) {
        failure = replyFailure(*reply, m_lastUrl, proxyHost, sslErrors);
    } else if (memory && length.isValid() && body.size() < length.toLongLong()) {
        failure = QStringLiteral("Die Übertragung von %1 ist unvollständig.").arg(hostOf(m_lastUrl));
    }
    m_reply = nullptr;
    reply->disconnect(this);
    reply->disconnect(&loop);
    reply->deleteLater();
    if (!failure.isEmpty())
        throw EHttpError(failure, kind);
    if (memory)
        *memory = body;
}

QString DefaultProxyHint()
{
    return QStringLiteral("Die Proxy-Einstellungen finden Sie in den Windows-Internetoptionen.");
}

QString NetworkErrorText(const TVxHttp &client, const EVxError &failure, const QString &hint, bool *proxySpecific)
{
    const QString host = client.ProxyParams.ProxyServer.trimmed();
    const auto *http = dynamic_cast<const EHttpError *>(&failure);
    if (!host.isEmpty() && http && http->kind() == EHttpError::Kind::ProxyPortMissing) {
        if (proxySpecific)
            *proxySpecific = true;
        return QStringLiteral("Es ist der Proxy-Server %1 angegeben. Der Port fehlt jedoch. Entfernen Sie den "
                              "Proxy-Server oder geben einen Port an. ")
                   .arg(host)
               + hint;
    }
    if (proxySpecific)
        *proxySpecific = false;
    QString text = failure.message();
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    if (!host.isEmpty())
        text += QStringLiteral("\r\n\r\nIst Ihre Proxy-Server-Einstellung %1:%2 korrekt? ")
                    .arg(host)
                    .arg(client.ProxyParams.ProxyPort)
                + hint;
    return text;
}
