#pragma once

#include <QStringList>

namespace platform {

// Some libraries (libpng's errors, libtiff) write straight to the process's
// stderr. For its lifetime this catches those lines in a scratch file, so
// that the caller can pass them through Qt's message handler like any other
// warning. Where the system offers no such redirection it catches nothing.
class TStderrCapture {
public:
    TStderrCapture();
    ~TStderrCapture();
    TStderrCapture(const TStderrCapture &) = delete;
    TStderrCapture &operator=(const TStderrCapture &) = delete;

    // Puts stderr back and returns what was written meanwhile, line by line.
    QStringList Finish();

    // Lets the program's own output (progress on the command line) through
    // for a moment.
    void Pause();
    void Resume();

private:
    int m_saved = -1;
    int m_scratch = -1;
};

} // namespace platform
