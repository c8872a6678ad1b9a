#pragma once

// Real servers on 127.0.0.1 for the tests of the online services: a test
// certificate authority made with openssl, HTTPS servers (python3), a server
// that accepts and never answers, and tinyproxy. A missing tool fails the
// test with a message naming it.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testservers {

// The test authority of this test program, made once; TAFELIX_EXTRA_CA
// names its certificate, so the program trusts it. Also a server certificate
// for 127.0.0.1 signed by it, and a self-signed one nobody trusts.
struct TestPki {
    QString caCert;
    QString serverCert;
    QString serverKey;
    QString untrustedCert;
    QString untrustedKey;
    QString error;   // not empty when something could not be made
};
const TestPki &pki();

// One server process; stopped with the object.
class Server {
public:
    enum class Kind { Https, Untrusted, Stall, Http };   // Http: plain, without TLS
    // root: the folder whose files are served (routes.json there, see the script).
    Server(Kind kind, const QString &root);
    ~Server();
    bool ok() const { return m_port > 0; }
    QString error() const { return m_error; }
    int port() const { return m_port; }
    // "https://127.0.0.1:<port>" ("http://" for Kind::Http)
    QString base() const;

private:
    QProcess m_proc;
    int m_port = 0;
    bool m_plain = false;
    QString m_error;
};

// tinyproxy on a free port, optionally asking for basic authentication.
class TinyProxy {
public:
    TinyProxy(const QString &user = QString(), const QString &password = QString());
    ~TinyProxy();
    bool ok() const { return m_port > 0; }
    QString error() const { return m_error; }
    int port() const { return m_port; }
    // The proxy's log so far (the requests it passed on).
    QString log() const;

private:
    QTemporaryDir m_dir;
    QProcess m_proc;
    int m_port = 0;
    QString m_error;
};

// Sets an environment variable for the object's lifetime.
class EnvVar {
public:
    EnvVar(const char *name, const QString &value);
    ~EnvVar();

private:
    QByteArray m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace testservers
