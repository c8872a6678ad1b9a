/*
 * The rules of the update check that keep no state: interval names and their day counts, version
 * comparison, when a check or the wish dialog is due, and the standard addresses with their
 * ##PROG## placeholder. EvaluateVersionFile turns the lines of the downloaded version file into a
 * message, an action and the highest news number. DownloadFileName derives the installer's file
 * name from the final address and throws for names unfit for a file. Callers pass the current time
 * in, so the time-dependent results depend only on their arguments.
 */
#include "VXUpdateRules.h"

#include <QCoreApplication>

#include "vxlib/util/VxUtilErrors.h"
#include "vxlib/util/VxUtilText.h"

#include <QRegularExpression>
#include <cmath>
#include <vector>

// Any value outside the three named cases maps to "aai4Weeks", the same default
// AutoUpdateIntervalFromName returns.
QString AutoUpdateIntervalName(TAutoUpdateInterval interval)
{
    switch (interval) {
    case aaiDisabled: return QStringLiteral("aaiDisabled");
    case aai8Weeks: return QStringLiteral("aai8Weeks");
    case aai1Year: return QStringLiteral("aai1Year");
    case aai4Weeks: break;
    }
    return QStringLiteral("aai4Weeks");
}

// Matching ignores letter case; an unknown or empty name gives aai4Weeks.
TAutoUpdateInterval AutoUpdateIntervalFromName(const QString &name)
{
    for (TAutoUpdateInterval i : {aaiDisabled, aai4Weeks, aai8Weeks, aai1Year})
        if (name.compare(AutoUpdateIntervalName(i), Qt::CaseInsensitive) == 0)
            return i;
    return aai4Weeks;
}

// 0 days for aaiDisabled, which IsCheckDue treats as never due.
int IntervalDays(TAutoUpdateInterval interval)
{
    switch (interval) {
    case aai4Weeks: return 28;
    case aai8Weeks: return 56;
    case aai1Year: return 365;
    case aaiDisabled: break;
    }
    return 0;
}

namespace {

// Splits at dots and wherever a digit is followed by a non-digit, so "2.1b" becomes 2, 1, b. Zero
// becomes -200, the same as a missing part. A part that is not a number counts as its first
// character minus 123, so 'a'..'z' give -26..-1, below any positive number but above a zero.
// Example: "2.1b" gives 2, 1, -25.
std::vector<int> versionParts(const QString &text)
{
    QStringList parts;
    QString current;
    for (QChar c : text) {
        if (c == QLatin1Char('.')) {
            parts << current;
            current.clear();
            continue;
        }
        if (!current.isEmpty() && current.back().isDigit() && !c.isDigit()) {
            parts << current;
            current.clear();
        }
        current += c;
    }
    parts << current;
    std::vector<int> out;
    for (QString part : parts) {
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        bool ok = false;
        const int n = part.toInt(&ok);
        if (ok)
            out.push_back(n == 0 ? -200 : n);
        else
            out.push_back(int(part.at(0).unicode()) - 123);
    }
    return out;
}

TDateTime today(TDateTime now)
{
    // The start of now's day, so day-based comparisons ignore the time of day.
    return std::floor(now);
}

} // namespace

bool VersionIsLower(const QString &a, const QString &b)
{
    const QString la = a.toLower();
    const QString lb = b.toLower();
    // An empty b is never newer, an empty a is lower than any non-empty b, and texts equal apart
    // from letter case are not lower.
    if (lb.isEmpty())
        return false;
    if (la.isEmpty())
        return true;
    if (la == lb)
        return false;
    std::vector<int> pa = versionParts(la);
    std::vector<int> pb = versionParts(lb);
    const size_t n = std::max(pa.size(), pb.size());
    // Padding with -200 makes a missing part equal to 0, so "2" and "2.0" compare part by part as
    // equal.
    pa.resize(n, -200);
    pb.resize(n, -200);
    for (size_t i = 0; i < n; ++i)
        if (pa[i] != pb[i])
            return pa[i] < pb[i];
    // Equal parts but different text, such as "2.0" against "2", still count as lower.
    return true;
}

bool IsCheckDue(TDateTime lastCheck, TAutoUpdateInterval interval, TDateTime now)
{
    const int days = IntervalDays(interval);
    // A lastCheck of 0 (never recorded) is never due. Example: a last check on day 45000 with 4
    // weeks is due from day 45028 on.
    return lastCheck > 0 && days != 0 && today(now) >= lastCheck + days;
}

