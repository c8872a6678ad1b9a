// The HTTP recipe against real servers on 127.0.0.1: verified TLS, redirects,
// the transfer time-out, cancelling, tinyproxy with and without sign-in, and
// answers too large to take into memory.
#include "AppFixture.h"

#include "vxlib/app/VxHttp.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

using testservers::EnvVar;
using testservers::Server;
using testservers::TinyProxy;

namespace {

// Returns the message of the EHttpError that Get throws, or an empty string if Get succeeds, so a
// text comparison against a successful request fails. kind is written only on error, which is why
// callers initialise it with {}.
QString failure(TVxHttp &http, const QString &url, EHttpError::Kind *kind = nullptr)
{
    try {
        http.Get(url);
    } catch (const EHttpError &e) {
        if (kind) *kind = e.kind();
        return e.message();
    }
    return QString();
}

} // namespace

class HttpTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Both files exist before the server starts. In the routes, /weiter redirects to
        // /hallo.txt and /kaputt answers with status 500.
        serve("hallo.txt", "Hallo Welt\n");
        serve("routes.json", R"({"/weiter": {"redirect": "/hallo.txt"}, "/kaputt": {"status": 500}})");
        server = std::make_unique<Server>(Server::Kind::Https, root());
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
    }
    std::unique_ptr<Server> server;
};

TEST_F(HttpTest, VerifiedTlsAndRedirects)
{
    TVxHttp http;
    EXPECT_EQ(http.Get(server->base() + "/hallo.txt"), "Hallo Welt\n");
    EXPECT_EQ(http.Get(server->base() + "/weiter"), "Hallo Welt\n");
    // After following the redirect, LastUrl holds the final address, not the one that was asked
    // for.
    EXPECT_EQ(http.LastUrl().toString(), server->base() + "/hallo.txt");
    EXPECT_TRUE(failure(http, server->base() + "/kaputt").contains("meldet den Fehler 500"));
    EXPECT_TRUE(failure(http, server->base() + "/fehlt").contains("meldet den Fehler 404"));

    // A second server whose certificate is not trusted; the error names its own port.
    Server untrusted(Server::Kind::Untrusted, root());
    ASSERT_TRUE(untrusted.ok()) << untrusted.error().toStdString();
    const QString tls = failure(http, untrusted.base() + "/hallo.txt");
    EXPECT_TRUE(tls.startsWith(QString("Die sichere Verbindung zu 127.0.0.1:%1 ist fehlgeschlagen: Das Zertifikat des "
                                       "Servers ist nicht vertrauenswürdig")
                                   .arg(untrusted.port())))
        << tls.toStdString();

    // A non-HTTP scheme is rejected as invalid.
    EXPECT_TRUE(failure(http, "ftp://127.0.0.1/x").contains("ist ungültig"));
}

TEST_F(HttpTest, StalledServerTimesOutAndAbortCancels)
{
    Server stall(Server::Kind::Stall, root());
    ASSERT_TRUE(stall.ok()) << stall.error().toStdString();
    TVxHttp http;
    // With 1000 ms against a server that never answers, the text reads "1 Sekunden".
    http.TransferTimeoutMs = 1000;
    EHttpError::Kind kind{};
    const QString text = failure(http, stall.base() + "/x", &kind);
    EXPECT_EQ(kind, EHttpError::Kind::TimedOut);
    EXPECT_EQ(text, QString("Der Server 127.0.0.1:%1 antwortet nicht (Zeitüberschreitung nach 1 Sekunden).").arg(stall.port()));

    // The time-out is raised to 60 s so that only the Abort 300 ms later can end the request. The
    // timer fires while Get is still waiting, and afterwards Busy is false again.
    http.TransferTimeoutMs = 60000;
    QTimer::singleShot(300, &http, [&] { http.Abort(); });
    EXPECT_EQ(failure(http, stall.base() + "/x", &kind), "Die Übertragung wurde abgebrochen.");
    EXPECT_EQ(kind, EHttpError::Kind::Cancelled);
    EXPECT_FALSE(http.Busy());
}

