#pragma once

#include <QString>
#include <QStringList>

#include <deque>

// Opening web addresses and documents with the desktop's programs.
namespace platform {

// Results of openDocument: above ShellErrorLimit means success, the values up
// to it are the classic error codes that the program's messages describe.
enum ShellCode : int {
    ShellOutOfMemory = 0,
    ShellFileNotFound = 2,
    ShellPathNotFound = 3,
    ShellAccessDenied = 5,
    ShellNoAssociation = 31,
    ShellErrorLimit = 32,
    ShellOk = 33,
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a web address in the default browser; False when nothing took it.
    virtual bool openUrl(const QString &url) = 0;
    // Opens a document with its program, or starts it when it is a program
    // (in workingDir when given). Returns ShellOk or an error code <= 32.
    virtual int openDocument(const QString &path, const QString &workingDir = QString()) = 0;
};

// The service in use: the desktop's (QDesktopServices) unless replaced.
Shell &shell();
// Replaces the service (tests); nullptr restores the default. The caller
// keeps ownership.
void setShell(Shell *service);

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
        if (m_urlAnswers.empty())
            return true;
        const bool ok = m_urlAnswers.front();
        m_urlAnswers.pop_front();
        return ok;
    }
    int openDocument(const QString &path, const QString &workingDir = QString()) override
    {
        m_calls << path;
        m_workingDirs << workingDir;
        if (m_docAnswers.empty())
            return ShellOk;
        const int code = m_docAnswers.front();
        m_docAnswers.pop_front();
        return code;
    }

    // Every address and path asked for, in order.
    const QStringList &calls() const { return m_calls; }
    const QStringList &workingDirs() const { return m_workingDirs; }

private:
    std::deque<bool> m_urlAnswers;
    std::deque<int> m_docAnswers;
    QStringList m_calls;
    QStringList m_workingDirs;
};

} // namespace platform
