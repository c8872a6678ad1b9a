#pragma once

#include "platform/DialogService.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <unistd.h>

namespace initest {

inline QByteArray utf16le(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

inline QByteArray bom16(const QString &text) { return QByteArray("\xFF\xFE", 2) + utf16le(text); }

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write test file");
    f.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline bool runningAsRoot() { return geteuid() == 0; }

// File permissions do not stop root, and CI runs the tests as root. For its
// lifetime this gives the process the rights of the ordinary user "nobody"
// (and the folder to that user), so that permission failures happen for real.
class OrdinaryUserRights {
public:
    explicit OrdinaryUserRights(const QString &folder)
    {
        if (geteuid() != 0) {
            m_ordinary = true;
            return;
        }
        constexpr uid_t nobody = 65534;
        // Real and effective ids both: access() checks the real one. The
        // saved id stays root so that the rights can be taken back.
        if (::chown(QFile::encodeName(folder).constData(), nobody, nobody) != 0
            || setresgid(nobody, nobody, 0) != 0)
            return;
        if (setresuid(nobody, nobody, 0) != 0) {
            setresgid(0, 0, 0);
            return;
        }
        m_switched = m_ordinary = true;
    }
    ~OrdinaryUserRights()
    {
        if (m_switched && setresuid(0, 0, 0) == 0)
            setresgid(0, 0, 0);
    }
    OrdinaryUserRights(const OrdinaryUserRights &) = delete;
    OrdinaryUserRights &operator=(const OrdinaryUserRights &) = delete;

    // False when root could not step down; the caller then skips.
    bool active() const { return m_ordinary; }

private:
    bool m_switched = false;
    bool m_ordinary = false;
};

// Answers each message box by running an action first (to mend the file the
// way the user would before pressing Retry), then giving the scripted answer.
class ActingDialogs final : public platform::DialogService {
public:
    struct Step {
        std::function<void()> action;
        platform::MsgResult answer;
    };
    explicit ActingDialogs(std::vector<Step> steps) : m_steps(std::move(steps)) { platform::setDialogs(this); }
    ~ActingDialogs() override { platform::setDialogs(nullptr); }

    platform::MsgResult message(const QString &text, platform::MsgIcon, platform::MsgButtons,
                                const QString &) override
    {
        texts.append(text);
        if (m_next >= m_steps.size())
            return platform::MsgResult::Cancel;
        Step &s = m_steps[m_next++];
        if (s.action)
            s.action();
        return s.answer;
    }

    QStringList texts;

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
};

} // namespace initest
