#pragma once

#include <QString>
#include <QStringList>

// Opening web addresses and documents with the desktop's programs. Nothing
// here starts a program by accident: addresses are web or mail addresses
// only, documents that are programs are refused, and the one deliberate
// start (the downloaded installer) has its own call.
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

// Whether an address is one the desktop may open for us: http or https with
// a host, or mailto. Local files, other schemes and bare paths are not.
bool IsOpenableAddress(const QString &url);
// Whether an address is an http or https address with a host: the only
// links that text from a server may open.
bool IsWebAddress(const QString &url);

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a web address (http, https) or a mail address (mailto) with the
    // desktop's program; False for any other target, and when nothing took it.
    virtual bool openUrl(const QString &url) = 0;
    // Opens a document with its program. A program (an executable file, a
    // desktop entry, a script) is refused with ShellAccessDenied and never
    // started. Returns ShellOk or an error code <= 32.
    virtual int openDocument(const QString &path, const QString &workingDir = QString()) = 0;
    // Hands a downloaded installer to the desktop (in workingDir when given):
    // the one call that means to run what it is given.
    virtual int startInstaller(const QString &path, const QString &workingDir = QString()) = 0;
};

// The service in use: the desktop's (QDesktopServices) unless replaced.
Shell &shell();
// The desktop's service itself, also while a replacement is installed.
Shell &desktopShell();
// Replaces the service (tests); nullptr restores the default. The caller
// keeps ownership.
void setShell(Shell *service);

} // namespace platform
