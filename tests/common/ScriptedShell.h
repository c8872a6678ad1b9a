#pragma once

#include "platform/Shell.h"

#include <QStringList>
#include <deque>

namespace platform {

// For tests: answers from a script and records every call. Installs itself
// for its lifetime. With an empty script openUrl succeeds and openDocument
// returns ShellOk.
class ScriptedShell final : public Shell {
public:
    ScriptedShell() { setShell(this); }
    ~ScriptedShell() override { setShell(nullptr); }
    ScriptedShell(const ScriptedShell &) = delete;
    ScriptedShell &operator=(const ScriptedShell &) = delete;

    void answerUrl(bool ok) { m_urlAnswers.push_back(ok); }
    void answerDocument(int code) { m_docAnswers.push_back(code); }

    bool openUrl(const QString &url) override
    {
        m_calls << url;
        m_kinds << QStringLiteral("url");
        if (m_urlAnswers.empty())
            return true;
        const bool ok = m_urlAnswers.front();
        m_urlAnswers.pop_front();
        return ok;
    }
    int openDocument(const QString &path, const QString &workingDir = QString()) override
    {
        m_kinds << QStringLiteral("document");
        return answerDocumentCall(path, workingDir);
    }
    int startInstaller(const QString &path, const QString &workingDir = QString()) override
    {
        m_kinds << QStringLiteral("installer");
        return answerDocumentCall(path, workingDir);
    }

    // Every address and path asked for, in order.
    const QStringList &calls() const { return m_calls; }
    const QStringList &workingDirs() const { return m_workingDirs; }
    // For each call: "url", "document" or "installer".
    const QStringList &kinds() const { return m_kinds; }

private:
    int answerDocumentCall(const QString &path, const QString &workingDir)
    {
        m_calls << path;
        m_workingDirs << workingDir;
        if (m_docAnswers.empty())
            return ShellOk;
        const int code = m_docAnswers.front();
        m_docAnswers.pop_front();
        return code;
    }

    std::deque<bool> m_urlAnswers;
    std::deque<int> m_docAnswers;
    QStringList m_calls;
    QStringList m_workingDirs;
    QStringList m_kinds;
};

} // namespace platform