TEST_F(HttpTest, ThroughTinyproxyWithAndWithoutSignIn)
{
    TinyProxy open;
    ASSERT_TRUE(open.ok()) << open.error().toStdString();
    // The stored proxy settings are read first; the fields set below then override them.
    master.ReadProxySettings();
    master.ProxyType = ptManual;
    master.ProxyServer = "127.0.0.1";
    master.ProxyPort = open.port();
    TVxHttp http;
    master.SetProxySettings(http);
    EXPECT_EQ(http.Get(server->base() + "/hallo.txt"), "Hallo Welt\n");
    // The open proxy's log names the target's host and port, which shows the request went through
    // it.
    EXPECT_TRUE(open.log().contains(QString("127.0.0.1:%1").arg(server->port()))) << open.log().toStdString();

    // This proxy accepts only the user anna with the password geheim.
    TinyProxy guarded("anna", "geheim");
    ASSERT_TRUE(guarded.ok()) << guarded.error().toStdString();
    master.ProxyPort = guarded.port();
    master.ProxyUsername = "anna";
    master.ProxyPassword = "geheim";
    master.ProxyBasicAuthentication = true;
    master.SetProxySettings(http);
    EXPECT_EQ(http.Get(server->base() + "/hallo.txt"), "Hallo Welt\n");

    // Unticked, the filled-in credentials still answer the proxy's request.
    master.ProxyBasicAuthentication = false;
    // Even with basic authentication unticked, a fresh client that has the credentials still
    // passes the guarded proxy.
    TVxHttp asked;
    master.SetProxySettings(asked);
    EXPECT_EQ(asked.Get(server->base() + "/hallo.txt"), "Hallo Welt\n");

    // Without credentials, and with a wrong password.
    master.ProxyUsername.clear();
    master.ProxyPassword.clear();
    TVxHttp unsigned_;
    master.SetProxySettings(unsigned_);
    try {
        unsigned_.Get(server->base() + "/hallo.txt");
        ADD_FAILURE() << "passed without sign-in";
    } catch (const EHttpError &e) {
        EXPECT_EQ(NetworkErrorText(unsigned_, e).toStdString(),
                  QString("Der Proxy-Server 127.0.0.1 verlangt eine Anmeldung mit gültigem Benutzernamen und "
                          "Passwort.\r\n\r\nIst Ihre Proxy-Server-Einstellung 127.0.0.1:%1 korrekt? Die "
                          "Proxy-Einstellungen finden Sie in den Windows-Internetoptionen.")
                      .arg(guarded.port())
                      .toStdString());
    }
    master.ProxyBasicAuthentication = true;
    master.ProxyUsername = "anna";
    master.ProxyPassword = "falsch";
    TVxHttp wrong;
    master.SetProxySettings(wrong);
    EXPECT_TRUE(failure(wrong, server->base() + "/hallo.txt").startsWith("Der Proxy-Server 127.0.0.1 "));

    // The system's proxy, named by the environment.
    EnvVar env("https_proxy", QString("http://127.0.0.1:%1").arg(open.port()));
    // ProxyPort still names the guarded proxy, so a rise in the open proxy's CONNECT count shows
    // that ptAuto took the proxy from https_proxy.
    master.ProxyType = ptAuto;
    TVxHttp automatic;
    master.SetProxySettings(automatic);
    const int before = open.log().count("CONNECT");
    EXPECT_EQ(automatic.Get(server->base() + "/hallo.txt"), "Hallo Welt\n");
    EXPECT_GT(open.log().count("CONNECT"), before) << open.log().toStdString();
}

