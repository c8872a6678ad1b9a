/*
 * Starts the helper processes and the test certificates that the online-service tests talk to on
 * 127.0.0.1. pki() builds the certificates once with openssl in a folder that lasts for the whole
 * test program and points TAFELIX_EXTRA_CA at the authority. Server hands those files to a python3
 * script chosen by kind and learns its port from the script's first output line. TinyProxy writes
 * a config for a free port, starts tinyproxy and probes until it accepts connections. Failures are
 * stored as error text instead of thrown; ok() is true only once a port above zero is known.
 */
#include "LocalServers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace testservers {

namespace {

// Returns an empty string on success, else a message naming the program; stdout and stderr are
// merged so the message carries both, and a run over 60 s counts as failed.
QString run(const QString &program, const QStringList &args, const QString &dir)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return QStringLiteral("%1 is not installed (scripts/deps test installs it)").arg(program);
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 %2 failed: %3").arg(program, args.join(' '), QString::fromLocal8Bit(p.readAll()));
    return QString();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

TestPki makePki()
{
    // Static, so the key and certificate files outlive makePki and stay for every server the
    // program starts.
    static QTemporaryDir dir;   // lives as long as the test program
    TestPki p;
    const QString d = dir.path();
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    writeFile(d + "/server.ext", "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                                 "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n");
    // Four openssl steps in order: each runs only while err is still empty, so the first failure
    // skips the rest and becomes p.error.
    QString err = run("openssl", QStringList{"req", "-x509"} + ec
                                     + QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                                                   "/CN=Tafelix Test CA", "-addext",
                                                   "basicConstraints=critical,CA:TRUE", "-addext",
                                                   "keyUsage=critical,keyCertSign,cRLSign"},
                      d);
    if (err.isEmpty())
        err = run("openssl", QStringList{"req"} + ec
                                 + QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"},
                  d);
    if (err.isEmpty())
        err = run("openssl", {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                              "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext"},
                  d);
    // Self-signed and not from the test CA, so a client trusting only that CA must reject it.
    if (err.isEmpty())
        err = run("openssl", QStringList{"req", "-x509"} + ec
                                 + QStringList{"-keyout", "untrusted.key", "-out", "untrusted.pem", "-days", "2",
                                               "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                  d);
    // The paths are filled even after a failure; callers look at error first.
    p.error = err;
    p.caCert = d + "/ca.pem";
    p.serverCert = d + "/server.pem";
    p.serverKey = d + "/server.key";
    p.untrustedCert = d + "/untrusted.pem";
    p.untrustedKey = d + "/untrusted.key";
    // TAFELIX_EXTRA_CA is set only when every file was made.
    if (err.isEmpty())
        qputenv("TAFELIX_EXTRA_CA", QFile::encodeName(p.caCert));
    return p;
}

// Binding to port 0 lets the system pick a free port, which is released again when s is destroyed;
// another process may take it before tinyproxy binds. 0 means listen failed.
int freePort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}

} // namespace

const TestPki &pki()
{
    static const TestPki p = makePki();
    return p;
}

Server::Server(Kind kind, const QString &root)
{
    if (QStandardPaths::findExecutable("python3").isEmpty()) {
        m_error = "python3 is not installed (scripts/deps test installs it)";
        return;
    }
    const TestPki &keys = pki();
    // A Stall server is started without certificate arguments, so a certificate failure does not
    // stop it.
    if (!keys.error.isEmpty() && kind != Kind::Stall) {
        m_error = keys.error;
        return;
    }
    QStringList args{QStringLiteral(TAFELIX_TEST_SERVER_SCRIPT), "--root", root};
    if (kind == Kind::Https)
        args << "--cert" << keys.serverCert << "--key" << keys.serverKey;
    else if (kind == Kind::Untrusted)
        args << "--cert" << keys.untrustedCert << "--key" << keys.untrustedKey;
    else if (kind == Kind::Stall)
        args << "--stall";
    // Only Http is plain; base() gives https for Https, Untrusted and Stall.
    m_plain = kind == Kind::Http;
    m_proc.setProcessChannelMode(QProcess::SeparateChannels);
    m_proc.start("python3", args);
    if (!m_proc.waitForStarted(10000)) {
        m_error = "python3 did not start";
        return;
    }
    QElapsedTimer t;
    t.start();
    QByteArray line;
    // readLine can return part of a line, so pieces are joined until a newline arrives, 20 s pass,
    // or the process ends with nothing left to read.
    while (t.elapsed() < 20000 && !line.endsWith('\n')) {
        if (!m_proc.waitForReadyRead(500) && m_proc.state() != QProcess::Running)
            break;
        line += m_proc.readLine();
    }
    // The script announces its port as "PORT <n>"; any other first line leaves m_port at 0 and the
    // error quotes it with stderr.
    if (line.startsWith("PORT "))
        m_port = line.mid(5).trimmed().toInt();
    if (m_port <= 0)
        m_error = "test server did not start: " + QString::fromLocal8Bit(line + m_proc.readAllStandardError());
}

Server::~Server()
{
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.kill();
        m_proc.waitForFinished(5000);
    }
}

