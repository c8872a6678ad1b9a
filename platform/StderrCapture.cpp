/*
 * Redirects the process's stderr descriptor into an unnamed temporary file from construction until
 * Finish, which puts the saved descriptor back and reads the file as lines. Pause and Resume
 * switch the descriptor between the saved one and the scratch one without ending the capture. Each
 * step first flushes the C stream, so buffered text lands on the side it was written for. On
 * systems other than Unix every member does nothing and Finish returns an empty list.
 */
#include "platform/StderrCapture.h"

#include <QByteArray>
#include <cstdio>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

TStderrCapture::TStderrCapture()
{
#if defined(Q_OS_UNIX)
    std::fflush(stderr);
    FILE *scratch = std::tmpfile();
    if (!scratch)
        return;
    m_scratch = ::dup(::fileno(scratch));
    std::fclose(scratch); // the duplicate keeps the unnamed file
    // The saved copy of stderr is close-on-exec, so programs started meanwhile do not inherit it.
    m_saved = m_scratch >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
    // On any failure both descriptors are closed and set to -1; m_saved < 0 then means nothing is
    // captured, and Pause, Resume and Finish do nothing.
    if (m_saved < 0 || ::dup2(m_scratch, STDERR_FILENO) < 0) {
        if (m_saved >= 0)
            ::close(m_saved);
        if (m_scratch >= 0)
            ::close(m_scratch);
        m_saved = m_scratch = -1;
    }
#endif
}

TStderrCapture::~TStderrCapture() { Finish(); }

void TStderrCapture::Pause()
{
#if defined(Q_OS_UNIX)
    if (m_saved >= 0) {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
    }
#endif
}

void TStderrCapture::Resume()
{
#if defined(Q_OS_UNIX)
    if (m_saved >= 0) {
        std::fflush(stderr);
        ::dup2(m_scratch, STDERR_FILENO);
    }
#endif
}

QStringList TStderrCapture::Finish()
{
    QStringList lines;
#if defined(Q_OS_UNIX)
    if (m_saved < 0)
        return lines;
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    m_saved = -1;
    QByteArray text;
    // A library gone wild is cut short: the first 64 KB say enough.
    char block[4096];
    ::lseek(m_scratch, 0, SEEK_SET);
    // The limit is checked before each read, so one more block may follow: after 65535 bytes up to
    // 69631 are kept.
    for (ssize_t n; text.size() < 65536 && (n = ::read(m_scratch, block, sizeof block)) > 0;)
        text.append(block, n);
    ::close(m_scratch);
    m_scratch = -1;
    for (const QByteArray &line : text.split('\n'))
        if (!line.trimmed().isEmpty())
            lines << QString::fromLocal8Bit(line);
#endif
    return lines;
}

} // namespace platform
