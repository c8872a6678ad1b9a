/*
 * Implements SecretStore with QtKeychain jobs, each run to completion in a local event loop capped
 * at KeyringWaitMs. A timeout or any error other than EntryNotFound is reported as NoKeyring.
 * secretStore() returns the store set by setSecretStore when there is one, else a single static
 * desktop keyring.
 */
#include "SecretStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {

// A keyring that takes longer than this (a locked keyring whose prompt
// nobody answers) counts as none.
constexpr int KeyringWaitMs = 20000;

SecretStore::Result runJob(QKeychain::Job &job)
{
    QEventLoop loop;
    // done covers a job that finishes already inside start(), where exec() would otherwise wait
    // out the whole timeout.
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(KeyringWaitMs, &loop, &QEventLoop::quit);
    // The job lives on the caller's stack, so it must not delete itself after finishing.
    job.setAutoDelete(false);
    job.start();
    if (!done)
        loop.exec();
    if (!done)
        return SecretStore::Result::NoKeyring;
    switch (job.error()) {
    case QKeychain::NoError: return SecretStore::Result::Ok;
    case QKeychain::EntryNotFound: return SecretStore::Result::NotFound;
    default: return SecretStore::Result::NoKeyring;
    }
}

class DesktopKeyring final : public SecretStore {
public:
    Result read(const QString &service, const QString &key, QString &secret) override
    {
        QKeychain::ReadPasswordJob job(service);
        job.setKey(key);
        const Result r = runJob(job);
        // The secret is cleared on every result but Ok, so no earlier value is left in it.
        secret = r == Result::Ok ? job.textData() : QString();
        return r;
    }

    Result write(const QString &service, const QString &key, const QString &secret) override
    {
        QKeychain::WritePasswordJob job(service);
        job.setKey(key);
        job.setTextData(secret);
        return runJob(job);
    }

    Result remove(const QString &service, const QString &key) override
    {
        QKeychain::DeletePasswordJob job(service);
        job.setKey(key);
        return runJob(job);
    }
};

// Not owned; nullptr selects the desktop keyring.
SecretStore *g_override = nullptr;

} // namespace

SecretStore &secretStore()
{
    static DesktopKeyring keyring;
    return g_override ? *g_override : keyring;
}

void setSecretStore(SecretStore *service)
{
    g_override = service;
}

} // namespace platform
