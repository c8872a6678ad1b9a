/*
 * Writes a short report file when the program dies of one of four fatal signals, then lets that
 * signal end it by its default action. Install fills fixed global buffers with the folder and
 * header outside any signal, then registers handler, keeping the former actions for Uninstall. The
 * handler reads only those buffers, builds a UTC stamp by arithmetic and writes with write(2).
 */
#include "wizard/CrashReport.h"

#include <QByteArray>
#include <QDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace wizard::crash {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL};
constexpr std::size_t kMax = 1024;

// Prepared at Install: the folder with a trailing "/" and the header lines.
char g_folder[kMax];
char g_header[kMax];
// One saved action per entry of kSignals, in the same order; Uninstall restores them from here.
struct sigaction g_previous[4];
bool g_installed = false;

// Each buffer is passed with its own size: the stamp is far smaller than kMax.
template <std::size_t N>
void append(char (&buf)[N], std::size_t &len, const char *text)
{
    while (*text && len + 1 < N) buf[len++] = *text++;
    // The result is always terminated; text that does not fit is cut off rather than overflowing
    // the buffer.
    buf[len] = '\0';
}

template <std::size_t N>
void appendNumber(char (&buf)[N], std::size_t &len, long value, int width)
{
    char digits[24];
    int n = 0;
    // Digits come out lowest first and are copied back reversed, after zero padding up to width,
    // so 7 with width 2 becomes "07".
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 20);
    while (n < width) digits[n++] = '0';
    while (n > 0 && len + 1 < N) buf[len++] = digits[--n];
    buf[len] = '\0';
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian), arithmetic only.
void civilFromDays(long z, long &y, long &m, long &d)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = yoe + era * 400;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so mp 10 and 11 are January and February, which belong to the
    // next calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
}

const char *signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV (Speicherzugriffsfehler)";
    case SIGABRT: return "SIGABRT (Programmabbruch)";
    case SIGFPE: return "SIGFPE (Rechenfehler)";
    case SIGILL: return "SIGILL (ungültiger Befehl)";
    default: return "unbekanntes Signal";
    }
}

void writeAll(int fd, const char *text, std::size_t len)
{
    while (len > 0) {
        const ssize_t n = ::write(fd, text, len);
        // A write interrupted by a signal is retried; any other failure, or a write of nothing,
        // gives up quietly.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        len -= std::size_t(n);
    }
}

void handler(int sig)
{
    const int savedErrno = errno;
    const long now = long(::time(nullptr));
    long y, mo, d;
    civilFromDays(now / 86400, y, mo, d);
    // Seconds into the UTC day; for example 45296 gives hours 12, minutes 754 % 60 = 34 and
    // seconds 56, so the stamp ends in "-123456".
    const long secs = now % 86400;

    char stamp[32];
    std::size_t sl = 0;
    stamp[0] = '\0';
    appendNumber(stamp, sl, y, 4);
    appendNumber(stamp, sl, mo, 2);
    appendNumber(stamp, sl, d, 2);
    append(stamp, sl, "-");
    appendNumber(stamp, sl, secs / 3600, 2);
    appendNumber(stamp, sl, secs / 60 % 60, 2);
    appendNumber(stamp, sl, secs % 60, 2);

    char path[kMax];
    std::size_t pl = 0;
    path[0] = '\0';
    append(path, pl, g_folder);
    append(path, pl, "crash-");
    append(path, pl, stamp);
    append(path, pl, ".txt");

    // With O_APPEND, two crashes in the same second add to one file; mode 0600 gives read and
    // write to the owner only.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0) {
        char body[kMax];
        std::size_t bl = 0;
        body[0] = '\0';
        append(body, bl, g_header);
        append(body, bl, "Signal: ");
        append(body, bl, signalName(sig));
        append(body, bl, "\nZeit (UTC): ");
        append(body, bl, stamp);
        append(body, bl, "\n");
        writeAll(fd, body, bl);
        ::close(fd);
    }

    // End as the signal would have ended the program without us.
    ::signal(sig, SIG_DFL);
    errno = savedErrno;
    ::raise(sig);
}

} // namespace

void Install(const QString &appNameVer, const QString &folder)
{
    QDir().mkpath(folder);
    QByteArray dir = QDir(folder).absolutePath().toUtf8();
    if (!dir.endsWith('/')) dir += '/';
    std::strncpy(g_folder, dir.constData(), kMax - 1);
    g_folder[kMax - 1] = '\0';
    const QByteArray header = "AppNameVer: " + appNameVer.toUtf8() + "\n";
    std::strncpy(g_header, header.constData(), kMax - 1);
    g_header[kMax - 1] = '\0';

    // A repeated call only refreshes folder and header; the handlers are registered once, so
    // g_previous keeps the actions from before the first call.
    if (g_installed) return;
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // SA_RESETHAND restores the default action as the handler starts, and SA_NODEFER leaves the
    // signal unblocked, so the raise at the handler's end takes effect at once.
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < 4; ++i) sigaction(kSignals[i], &sa, &g_previous[i]);
    g_installed = true;
}

void Uninstall()
{
    if (!g_installed) return;
    for (std::size_t i = 0; i < 4; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed = false;
}

} // namespace wizard::crash