QString Server::base() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_plain ? QLatin1String("http") : QLatin1String("https")).arg(m_port);
}

TinyProxy::TinyProxy(const QString &user, const QString &password)
{
    const QString exe = QStandardPaths::findExecutable("tinyproxy", {"/usr/bin", "/usr/sbin", "/bin", "/sbin"});
    if (exe.isEmpty()) {
        m_error = "tinyproxy is not installed (scripts/deps test installs it)";
        return;
    }
    // Up to three tries, each with a new port, since a port from freePort may be taken before
    // tinyproxy binds it.
    for (int attempt = 0; attempt < 3 && m_port == 0; ++attempt) {
        const int port = freePort();
        QByteArray conf = "Port " + QByteArray::number(port) + "\nListen 127.0.0.1\nTimeout 30\nMaxClients 20\n"
                          "Allow 127.0.0.1\nLogLevel Connect\nLogFile \"" + QFile::encodeName(m_dir.filePath("log")) + "\"\n";
        // Basic authentication is only configured when a user name is given.
        if (!user.isEmpty())
            conf += "BasicAuth " + user.toUtf8() + " " + password.toUtf8() + "\n";
        writeFile(m_dir.filePath("tinyproxy.conf"), conf);
        m_proc.start(exe, {"-d", "-c", m_dir.filePath("tinyproxy.conf")});
        if (!m_proc.waitForStarted(10000))
            continue;
        // Listening once a connection is accepted.
        QElapsedTimer t;
        t.start();
        // Tries a connection every 50 ms or so for up to 10 s, giving up early if tinyproxy exits.
        while (t.elapsed() < 10000 && m_proc.state() == QProcess::Running) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(port));
            if (probe.waitForConnected(200)) {
                m_port = port;
                break;
            }
            QThread::msleep(50);
        }
        // A failed attempt is killed so m_proc can be started again on the next try.
        if (m_port == 0) {
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
    }
    if (m_port == 0)
        m_error = "tinyproxy did not start: " + QString::fromLocal8Bit(m_proc.readAll());
}

TinyProxy::~TinyProxy()
{
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.kill();
        m_proc.waitForFinished(5000);
    }
}

QString TinyProxy::log() const
{
    QFile f(m_dir.filePath("log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

// m_had tells an unset variable from one set to an empty value, so the destructor restores exactly
// the earlier state.
EnvVar::EnvVar(const char *name, const QString &value)
    : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value.toUtf8());
}

EnvVar::~EnvVar()
{
    if (m_had)
        qputenv(m_name.constData(), m_old);
    else
        qunsetenv(m_name.constData());
}

} // namespace testservers