TEST_F(HttpTest, ErrorTextsForProxyAndDirectFailures)
{
    TVxHttp http;
    // A proxy host with port 0 yields a text asking for a port. The extra hint "Hinweis." is
    // appended, and proxyText is set to true.
    http.ProxyParams.ProxyServer = "proxy.lan";
    http.ProxyParams.ProxyPort = 0;
    try {
        http.Get(server->base() + "/hallo.txt");
        ADD_FAILURE();
    } catch (const EHttpError &e) {
        bool proxyText = false;
        EXPECT_EQ(NetworkErrorText(http, e, "Hinweis.", &proxyText),
                  "Es ist der Proxy-Server proxy.lan angegeben. Der Port fehlt jedoch. Entfernen Sie den Proxy-Server "
                  "oder geben einen Port an. Hinweis.");
        EXPECT_TRUE(proxyText);
    }
    TVxHttp direct;
    bool proxyText = true;
    // For a direct error, the trailing CRLF is removed and a period added. The hint is not
    // appended, and proxyText is reset to false.
    EXPECT_EQ(NetworkErrorText(direct, EVxError("Ende\r\n"), "Hinweis.", &proxyText), "Ende.");
    EXPECT_FALSE(proxyText);
    // A text that already ends in a period is kept as it is.
    EXPECT_EQ(NetworkErrorText(direct, EVxError("Schluss.")), "Schluss.");
}

namespace {

// The process's peak resident memory so far, in MB.
long peakRssMb()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes, so dividing by 1024 gives MB.
    return usage.ru_maxrss / 1024;
}

} // namespace

TEST_F(HttpTest, AnswersBeyondTheCapAreRefusedWithoutFillingTheMemory)
{
    // 300 MB, announced or not, in one line or in short ones.
    serve("routes.json", R"({
        "/angesagt": {"huge": 300000000, "head": "QVR=1.6|1.0\nMSG\n1=2025-06-01|", "fill": "x", "length": true},
        "/eine-zeile": {"huge": 300000000, "head": "QVR=1.6|1.0\nMSG\n1=2025-06-01|", "fill": "x"},
        "/kurze-zeilen": {"huge": 300000000, "fill": "1=2025-06-01|kurz\n"},
        "/knapp": {"huge": 524288, "fill": "k"},
        "/darueber": {"huge": 524289, "fill": "k"}
    })");
    Server big(Server::Kind::Https, root());
    ASSERT_TRUE(big.ok()) << big.error().toStdString();
    // Baseline for the memory check. Peak RSS never falls, so the difference measures only what
    // the refused answers added.
    const long before = peakRssMb();
    // /knapp is left out because at 524288 bytes it sits exactly at the cap. /darueber is one byte
    // over it.
    for (const char *path : {"/angesagt", "/eine-zeile", "/kurze-zeilen", "/darueber"}) {
        SCOPED_TRACE(path);
        TVxHttp http;
        EHttpError::Kind kind{};
        EXPECT_EQ(failure(http, big.base() + path, &kind),
                  QString("Die Antwort des Servers 127.0.0.1:%1 ist zu groß (mehr als 512 KB); sie wird nicht gelesen.")
                      .arg(big.port()));
        EXPECT_EQ(kind, EHttpError::Kind::TooLarge);
    }
    // Each refused answer would have been 300 MB; a rise below 64 MB shows the bodies were not
    // buffered.
    EXPECT_LT(peakRssMb() - before, 64);
    // Exactly at the cap is taken.
    TVxHttp http;
    // An answer exactly at the cap is accepted in full, and its size equals DefaultMaxBodyBytes.
    EXPECT_EQ(http.Get(big.base() + "/knapp").size(), TVxHttp::DefaultMaxBodyBytes);
}

