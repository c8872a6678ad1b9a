/*
 * Gives each test a temporary directory holding a registry folder and a web root, points the
 * platform registry at that folder for the test's lifetime, and fills in the master component's
 * product identity. Tests put files into the web root with serve, and the test servers publish
 * them from there. TearDown clears the registry folder setting again.
 */
#pragma once

// The poster program's master component with a registry of the test's own.

#include "platform/Registry.h"
#include "tests/common/LocalServers.h"
#include "tests/common/ScriptedShell.h"
#include "tests/common/TestDialogs.h"
#include "vxlib/app/RegMaster.h"
#include "vxlib/ini/VxIni.h"
#include "tests/common/ModalWatch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The folder is created before it is handed to setRegistryFolder, so the registry never
        // points at a path that does not exist.
        QDir().mkpath(tmp.filePath("registry"));
        QDir().mkpath(root());
        platform::setRegistryFolder(tmp.filePath("registry"));
        // describe runs only after the registry folder is set, so the master is set up against the
        // test's own registry.
        describe(master);
    }
    // An empty path drops the setting, so no later test is left pointing at this fixture's
    // temporary directory, which QTemporaryDir deletes.
    void TearDown() override { platform::setRegistryFolder(QString()); }

    static void describe(TRegMasterDlg &m)
    {
        m.ProductName = "Tafelix";
        m.ProductPrefix = "Lumora";
        m.ProgID = "QVR";
        m.VendorID = "Lumora";
        m.Version = "1.5";
        m.Loaded(2025);
    }

    QString root() const { return tmp.filePath("www"); }
    void serve(const QString &name, const QByteArray &data)
    {
        QFile f(root() + "/" + name);
        // Truncate lets a test replace a file written earlier, as the HTTP tests do when they
        // rewrite routes.json after SetUp.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    std::unique_ptr<TVxIni> proxyKey() { return master.CreateRegistryCommon(); }

    QTemporaryDir tmp;
    TestDialogs dialogs;
    platform::ScriptedShell shell;
    TRegMasterDlg master;
};
