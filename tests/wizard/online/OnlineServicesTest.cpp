// The window's online services against a real HTTPS server on 127.0.0.1:
// the automatic check when the window is shown, and the Extras entries.
#include "wizard/Main.h"

#include "platform/Registry.h"
#include "tests/common/LocalServers.h"
#include "tests/common/ScriptedShell.h"
#include "tests/common/TestDialogs.h"
#include "vxlib/app/Info.h"
#include "vxlib/app/RegMaster.h"
#include "vxlib/app/VxHttp.h"
#include "vxlib/app/Wish.h"
#include "vxlib/controls/VxHTMLLabel.h"
#include "vxlib/ini/VxIni.h"
#include "vxlib/update/VXOnlineUpdate.h"
#include "vxlib/update/VXOnlineUpdateForm.h"
#include "tests/common/ModalWatch.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using testservers::EnvVar;
using testservers::Server;

namespace {

class WindowOnline : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(tmp.filePath("www"));
        config = std::make_unique<EnvVar>("XDG_CONFIG_HOME", tmp.filePath("config"));
        home = std::make_unique<EnvVar>("HOME", tmp.path());
        serve("updates.txt", "QVR=1.5|1.0\r\nMSG\r\n");
        serve("contact.ini", "Street=Lichtweg 5\r\nCity=12345 Musterstadt\r\nCountry=Deutschland\r\nPhone=1\r\nFax=2\r\n");
        server = std::make_unique<Server>(Server::Kind::Https, tmp.filePath("www"));
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        serverEnv = std::make_unique<EnvVar>("TAFELIX_SERVER", server->base());
    }

    void serve(const QString &name, const QByteArray &data)
    {
        QFile f(tmp.filePath("www/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }

    QTemporaryDir tmp;
    TestDialogs dialogs;
    platform::ScriptedShell shell;
    std::unique_ptr<EnvVar> config, home, serverEnv;
    std::unique_ptr<Server> server;
};

} // namespace

TEST_F(WindowOnline, ShowingTheWindowChecksOnceDueAndThenRespectsTheInterval)
{
    EnvVar on("TAFELIX_UPDATE_CHECK", "on");
    // A new version: the dialog comes up by itself, ready to download.
    serve("updates.txt", "QVR=9.0|1.0\r\n");
    QString button;
    {
        auto watch = onModal<TOnlineUpdateDlg>([&](TOnlineUpdateDlg &d) {
            button = d.btnUpdate->text();
            d.reject();
        });
        TMainDlg w;
        w.show();
        QTest::qWait(50);
        for (int i = 0; i < 300 && button.isEmpty(); ++i) QTest::qWait(20);
        EXPECT_EQ(button, "Herunterladen && Installieren");
        auto state = w.AppMaster->CreateRegistryCommon("UpdateCheck");
        EXPECT_TRUE(state->ValueExists("", "LastCheck"));
        EXPECT_TRUE(state->ValueExists("", "FirstCheck"));
    }
    // Showing it again within four weeks asks nobody.
    button.clear();
    bool shown = false;
    auto watch = onModal<TOnlineUpdateDlg>([&](TOnlineUpdateDlg &d) {
        shown = true;
        d.reject();
    });
    TMainDlg w;
    w.show();
    // The check is queued by the show: once it has run, no dialog came.
    ASSERT_TRUE(waitForPosted());
    EXPECT_FALSE(shown);
}

TEST_F(WindowOnline, ExtrasEntriesOpenTheirDialogs)
{
    TMainDlg w;
    w.show();
    QTest::qWait(20);

    QString info;
    {
        // Polled, as the dialog's check runs in its own event loops.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *d = qobject_cast<TOnlineUpdateDlg *>(QApplication::activeModalWidget());
            if (!d || d->Busy() || !d->lInfo->Text().contains("aktuell"))
                return;
            poll.stop();
            info = d->lInfo->Text();
            d->btnClose->click();
        });
        poll.start(10);
        w.acOnlineUpdate->trigger();
    }
    EXPECT_EQ(info, "<br><br>Ihre Version ist <b>aktuell</b>.<br>");

    QString address;
    {
        auto watch = onModal<TInfoForm>([&](TInfoForm &d) {
            // The box opens at once and fills in when the contact data arrive.
            waitFor([&] { return d.lAnschrift->text().contains("Lichtweg"); });
            address = d.lAnschrift->text();
            d.btnOK->click();
        });
        w.acAbout->trigger();
    }
    EXPECT_EQ(address, "Lichtweg 5\n12345 Musterstadt\nDeutschland");

    QString heading;
    {
        auto watch = onModal<TWishDlg>([&](TWishDlg &d) {
            heading = d.lFeedback->text();
            d.btnFeedback->click();
            d.Button1->click();
        });
        w.acWish->trigger();
    }
    EXPECT_EQ(heading, "Ihnen gefällt Lumora Tafelix?");
    EXPECT_EQ(shell.calls(), QStringList({server->base() + "/feedback.php?prog=qvr"}));
}

