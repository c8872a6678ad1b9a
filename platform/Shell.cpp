#include "Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

class DesktopShell final : public Shell {
public:
    bool openUrl(const QString &url) override
    {
        const QUrl target = QUrl::fromUserInput(url);
        if (!target.isValid() || target.scheme().isEmpty())
            return false;
        return QDesktopServices::openUrl(target);
    }

    int openDocument(const QString &path, const QString &workingDir) override
    {
        const QFileInfo info(path);
        if (!info.exists())
            return QFileInfo(info.absolutePath()).isDir() ? ShellFileNotFound : ShellPathNotFound;
        if (!info.isReadable())
            return ShellAccessDenied;
        if (info.isFile() && info.isExecutable()) {
            const QString dir = workingDir.isEmpty() ? info.absolutePath() : workingDir;
            return QProcess::startDetached(info.absoluteFilePath(), {}, dir) ? ShellOk : ShellAccessDenied;
        }
        return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? ShellOk
                                                                                        : ShellNoAssociation;
    }
};

Shell *g_override = nullptr;

} // namespace

Shell &shell()
{
    static DesktopShell desktop;
    return g_override ? *g_override : desktop;
}

void setShell(Shell *service)
{
    g_override = service;
}

} // namespace platform
