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