TEST_F(WindowOnline, SilentServerAtStartLeavesTheWindowUsableAndClosable)
{
    EnvVar on("TAFELIX_UPDATE_CHECK", "on");
    Server silent(Server::Kind::Stall, tmp.filePath("www"));
    ASSERT_TRUE(silent.ok()) << silent.error().toStdString();
    EnvVar to("TAFELIX_SERVER", silent.base());
    bool dialogShown = false;
    auto watch = onModal<TOnlineUpdateDlg>([](TOnlineUpdateDlg &d) { d.reject(); }, &dialogShown);

    TMainDlg w;
    // Due now, whatever an earlier test of this run stored.
    w.AppMaster->CreateRegistryCommon("UpdateCheck")->DeleteKey("", "LastCheck");
    w.show();
    ASSERT_TRUE(waitFor([&] { return w.VXOnlineUpdate->Busy(); }));
    // The check waits for the server; the window takes a click on "Extras..."
    // at once, and its menu opens.
    QTest::mouseClick(w.btnExtras, Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return w.popExtras->isVisible(); }, 5000));
    EXPECT_TRUE(w.VXOnlineUpdate->Busy());
    w.popExtras->hide();

    // The window manager's close request ends the window and the check; with
    // no window left the program's event loop ends (Qt quits on the last one).
    QCoreApplication::postEvent(w.windowHandle(), new QCloseEvent);
    EXPECT_TRUE(waitFor([&] { return !w.isVisible(); }, 5000));
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && !top->windowFlags().testFlag(Qt::Popup)) << top->metaObject()->className();
    EXPECT_FALSE(w.VXOnlineUpdate->Busy());
    ASSERT_TRUE(waitForPosted());
    EXPECT_FALSE(dialogShown);
}

TEST_F(WindowOnline, AboutBoxComesAtOnceAndFillsWhenTheContactDataArrive)
{
    {
        // A silent server and no time-out to fall back on: the box can only
        // show because the contact data are fetched in the background.
        Server silent(Server::Kind::Stall, tmp.filePath("www"));
        ASSERT_TRUE(silent.ok()) << silent.error().toStdString();
        EnvVar to("TAFELIX_SERVER", silent.base());
        TVxHttp::SetDefaultTransferTimeoutMs(24 * 3600 * 1000);
        TVxHttp::SetDefaultDeadlineMs(24 * 3600 * 1000);
        TMainDlg w;
        w.show();
        QString shown;
        auto watch = onModal<TInfoForm>([&](TInfoForm &d) {
            shown = d.lAnschrift->text();
            d.btnOK->click();
        });
        w.acAbout->trigger();
        TVxHttp::SetDefaultTransferTimeoutMs(30000);
        TVxHttp::SetDefaultDeadlineMs(60000);
        EXPECT_EQ(shown, "Unsere Anschrift finden Sie auf unserer Internetseite:");
    }
    TMainDlg w;
    w.show();
    QString after;
    auto watch = onModal<TInfoForm>([&](TInfoForm &d) {
        waitFor([&] { return d.lAnschrift->text().startsWith("Lichtweg"); });
        after = d.lAnschrift->text();
        d.btnOK->click();
    });
    w.acAbout->trigger();
    EXPECT_EQ(after, "Lichtweg 5\n12345 Musterstadt\nDeutschland");
}
