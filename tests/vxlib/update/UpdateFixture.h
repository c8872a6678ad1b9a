#pragma once

// A master component as the poster program sets it up, a registry and
// download folder of the test's own, and a real HTTPS server on 127.0.0.1
// whose files the test writes.

#include "platform/Registry.h"
#include "tests/common/LocalServers.h"
#include "tests/common/ScriptedShell.h"
#include "tests/common/TestDialogs.h"
#include "vxlib/app/RegMaster.h"
#include "vxlib/app/VxHttp.h"
#include "vxlib/ini/VxIni.h"
#include "vxlib/update/VXOnlineUpdate.h"
#include "tests/common/ModalWatch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Readable texts in failure messages.

class UpdateFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(root());
        QDir().mkpath(downloads());
        QDir().mkpath(tmp.filePath("registry"));
        platform::setRegistryFolder(tmp.filePath("registry"));
        master.ProductName = "Tafelix";
        master.ProductPrefix = "Lumora";
        master.ProgID = "QVR";
        master.VendorID = "Lumora";
        master.Version = "1.5";
        master.Loaded(2025);
        update.RegDlg = &master;
        update.AutoCheckEnabled = true;
        update.DownloadFolder = downloads();
        update.Clock = [this] { return now; };
        update.TerminateApplication = [this] { ++terminated; };
        TVxHttp::SetDefaultTransferTimeoutMs(3000);
    }
    void TearDown() override
    {
        TVxHttp::SetDefaultTransferTimeoutMs(30000);
        platform::setRegistryFolder(QString());
    }

    QString root() const { return tmp.filePath("www"); }
    QString downloads() const { return tmp.filePath("Downloads"); }

    void serve(const QString &name, const QByteArray &data)
    {
        QDir().mkpath(QFileInfo(root() + "/" + name).absolutePath());
        QFile f(root() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }

    // Starts the server (a failure to start fails the test) and points the
    // program's server address at it.
    void startServer(testservers::Server::Kind kind = testservers::Server::Kind::Https)
    {
        serverEnv.reset();
        server = std::make_unique<testservers::Server>(kind, root());
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        serverEnv = std::make_unique<testservers::EnvVar>("TAFELIX_SERVER", server->base());
    }

    std::unique_ptr<TVxIni> state() { return master.CreateRegistryCommon("UpdateCheck"); }

    // The automatic check runs in the background: it returns at once, and
    // its dialog (if any) comes and goes while the answer is waited for.
    void automaticCheck()
    {
        update.Execute(false);
        EXPECT_TRUE(waitFor([this] { return !update.Busy(); })) << "the check did not end";
    }

    QStringList downloadedFiles() const { return QDir(downloads()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir tmp;
    TestDialogs dialogs;
    platform::ScriptedShell shell;
    TRegMasterDlg master;
    TVXOnlineUpdate update;
    TDateTime now = CombineDateTime(EncodeDate(2025, 6, 30), EncodeTime(10, 0, 0, 0));
    int terminated = 0;
    std::unique_ptr<testservers::Server> server;
    std::unique_ptr<testservers::EnvVar> serverEnv;
};
