/*
 * Finds the proxy the system names: on Windows from the current user's internet settings,
 * elsewhere from the first of four environment variables that is not empty, reduced to host and
 * port.
 */
#include "SystemProxy.h"

#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#include <winhttp.h>
#endif

namespace platform {

QString systemProxyList()
{
#ifdef Q_OS_WIN
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG cfg{};
    QString list;
    if (WinHttpGetIEProxyConfigForCurrentUser(&cfg)) {
        if (cfg.lpszProxy)
            list = QString::fromWCharArray(cfg.lpszProxy);
        // The three strings the call returns are the caller's to free with GlobalFree; the proxy
        // text is copied into list first.
        if (cfg.lpszProxy) GlobalFree(cfg.lpszProxy);
        if (cfg.lpszProxyBypass) GlobalFree(cfg.lpszProxyBypass);
        if (cfg.lpszAutoConfigUrl) GlobalFree(cfg.lpszAutoConfigUrl);
    }
    return list;
#else
    QString value;
    for (const char *name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        value = qEnvironmentVariable(name).trimmed();
        if (!value.isEmpty())
            break;
    }
    if (value.isEmpty())
        return QString();
    if (!value.contains(QStringLiteral("://")))
        value.prepend(QStringLiteral("http://"));
    const QUrl url(value);
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    // port() is -1 when the address names none, which gives "proxy:".
    return url.host() + QLatin1Char(':') + (url.port() > 0 ? QString::number(url.port()) : QString());
#endif
}

} // namespace platform