TEST_F(HttpTest, DrippingServerEndsByTheDeadlineAndTheMinimumRate)
{
    // One byte every 50 ms keeps the transfer alive for half a minute.
    serve("routes.json", R"({"/tropfen": {"drip": 600, "interval": 0.05}})");
    Server drip(Server::Kind::Https, root());
    ASSERT_TRUE(drip.ok()) << drip.error().toStdString();

    TVxHttp http;
    http.TransferTimeoutMs = 60000;
    // A 1500 ms overall deadline, against 600 bytes at 50 ms each (30 s). The text rounds it to "2
    // Sekunden".
    http.DeadlineMs = 1500;
    EHttpError::Kind kind{};
    EXPECT_EQ(failure(http, drip.base() + "/tropfen", &kind),
              QString("Der Server 127.0.0.1:%1 hat nicht innerhalb von 2 Sekunden vollständig geantwortet.").arg(drip.port()));
    EXPECT_EQ(kind, EHttpError::Kind::TimedOut);

    // A download has no deadline but must keep a minimum rate.
    TVxHttp download;
    download.TransferTimeoutMs = 60000;
    // The drip delivers about 20 bytes per second, far below 1024 bytes per 1000 ms window, so the
    // download fails on rate, not on a deadline.
    download.MinBytesPerWindow = 1024;
    download.RateWindowMs = 1000;
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    try {
        download.Get(drip.base() + "/tropfen", target);
        ADD_FAILURE() << "the drip was taken";
    } catch (const EHttpError &e) {
        EXPECT_EQ(e.message(), QString("Der Server 127.0.0.1:%1 liefert zu langsam (weniger als 1 KB in 1 Sekunden).")
                                   .arg(drip.port()));
        EXPECT_EQ(e.kind(), EHttpError::Kind::TimedOut);
    }
    // Bytes received before the failure were already written to the target device.
    EXPECT_GT(target.size(), 0);
}

TEST_F(HttpTest, BackgroundRequestTellsWhenItIsOver)
{
    TVxHttp http;
    bool over = false;
    QObject::connect(&http, &TVxHttp::Finished, [&] { over = true; });
    // Start returns at once; Busy stays true until Finished is emitted.
    http.Start(server->base() + "/hallo.txt");
    EXPECT_TRUE(http.Busy());
    ASSERT_TRUE(waitFor([&] { return over; }));
    EXPECT_FALSE(http.Failed());
    EXPECT_EQ(http.Body(), "Hallo Welt\n");

    // An address refused at once is told the same way, from the event loop.
    over = false;
    http.Start("ftp://127.0.0.1/x");
    // A refused address is not reported synchronously: over is still false right after Start, and
    // Finished arrives later from the event loop.
    EXPECT_FALSE(over);
    ASSERT_TRUE(waitFor([&] { return over; }));
    // ThrowFailure raises the stored error of the finished request.
    EXPECT_THROW(http.ThrowFailure(), EHttpError);
}

TEST_F(HttpTest, InsecureRedirectNamesTheServerThatRedirected)
{
    // The first server sends on to a second, which sends down to plain HTTP.
    QTemporaryDir second;
    ASSERT_TRUE(second.isValid());
    QFile routes(second.filePath("routes.json"));
    ASSERT_TRUE(routes.open(QIODevice::WriteOnly));
    routes.write(R"({"/weiter": {"redirect": "http://127.0.0.1:9/unsicher.txt"}})");
    routes.close();
    // The second server runs from its own directory, with routes that redirect to plain HTTP.
    Server next(Server::Kind::Https, second.path());
    ASSERT_TRUE(next.ok()) << next.error().toStdString();
    // Rewrites the routes of the server already started in SetUp, so that /anfang redirects to the
    // second server.
    serve("routes.json", QString(R"({"/anfang": {"redirect": "%1/weiter"}})").arg(next.base()).toUtf8());
    TVxHttp http;
    // The error names the second server's port, the one that issued the insecure redirect, not the
    // first server's.
    EXPECT_EQ(failure(http, server->base() + "/anfang").toStdString(),
              QString("Der Server 127.0.0.1:%1 leitet auf die unsichere Adresse http://127.0.0.1:9/unsicher.txt weiter.")
                  .arg(next.port())
                  .toStdString());
}
