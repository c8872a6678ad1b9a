// The update component against a real HTTPS server on 127.0.0.1: the stored
// state of the check, failures as the dialog shows them, and the download.
#include "UpdateFixture.h"

#include "vxlib/update/VXOnlineUpdateForm.h"

#include <QDateTime>
#include <QTest>
#include <QElapsedTimer>

using testservers::Server;

TEST_F(UpdateFixture, FirstStartChecksAtOnceAndRemembersIt)
{
    startServer();
    // The program's line offers version 1.6.
    serve("updates.txt", "QVR=1.6|1.0\r\n");
    QString msg;
    TUpdateAction action = uaNone;
    int newLast = -1;
    // CheckForUpdates returns whether the version file was fetched, fills action and message, and
    // records FirstCheck and LastCheck in state().
    EXPECT_TRUE(update.CheckForUpdates(msg, action, false, newLast));
    EXPECT_EQ(action, uaHasUpdate);
    EXPECT_TRUE(msg.contains("neue Version 1.6"));
    EXPECT_EQ(update.UrlShop, server->base() + "/shop.php?group=qvr");
    EXPECT_EQ(state()->ReadDate("", "FirstCheck", 0), EncodeDate(2025, 6, 30));
    // Times are counted in days, so 1.0/86400 allows LastCheck to differ from now by at most one
    // second.
    EXPECT_NEAR(state()->ReadDateTime("", "LastCheck", 0), now, 1.0 / 86400);

    // The next automatic check waits four weeks.
    now += 27;
    // 27 days is under the interval, so the check does nothing and leaves the message empty.
    EXPECT_TRUE(update.CheckForUpdates(msg, action, false, newLast));
    EXPECT_EQ(action, uaNone);
    EXPECT_TRUE(msg.isEmpty());
    // A manual check does not wait.
    EXPECT_TRUE(update.CheckForUpdates(msg, action, true, newLast));
    EXPECT_EQ(action, uaHasUpdate);
}

TEST_F(UpdateFixture, DisabledIntervalNeverChecksButOffersFeedbackOnce)
{
    // No server at all: a request would fail.
    state()->WriteString("", "Interval", "aaiDisabled");
    QString msg;
    TUpdateAction action = uaNone;
    int newLast = 0;
    // With checking disabled no request is made, yet the call still returns true.
    EXPECT_TRUE(update.CheckForUpdates(msg, action, false, newLast));
    EXPECT_EQ(action, uaNone);
    // At 112 days after the first start the feedback dialog is not yet due; a day later it is
    // offered and WishShown is stored, and 50 days on it is not offered again.
    now += 112;
    EXPECT_TRUE(update.CheckForUpdates(msg, action, false, newLast));
    EXPECT_EQ(action, uaNone);
    now += 1;
    EXPECT_TRUE(update.CheckForUpdates(msg, action, false, newLast));
    EXPECT_EQ(action, uaShowWishDlg);
    EXPECT_TRUE(state()->ReadBool("", "WishShown", false));
    now += 50;
    EXPECT_TRUE(update.CheckForUpdates(msg, action, false, newLast));
    EXPECT_EQ(action, uaNone);
    // LastCheck is never written, because no check ran.
    EXPECT_FALSE(state()->ValueExists("", "LastCheck"));
}

TEST_F(UpdateFixture, FailuresBecomeTheBadgeTheGermanTextAndTheAlternativeLink)
{
    struct Case {
        const char *name;
        Server::Kind kind;
        const char *file;      // updates.txt, or none
        const char *expected;  // part of the message
    };
    // Each case restarts the server in its own kind. A version file without a line for this
    // program is fetched, yet it still ends as an error.
    const Case cases[] = {
        {"untrusted certificate", Server::Kind::Untrusted, "QVR=1.6|1.0\n", "nicht vertrauenswürdig"},
        {"missing file", Server::Kind::Https, nullptr, "meldet den Fehler 404"},
        {"no program line", Server::Kind::Https, "ABC=1.0|1.0\n", "unterstützt dieses Programm zur Zeit noch nicht"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(root() + "/updates.txt");
        if (c.file)
            serve("updates.txt", c.file);
        startServer(c.kind);
        // LastCheck is deleted before each case so that the check below must write it afresh.
        state()->DeleteKey("", "LastCheck");
        QString msg;
        TUpdateAction action = uaNone;
        int newLast = 0;
        const bool fetched = update.CheckForUpdates(msg, action, true, newLast);
        EXPECT_EQ(action, uaError);
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.expected))) << msg.toStdString();
        // Only the transport failures return false and frame the text with the error badge and the
        // alternative download link.
        if (QString::fromUtf8(c.name) != "no program line") {
            EXPECT_FALSE(fetched);
            EXPECT_TRUE(msg.startsWith(ErrorBadge()));
            EXPECT_TRUE(msg.endsWith("<br><br>" + AlternativeDownloadLink(server->base() + "/update.php?prog=qvr")));
        }
        // An automatic check that failed waits for the next interval too.
        EXPECT_TRUE(state()->ValueExists("", "LastCheck"));
    }
}

