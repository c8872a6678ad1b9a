/*
 * Reports the bytes of memory still available. Windows asks GlobalMemoryStatusEx; elsewhere
 * /proc/meminfo's MemAvailable comes first, then sysconf's available pages times the page size,
 * and kUnbekannt when none of these answer.
 */
#include "platform/SystemMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace platform {

namespace {
// 2^62 bytes, far above any real memory; twice this still fits in int64.
constexpr std::int64_t kUnbekannt = std::int64_t(1) << 62;
}

std::int64_t AvailableMemory()
{
#if defined(Q_OS_WIN)
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (GlobalMemoryStatusEx(&status))
        return static_cast<std::int64_t>(status.ullAvailPhys);
    return kUnbekannt;
#else
    // Free pages alone undercount: the page cache gives way when asked.
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> zeilen = meminfo.readAll().split('\n');
        for (const QByteArray &z : zeilen) {
            if (z.startsWith("MemAvailable:")) {
                // "MemAvailable:   12345 kB" splits into "MemAvailable:", "12345" and "kB"; 12345
                // × 1024 = 12641280 bytes. An unreadable number gives 0.
                const QList<QByteArray> teile = z.simplified().split(' ');
                if (teile.size() >= 2)
                    return teile[1].toLongLong() * 1024;
            }
        }
    }
#if defined(_SC_AVPHYS_PAGES)
    const long seiten = sysconf(_SC_AVPHYS_PAGES);
    const long groesse = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 when it does not know, which these checks reject.
    if (seiten > 0 && groesse > 0)
        return static_cast<std::int64_t>(seiten) * groesse;
#endif
    return kUnbekannt;
#endif
}

} // namespace platform