bool IsWishDue(TDateTime firstCheck, TDateTime now)
{
    // Due once more than 112 days have passed since the first check: from day 45000 it is due from
    // day 45113 on.
    return firstCheck > 0 && today(now) - firstCheck > 112;
}

QString ReplaceProgPlaceholder(const QString &url, const QString &progId)
{
    QString out = url;
    // The placeholder match is case-sensitive, and the program id is inserted in lower case.
    out.replace(QStringLiteral("##PROG##"), progId.toLower(), Qt::CaseSensitive);
    return out;
}

TUpdateUrls StandardUpdateUrls(const QString &server)
{
    // Each address adds a path beginning with '/', so a server ending in '/' gives a doubled
    // slash.
    return {server + QStringLiteral("/updates.txt"), server + QStringLiteral("/update.php?prog=##PROG##"),
            server + QStringLiteral("/cgi-bin/load.cgi?##PROG##.exe"), server + QStringLiteral("/##PROG##chg.htm"),
            server + QStringLiteral("/shop.php?group=##PROG##")};
}

QString ErrorBadge()
{
    return QCoreApplication::translate("VXUpdateRules", "<FONT color=\"clWhite\" bgcolor=\"clRed\"><b> Fehler </b></font> ");
}

QString AlternativeDownloadLink(const QString &urlProgDownload)
{
    return QCoreApplication::translate("VXUpdateRules", "<a href=\"%1\">Alternative Download-Möglichkeit öffnen</a>")
        .arg(urlProgDownload);
}

