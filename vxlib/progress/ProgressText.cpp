/*
 * Builds the texts of a progress display without any widget: a percent that does not show 100
 * before the end, a line of elapsed time, percent and remaining time with the remaining time
 * extrapolated from the average time per step, a caption with a one-based position, and a path
 * shortened to a pixel width. Only ShortenPathText needs font metrics. ProgressTimeLine keeps one
 * piece of caller state, the showHours flag, which it only turns on.
 */
#include "vxlib/progress/ProgressText.h"

#include <QCoreApplication>

#include "vxlib/util/VxRound.h"

#include <QFontMetrics>
#include <QStringList>

int ProgressPercent(qint64 position, qint64 max)
{
    // No maximum gives 0 instead of dividing by zero or by a negative number.
    if (max <= 0) return 0;
    const double v = static_cast<double>(position) / static_cast<double>(max) * 100.0;
    // Rounding would show 100 % before the work is done.
    if (v > 99 && v < 100) return 99;
    // Example: 199 of 200 is 99.5, which half-to-even rounding would make 100, so the check above
    // returns 99 instead; 3 of 200 is 1.5 and rounds to 2.
    return static_cast<int>(RoundHalfEven(v));
}

namespace {

constexpr qint64 kSecondsPerDay = 86400;

// Whole seconds of the time of day (days and milliseconds dropped).
qint64 TimeOfDaySeconds(qint64 ms)
{
    if (ms < 0) ms = 0;
    // Example: 90 061 000 ms is 90 061 s, which wraps past a day to 3 661 s and shows as 01:01:01.
    return (ms / 1000) % kSecondsPerDay;
}

QString FormatTime(qint64 seconds, bool hours)
{
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const QString minSec = two(seconds / 60 % 60) + QLatin1Char(':') + two(seconds % 60);
    return hours ? two(seconds / 3600) + QLatin1Char(':') + minSec : minSec;
}

} // namespace

QString ProgressTimeLine(qint64 position, qint64 max, qint64 elapsedMs, bool &showHours)
{
    const int percent = ProgressPercent(position, max);
    const qint64 elapsed = TimeOfDaySeconds(elapsedMs);
    qint64 remaining = 0;
    if (position > 0) {
        // The remaining time is the average time per step so far times the steps left: 20 000 ms
        // at 50 of 100 gives 20 000 ms, shown as 00:20. A remaining time of zero (no step done,
        // the end reached, or under a second) is shown as "?".
        const double t = static_cast<double>(qMax<qint64>(elapsedMs, 0)) / static_cast<double>(position)
                         * static_cast<double>(max - position);
        remaining = t > 0 ? TimeOfDaySeconds(static_cast<qint64>(t)) : 0;
    }
    // The flag is only ever turned on, so the format does not switch back once both times drop
    // under an hour.
    if (!showHours) showHours = elapsed >= 3600 || remaining >= 3600;
    const QString gap(6, QLatin1Char(' '));
    // %1 elapsed, %2 percent done, %3 time left, %4 the gap between them.
    return QCoreApplication::translate("ProgressText", "Verstrichen: %1%4%2%%4Restzeit: %3")
        .arg(FormatTime(elapsed, showHours), QString::number(percent),
             remaining == 0 ? QStringLiteral("?") : FormatTime(remaining, showHours), gap);
}

QString ProgressCaption(const QString &caption, bool posInCaption, qint64 position, qint64 max)
{
    if (!posInCaption || max <= 0) return caption;
    const QString pos = QString::number(position + 1) + QLatin1Char('/') + QString::number(max);
    return caption.isEmpty() ? pos : caption + QLatin1Char(' ') + pos;
}

QString ShortenPathText(const QString &text, const QFontMetrics &fm, int width)
{
    if (fm.horizontalAdvance(text) <= width) return text;
    const auto isSep = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    const QString dots = QStringLiteral("...");
    qsizetype last = -1;
    for (qsizetype i = text.size() - 1; i >= 0 && last < 0; --i)
        if (isSep(text.at(i))) last = i;
    // The first folder boundary after a leading separator ("/home/", "C:\").
    qsizetype first = -1;
    for (qsizetype i = 1; i < last && first < 0; ++i)
        if (isSep(text.at(i))) first = i;
    QString shortest = text;
    if (first > 0 && first < last) {
        const QString head = text.left(first + 1);
        const QString tail = text.mid(last);
        const QString middle = text.mid(first + 1, last - first - 1);
        // Cut points: after each separator of the middle, then all of it.
        QList<qsizetype> cuts;
        for (qsizetype i = 0; i < middle.size(); ++i)
            if (isSep(middle.at(i))) cuts.append(i);
        cuts.append(middle.size());
        // Example: "/home/user/docs/file.txt" becomes "/home/.../docs/file.txt" first, then
        // "/home/.../file.txt". If neither fits, the last try is elided in its middle below.
        for (const qsizetype cut : cuts) {
            shortest = head + dots + middle.mid(cut) + tail;
            if (fm.horizontalAdvance(shortest) <= width) return shortest;
        }
    }
    return fm.elidedText(shortest, Qt::ElideMiddle, width);
}
