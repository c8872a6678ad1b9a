#pragma once

#include <QString>
#include <QStringList>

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

} // namespace platform
