#pragma once

#include "platform/SecretStore.h"

#include <QMap>
#include <QString>

namespace platform {

// For tests where no Secret Service runs: a keyring in memory that answers,
// or (answering false) one that stands for no keyring at all. Installs itself
// for its lifetime and puts back what was there before.
class MemoryKeyring final : public SecretStore {
public:
    explicit MemoryKeyring(bool answering = true) : m_answering(answering), m_before(&secretStore())
    {
        setSecretStore(this);
    }
    ~MemoryKeyring() override { setSecretStore(m_before == this ? nullptr : m_before); }
    MemoryKeyring(const MemoryKeyring &) = delete;
    MemoryKeyring &operator=(const MemoryKeyring &) = delete;

    void setAnswering(bool answering) { m_answering = answering; }
    const QMap<QString, QString> &secrets() const { return m_secrets; }

    Result read(const QString &service, const QString &key, QString &secret) override
    {
        if (!m_answering)
            return Result::NoKeyring;
        const auto it = m_secrets.find(service + QLatin1Char('|') + key);
        if (it == m_secrets.end())
            return Result::NotFound;
        secret = *it;
        return Result::Ok;
    }
    Result write(const QString &service, const QString &key, const QString &secret) override
    {
        if (!m_answering)
            return Result::NoKeyring;
        m_secrets.insert(service + QLatin1Char('|') + key, secret);
        return Result::Ok;
    }
    Result remove(const QString &service, const QString &key) override
    {
        if (!m_answering)
            return Result::NoKeyring;
        return m_secrets.remove(service + QLatin1Char('|') + key) ? Result::Ok : Result::NotFound;
    }

private:
    bool m_answering;
    SecretStore *m_before;
    QMap<QString, QString> m_secrets;
};

} // namespace platform