QStringList SplitVersionFile(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    // Accepts CRLF, LF or CR. Only one trailing empty entry is dropped, so "A\nB\n" gives two
    // lines and an empty text gives an empty list.
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString ShortenNewsText(const QString &html, int maxChars)
{
    // Past the limit the text is cut back to before an unclosed '<' or an unterminated '&', then "
    // …" is appended. Example: "ab<b>cd" with 4 gives "ab" plus " …".
    if (html.size() <= maxChars)
        return html;
    QString cut = html.left(maxChars);
    // Never end inside a tag or a character reference.
    const int open = cut.lastIndexOf(QLatin1Char('<'));
    if (open > cut.lastIndexOf(QLatin1Char('>')))
        cut.truncate(open);
    const int amp = cut.lastIndexOf(QLatin1Char('&'));
    if (amp >= 0 && amp > cut.lastIndexOf(QLatin1Char(';')))
        cut.truncate(amp);
    return cut + QStringLiteral(" …");
}

TVersionFileResult EvaluateVersionFile(const QStringList &lines, const QString &progId, const QString &version,
                                       int lastMsgID, TDateTime now, const QString &urlShop,
                                       const QString &urlProgChanges)
{
    TVersionFileResult r;
    // Lines before a line starting with "MSG" are program lines "id version|free-from", and every
    // line after it is news "number=YYYY-MM-DD|text". NewLastMsgID only rises from the stored
    // value.
    r.NewLastMsgID = lastMsgID;
    QString news;
    bool inNews = false;
    bool found = false;
    // News dated 180 or more days before today is skipped and does not count.
    const TDateTime oldest = today(now) - 180;
    int newsItems = 0;
    for (const QString &line : lines) {
        if (inNews) {
            // Blank lines between the news carry nothing.
            if (line.trimmed().isEmpty())
                continue;
            const int eq = line.indexOf(QLatin1Char('='));
            const QString number = eq >= 0 ? line.left(eq) : QString();
            const QString rest = eq >= 0 ? line.mid(eq + 1) : line;
            const int bar = rest.indexOf(QLatin1Char('|'));
            const QString dateText = bar >= 0 ? rest.left(bar) : rest;
            const QString text = bar >= 0 ? rest.mid(bar + 1) : QString();
            bool ok = false;
            int n = number.trimmed().toInt(&ok);
            // A news line without a readable number counts as number 0, which never triggers a
            // message-only result.
            if (!ok)
                n = 0;
            const TDateTime date = StrToDateTimeFmt(QStringLiteral("YYYY-MM-DD"), dateText.trimmed());
            if (date <= oldest)
                continue;
            // Only news newer than the stored number gives a message-only result, and it never
            // replaces uaHasUpdate.
            if (n > lastMsgID && r.Action != uaHasUpdate)
                r.Action = uaHasMsgOnly;
            // At most MaxNewsItems are shown, but each counted item still raises NewLastMsgID.
            if (++newsItems <= MaxNewsItems)
                news += QStringLiteral("<li><b>") + FormatDateShown(date)
                        + QStringLiteral("</b><br>") + ShortenNewsText(text, MaxNewsTextChars)
                        + QStringLiteral("<br><br>");
            r.NewLastMsgID = std::max(r.NewLastMsgID, n);
        } else if (line.left(3).compare(QLatin1String("MSG"), Qt::CaseInsensitive) == 0) {
            inNews = true;
        } else if (!progId.isEmpty() && line.left(3).compare(progId, Qt::CaseInsensitive) == 0) {
            found = true;
            const QString rest = line.mid(4);
            const int bar = rest.indexOf(QLatin1Char('|'));
            const QString newest = (bar >= 0 ? rest.left(bar) : rest).trimmed().left(MaxVersionChars);
            const QString freeFrom = (bar >= 0 ? rest.mid(bar + 1) : QString()).trimmed();
            if (VersionIsLower(version, newest)) {
                r.Action = uaHasUpdate;
                QString list;
                // The update is free when the installed version is at or above free-from. An empty
                // free-from is lower than any non-empty version, so then it is free.
                const bool free = VersionIsLower(freeFrom, version) || freeFrom.toLower() == version.toLower();
                if (free)
                    list = QCoreApplication::translate("VXUpdateRules", "<li>Sie können die neue Version ohne weitere Kosten nutzen.</li>");
                else if (!urlShop.isEmpty())
                    list = QCoreApplication::translate("VXUpdateRules", "<li><a href=\"%1\">Update im Shop bestellen</a></li>")
                               .arg(urlShop);
                else
                    list = QCoreApplication::translate("VXUpdateRules", "<li>Um die neue Version nutzen zu können, bestellen Sie bitte ein Update.</li>");
                if (!urlProgChanges.isEmpty())
                    list += QCoreApplication::translate("VXUpdateRules", "<li><a href=\"%1\">Was ist neu</a></li>")
                                .arg(urlProgChanges);
                r.Msg = QCoreApplication::translate("VXUpdateRules",
                                                    "Die <b>neue Version %1</b> ist verfügbar!<br><br>Bitte klicken Sie "
                                                    "auf \"Herunterladen & Installieren\" oder:<br><br>%2")
                            .arg(newest.toHtmlEscaped(), list);
            } else {
                r.Action = uaNoUpdate;
                r.Msg += QCoreApplication::translate("VXUpdateRules", "Ihre Version ist <b>aktuell</b>.<br>");
            }
        }
    }
    // Without a line for this program the result is uaError, overriding any message-only action
    // from the news.
    if (!found) {
        r.Msg += QCoreApplication::translate("VXUpdateRules", "Der Update-Assistent unterstützt dieses Programm zur Zeit noch nicht. Bitte "
                                "informieren Sie den Hersteller.");
        r.Action = uaError;
    }
    if (!news.isEmpty()) {
        // Removes the separator after the last news item.
        if (news.endsWith(QLatin1String("<br><br>")))
            news.chop(8);
        news.prepend(QCoreApplication::translate("VXUpdateRules", "<b>Neuigkeiten</b><br>"));
    }
    // A plain "up to date" message with no news gets two leading breaks.
    if (r.Action == uaNoUpdate && news.isEmpty())
        r.Msg.prepend(QStringLiteral("<br><br>"));
    r.Msg = JoinWithSep(QStringLiteral("<br>"), r.Msg, news);
    return r;
}

QString DownloadFileName(const QString &lastUrl)
{
    // The fragment is the page's business, never part of the file's name.
    QString address = lastUrl.left(lastUrl.indexOf(QLatin1Char('#')));
    // A trailing slash is dropped, so ".../dl/" gives "dl" instead of an empty name.
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    QString name = address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
    // Invisible format characters go: a right-to-left override would make
    // "setup\u202Eexe.txt" show as "setuptxt.exe".
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    bool bad = name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..");
    for (QChar c : name)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c))
            bad = true;
    if (bad)
        throw EVxError(QCoreApplication::translate("VXUpdateRules", "Aus der Adresse \"%1\" ergibt sich kein gültiger Dateiname.").arg(lastUrl));
    return name;
}
