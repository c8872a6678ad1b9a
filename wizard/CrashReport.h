#pragma once

#include <QString>

// The least crash reporter: on SIGSEGV, SIGABRT, SIGFPE or SIGILL it writes a
// short report file (crash-YYYYMMDD-HHMMSS.txt, UTC) into a folder and lets
// the signal end the program as before. Everything the handler needs is
// prepared by Install, since formatting text inside a signal handler is not
// safe; the handler itself only does arithmetic and write(2).
namespace wizard::crash {

// `appNameVer` goes into every report under the header field "AppNameVer".
// Calling it again replaces title and folder.
void Install(const QString &appNameVer, const QString &folder);

// Restores the previous handlers (tests).
void Uninstall();

} // namespace wizard::crash