TEST_F(UpdateFixture, ManualProxyWithoutPortGetsThePortText)
{
    startServer();
    master.ReadProxySettings();
    master.ProxyType = ptManual;
    master.ProxyServer = "proxy.invalid";
    master.ProxyPort = 0;
    QString msg;
    TUpdateAction action = uaNone;
    int newLast = 0;
    // The manual proxy with port 0 makes the call return false with the text about the missing
    // port.
    EXPECT_FALSE(update.CheckForUpdates(msg, action, true, newLast));
    EXPECT_TRUE(msg.contains("Es ist der Proxy-Server proxy.invalid angegeben. Der Port fehlt jedoch. Entfernen Sie "
                             "den Proxy-Server oder geben einen Port an. Die Proxy-Einstellungen finden Sie unter "
                             "&quot;Einstellungen | Proxy-Einstellungen&quot;."))
        << msg.toStdString();
}

TEST_F(UpdateFixture, DownloadFollowsTheRedirectAndStartsTheInstaller)
{
    const QByteArray installer(300000, 'i');
    serve("files/Tafelix-Setup.exe", installer);
    // routes.json makes the test server answer the download path with a redirect to the installer,
    // whose name the saved file takes.
    serve("routes.json", R"({"/cgi-bin/load.cgi?qvr.exe": {"redirect": "/files/Tafelix-Setup.exe"}})");
    startServer();
    // A file of that name is there already and stays as it is.
    QFile old(downloads() + "/Tafelix-Setup.exe");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // OnProgressStart reports the expected size and OnProgress the bytes so far; both must end at
    // the installer's 300000 bytes.
    qint64 expected = 0, last = 0;
    QObject::connect(&update, &TVXOnlineUpdate::OnProgressStart, [&](QObject *, qint64 max) { expected = max; });
    QObject::connect(&update, &TVXOnlineUpdate::OnProgress, [&](QObject *, qint64 done) { last = done; });
    QString error;
    ASSERT_TRUE(update.Download(error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(expected, installer.size());
    EXPECT_EQ(last, installer.size());
    // The existing name is taken, so the download is saved beside it under a numbered copy name.
    const QString saved = downloads() + "/Tafelix-Setup_Kopie1.exe";
    EXPECT_EQ(downloadedFiles(), QStringList({"Tafelix-Setup.exe", "Tafelix-Setup_Kopie1.exe"}));
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), installer);
    QFile o(downloads() + "/Tafelix-Setup.exe");
    ASSERT_TRUE(o.open(QIODevice::ReadOnly));
    EXPECT_EQ(o.readAll(), "old");
    // The saved installer goes to the shell once, as an installer, with the download folder as
    // working directory, and the terminate count reaches one.
    EXPECT_EQ(shell.calls(), QStringList({saved}));
    EXPECT_EQ(shell.kinds(), QStringList({"installer"}));
    EXPECT_EQ(shell.workingDirs(), QStringList({downloads()}));
    EXPECT_EQ(terminated, 1);
}

