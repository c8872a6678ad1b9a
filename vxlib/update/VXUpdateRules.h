#pragma once

#include "vxlib/util/VxUtilDateTime.h"

#include <QString>
#include <QStringList>

// The decisions of the online update, without network or windows.

// The outcome of a check.
enum TUpdateAction : quint8 {
    uaNone = 0,           // no check was due; nothing to show
    uaError = 1,          // the version file could not be fetched or does not list the program
    uaCheckForUpdate = 2, // the dialog runs the check itself (manual start)
    uaHasUpdate = 3,      // a newer version exists
    uaNoUpdate = 4,       // the installed version is the newest
    uaHasMsgOnly = 5,     // no newer version, but news the user has not seen
    uaShowWishDlg = 6,    // time to ask the user for feedback
};

// The interval of the automatic check.
enum TAutoUpdateInterval : quint8 {
    aaiDisabled = 0, // no automatic check
    aai4Weeks = 1,   // 28 days
    aai8Weeks = 2,   // 56 days
    aai1Year = 3,    // 365 days
};

// "aaiDisabled", "aai4Weeks", ...; a missing or unknown name reads as aai4Weeks.
QString AutoUpdateIntervalName(TAutoUpdateInterval interval);
TAutoUpdateInterval AutoUpdateIntervalFromName(const QString &name);
// 0, 28, 56 or 365.
int IntervalDays(TAutoUpdateInterval interval);

// Whether version A is lower than version B: both in lower case, cut into
// parts at "." and where a digit is followed by a non-digit; a number part
// counts as its value (0 as -200), any other part as its first character's
// code - 123 (a..z: -26..-1); the shorter list is filled with -200. Equal
// lists count as lower unless the texts are equal; an empty B is never
// higher, an empty A is lower than any other.
bool VersionIsLower(const QString &a, const QString &b);

// The automatic check is due when a last check is known, the interval is not
// disabled and today (at midnight) is not before the last check + interval.
bool IsCheckDue(TDateTime lastCheck, TAutoUpdateInterval interval, TDateTime now);
// The feedback offer: more than 112 days after the first check.
bool IsWishDue(TDateTime firstCheck, TDateTime now);

// The maker's five addresses on a server ("https://host"), with "##PROG##"
// replaced by the program identifier in lower case.
struct TUpdateUrls {
    QString VersionFile;
    QString ProgDownload;
    QString ProgDownloadDirect;
    QString ProgChanges;
    QString Shop;
};
TUpdateUrls StandardUpdateUrls(const QString &server);
// Every "##PROG##" (as written) becomes progId in lower case.
QString ReplaceProgPlaceholder(const QString &url, const QString &progId);

// White "Fehler" on red, then a blank.
QString ErrorBadge();
QString AlternativeDownloadLink(const QString &urlProgDownload);

// The version file as lines (CR LF, LF or CR; a final line break ends the
// last line and starts no empty one).
QStringList SplitVersionFile(const QString &text);

// What the message shows of the server's news: at most MaxNewsItems items
// (the first in the file), each text cut after MaxNewsTextChars characters,
// and a version number of at most MaxVersionChars.
constexpr int MaxNewsItems = 30;
constexpr int MaxNewsTextChars = 2000;
constexpr int MaxVersionChars = 40;
// The HTML cut to maxChars characters (never inside a tag or a character
// reference) with " …" after it; shorter text stays as it is.
QString ShortenNewsText(const QString &html, int maxChars);

// What the version file says to a program.
struct TVersionFileResult {
    QString Msg;           // HTML for the dialog, news included
    TUpdateAction Action = uaNone;
    int NewLastMsgID = 0;  // the highest news number shown
};
// Goes through the lines: the program's line (first three characters equal
// to progId) decides between new version and up to date; news lines after the
// "MSG" line that are younger than 180 days are listed, and an unseen one
// (number above lastMsgID) makes uaHasMsgOnly. Throws EConvertError for a
// news date that is not YYYY-MM-DD.
TVersionFileResult EvaluateVersionFile(const QStringList &lines, const QString &progId, const QString &version,
                                       int lastMsgID, TDateTime now, const QString &urlShop,
                                       const QString &urlProgChanges);

// The name a download is stored under: the part of the address after its
// last "/" (one trailing "/" ignored), without the address's fragment and
// without invisible format characters (bidirectional controls among them). Throws EVxError when that is no
// plain file name (empty, "." or "..", or with one of \ / : * ? " < > | or a
// control character), so that the file can only land in the download folder.
QString DownloadFileName(const QString &lastUrl);
