/*
 * Opens web addresses, documents and installers through QDesktopServices after checks that refuse
 * bare paths, schemes other than web and mail, and files the desktop would run instead of show.
 * Each file operation first maps a missing file, a missing folder or an unreadable file to a Shell
 * code, then hands the absolute path to the desktop. shell() returns the service from setShell
 * when one is set, else a single static DesktopShell.
 */
#include "Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

namespace platform {

namespace {

// The desktop would run these rather than show them.
bool isProgram(const QFileInfo &info)
{
    // Any executable regular file counts as a program, whatever its type.
    if (info.isFile() && info.isExecutable())
        return true;
    static const char *const programTypes[] = {
        "application/x-executable",  "application/x-sharedlib",         "application/x-desktop",
        "application/x-shellscript", "application/x-ms-dos-executable", "application/x-msdownload",
        "application/x-msi",         "application/vnd.appimage",        "application/x-perl",
        "text/x-python",             "text/x-python3",                  "application/x-java-archive",
    };
    // The type comes from the file name's extension only; inherits also matches types derived from
    // the listed ones.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    for (const char *name : programTypes)
        if (type.inherits(QLatin1String(name)))
            return true;
    return false;
}

int openLocal(const QFileInfo &info)
{
    // A refusal by the desktop is reported as no association, its own reason being unknown here.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? ShellOk : ShellNoAssociation;
}

int checkExisting(const QFileInfo &info)
{
    if (!info.exists())
        return QFileInfo(info.absolutePath()).isDir() ? ShellFileNotFound : ShellPathNotFound;
    if (!info.isReadable())
        return ShellAccessDenied;
    return ShellOk;
}

class DesktopShell final : public Shell {
public:
    bool openUrl(const QString &url) override
    {
        if (!IsOpenableAddress(url))
            return false;
        return QDesktopServices::openUrl(QUrl::fromUserInput(url.trimmed()));
    }

    int openDocument(const QString &path, const QString &) override
    {
        const QFileInfo info(path);
        const int code = checkExisting(info);
        if (code != ShellOk)
            return code;
        // A program passed as a document is refused as access denied instead of being run.
        if (isProgram(info))
            return ShellAccessDenied;
        return openLocal(info);
    }

    int startInstaller(const QString &path, const QString &) override
    {
        const QFileInfo info(path);
        const int code = checkExisting(info);
        // Unlike openDocument there is no program check, as an installer is meant to be started.
        return code != ShellOk ? code : openLocal(info);
    }
};

Shell *g_override = nullptr;

} // namespace

bool IsOpenableAddress(const QString &url)
{
    const QString text = url.trimmed();
    // A bare path would become a file: address.
    if (text.isEmpty() || text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('\\'))
        || text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('~')))
        return false;
    // fromUserInput gives a bare host name the http scheme, so such text passes.
    const QUrl target = QUrl::fromUserInput(text);
    if (!target.isValid())
        return false;
    const QString scheme = target.scheme().toLower();
    // A mailto address needs a recipient in its path; otherwise only http or https with a host
    // passes.
    if (scheme == QLatin1String("mailto"))
        return !target.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !target.host().isEmpty();
}

bool IsWebAddress(const QString &url)
{
    // Strict parsing without guessing: the text itself must carry http or https and a host.
    const QUrl target(url.trimmed(), QUrl::StrictMode);
    const QString scheme = target.scheme().toLower();
    return target.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !target.host().isEmpty();
}

Shell &desktopShell()
{
    static DesktopShell desktop;
    return desktop;
}

Shell &shell()
{
    return g_override ? *g_override : desktopShell();
}

void setShell(Shell *service)
{
    g_override = service;
}

} // namespace platform
