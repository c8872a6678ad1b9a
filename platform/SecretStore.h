#pragma once

#include <QString>

// Secrets (the proxy password) in the desktop's keyring: the Secret Service
// (GNOME Keyring, KWallet) through QtKeychain on Linux, the credential store
// on Windows. Where no keyring answers, the caller keeps the secret elsewhere.
namespace platform {

class SecretStore {
public:
    enum class Result {
        Ok,
        NotFound,   // the keyring answered: it holds no such secret
        NoKeyring,  // no keyring answered (none running, refused, failed)
    };
    virtual ~SecretStore() = default;
    virtual Result read(const QString &service, const QString &key, QString &secret) = 0;
    virtual Result write(const QString &service, const QString &key, const QString &secret) = 0;
    virtual Result remove(const QString &service, const QString &key) = 0;
};

// The service in use: the desktop's keyring unless replaced.
SecretStore &secretStore();
// Replaces the service (tests); nullptr restores the default. The caller
// keeps ownership.
void setSecretStore(SecretStore *service);

} // namespace platform