TEST_F(UpdateFixture, FailedDownloadsLeaveNothingAndStartNothing)
{
    serve("files/Tafelix-Setup.exe", QByteArray(1000, 'i'));
    serve("direct.exe", QByteArray(1000, 'i'));
    startServer();
    struct Case {
        const char *name;
        const char *routes;
        const char *expected;
    };
    // Each case expects the same frame: the badge, the fixed lead sentence, the case's detail,
    // then the alternative link, with no file left behind.
    const Case cases[] = {
        // Without a redirect the name would be "load.cgi?qvr.exe".
        {"no plain name", R"({"/cgi-bin/load.cgi?qvr.exe": {"file": "direct.exe"}})", "kein gültiger Dateiname"},
        {"cut transfer", R"({"/cgi-bin/load.cgi?qvr.exe": {"file": "direct.exe", "claim": 5000}})",
         "Der Server 127.0.0.1"},
        {"not found", R"({"/cgi-bin/load.cgi?qvr.exe": {"status": 404}})", "Fehler 404"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serve("routes.json", c.routes);
        QString error;
        EXPECT_FALSE(update.Download(error));
        EXPECT_TRUE(error.startsWith(ErrorBadge() + "Das Installationsprogramm konnte nicht heruntergeladen werden."
                                                    "<br><br>"))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << error.toStdString();
        EXPECT_TRUE(error.endsWith("<br><br>" + AlternativeDownloadLink(server->base() + "/update.php?prog=qvr")));
        EXPECT_TRUE(downloadedFiles().isEmpty()) << downloadedFiles().join(' ').toStdString();
    }
    // No failed download reaches the shell or termination.
    EXPECT_TRUE(shell.calls().isEmpty());
    EXPECT_EQ(terminated, 0);
}

// Only an installer that came over TLS is kept and started.
TEST_F(UpdateFixture, InstallerOverPlainHttpIsNeitherKeptNorStarted)
{
    serve("files/Tafelix-Setup.exe", QByteArray(1000, 'i'));
    serve("routes.json", R"({"/cgi-bin/load.cgi?qvr.exe": {"redirect": "/files/Tafelix-Setup.exe"}})");
    // Kind::Http serves plain http, as the base URL check confirms; the download is refused and
    // nothing stays in the download folder.
    startServer(testservers::Server::Kind::Http);
    ASSERT_TRUE(server->base().startsWith("http://"));
    QString error;
    EXPECT_FALSE(update.Download(error));
    EXPECT_TRUE(error.contains(QString::fromUtf8("Das Installationsprogramm kam nicht über eine sichere Verbindung.")))
        << error.toStdString();
    EXPECT_TRUE(downloadedFiles().isEmpty()) << downloadedFiles().join(' ').toStdString();
    EXPECT_TRUE(shell.calls().isEmpty());
    EXPECT_EQ(terminated, 0);
}

TEST_F(UpdateFixture, StalledServerEndsWithTheTimeOut)
{
    startServer(Server::Kind::Stall);
    // A transfer time-out of 1500 ms ends both the check and the download against the silent
    // server.
    TVxHttp::SetDefaultTransferTimeoutMs(1500);
    QString msg;
    TUpdateAction action = uaNone;
    int newLast = 0;
    EXPECT_FALSE(update.CheckForUpdates(msg, action, true, newLast));
    EXPECT_TRUE(msg.contains("Zeitüberschreitung")) << msg.toStdString();
    QString error;
    EXPECT_FALSE(update.Download(error));
    EXPECT_TRUE(error.contains("Zeitüberschreitung")) << error.toStdString();
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

TEST_F(UpdateFixture, ShellRefusalIsReportedAndTheFileStays)
{
    serve("files/Tafelix-Setup.exe", "x");
    serve("routes.json", R"({"/cgi-bin/load.cgi?qvr.exe": {"redirect": "/files/Tafelix-Setup.exe"}})");
    startServer();
    // The shell reports no associated program: Download returns false with only the alternative
    // link as error, one dialog is shown, and the downloaded file is kept.
    shell.answerDocument(platform::ShellNoAssociation);
    QString error;
    EXPECT_FALSE(update.Download(error));
    EXPECT_EQ(error, AlternativeDownloadLink(server->base() + "/update.php?prog=qvr"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(downloadedFiles(), QStringList({"Tafelix-Setup.exe"}));
    EXPECT_EQ(terminated, 0);
}

TEST_F(UpdateFixture, HugeVersionFileIsRefusedWithTheNetworkErrorText)
{
    // The route streams a body of 300000000 bytes that begins like a valid version file; the check
    // refuses it as too large, naming host and port.
    serve("routes.json", R"({"/updates.txt": {"huge": 300000000, "head": "QVR=1.6|1.0\nMSG\n1=2025-06-01|", "fill": "x"}})");
    startServer();
    QString msg;
    TUpdateAction action = uaNone;
    int newLast = 0;
    EXPECT_FALSE(update.CheckForUpdates(msg, action, true, newLast));
    EXPECT_EQ(action, uaError);
    EXPECT_TRUE(msg.startsWith(ErrorBadge() + QString("Die Antwort des Servers 127.0.0.1:%1 ist zu groß").arg(server->port())))
        << msg.toStdString();
}

TEST_F(UpdateFixture, NewsDateThatIsNoDateEndsTheCheckUnrecorded)
{
    // The news line carries a date field that is not a date, so EConvertError escapes
    // CheckForUpdates and no LastCheck is written.
    serve("updates.txt", "QVR=1.5|1.0\nMSG\n1=morgen|x\n");
    startServer();
    QString msg;
    TUpdateAction action = uaNone;
    int newLast = 0;
    EXPECT_THROW(update.CheckForUpdates(msg, action, true, newLast), EConvertError);
    EXPECT_FALSE(state()->ValueExists("", "LastCheck"));

    // The automatic check says so and tries again at the next start.
    bool dialogShown = false;
    // onModal rejects any TOnlineUpdateDlg and records whether one appeared; the automatic check
    // shows one message text instead and still records nothing.
    auto watch = onModal<TOnlineUpdateDlg>([](TOnlineUpdateDlg &d) { d.reject(); }, &dialogShown);
    automaticCheck();
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_FALSE(state()->ValueExists("", "LastCheck"));
}

TEST_F(UpdateFixture, AutomaticCheckRunsInTheBackgroundAndEndsUnrecordedWhenCancelled)
{
    startServer(Server::Kind::Stall);
    // A day-long time-out leaves Abort as the only way to end the request.
    TVxHttp::SetDefaultTransferTimeoutMs(24 * 3600 * 1000);
    bool dialogShown = false;
    auto watch = onModal<TOnlineUpdateDlg>([](TOnlineUpdateDlg &d) { d.reject(); }, &dialogShown);
    // Execute(false) starts the automatic check and returns while the request is still pending.
    update.Execute(false);
    // Back at once, the request still waiting for the silent server.
    EXPECT_TRUE(update.Busy());
    QTest::qWait(100);
    EXPECT_TRUE(update.Busy());
    // Abort clears Busy at once; waitForPosted then lets posted events run, so a late dialog or
    // state write would be seen.
    update.Abort();
    EXPECT_FALSE(update.Busy());
    ASSERT_TRUE(waitForPosted());
    EXPECT_FALSE(dialogShown);
    EXPECT_FALSE(state()->ValueExists("", "LastCheck"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(UpdateFixture, BuildWithoutServerAsksNoneAndPointsToThePackageManagement)
{
    // The variable is set empty here, so MakerServer is empty and the build has no update server.
    testservers::EnvVar none("TAFELIX_SERVER", "");
    ASSERT_TRUE(TRegMasterDlg::MakerServer().isEmpty()) << "the test build names a server";
    EXPECT_FALSE(update.HasServer());
    // Without a server, the automatic check neither starts nor records FirstCheck or LastCheck,
    // and the manual one shows a single message pointing to the system's package management.
    update.Execute(false);
    EXPECT_FALSE(update.Busy());
    EXPECT_FALSE(state()->ValueExists("", "FirstCheck"));
    EXPECT_FALSE(state()->ValueExists("", "LastCheck"));
    update.Execute(true);
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Neue Versionen von Lumora Tafelix erhalten Sie über die Paketverwaltung Ihres Systems."}));

    // Nor do the about box and the feedback page name one.
    TRegMasterDlg m;
    m.ProductName = "Tafelix";
    m.ProgID = "QVR";
    m.VendorID = "Lumora";
    // After loading, the contact, feedback and remote-support URLs stay empty as well.
    m.Loaded(2025);
    EXPECT_TRUE(m.ContacDataURL.isEmpty());
    EXPECT_TRUE(m.FeedbackURL.isEmpty());
    EXPECT_TRUE(m.RemoteSupportURL.isEmpty());
}
