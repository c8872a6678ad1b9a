/*
 * Checks the text helpers behind the progress window: percent rounding, the elapsed/remaining time
 * line, position numbers in captions and width-limited path shortening. ProgressTimeLine takes an
 * hours flag by reference and may set it, so a caller keeps the flag between calls.
 * ShortenPathText needs font metrics and a pixel width.
 */
#include "vxlib/progress/ProgressText.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

namespace {

TEST(ProgressText, PercentRoundsHalvesToEvenButNeverShowsHundredTooEarly)
{
    const struct {
        qint64 pos, max;
        int percent;
    } cases[] = {
        {995, 1000, 99}, {99, 100, 99}, {999999, 1000000, 99}, {100, 100, 100},
        {1, 200, 0},     {3, 200, 2},   {5, 10, 50},           {0, 0, 0},
        {5, 0, 0},       {5, -3, 0},
    };
    // 995/1000 is 99.5, which would round up, but it shows 99 because the position is still below
    // the maximum. Halves go to even: 3/200 = 1.5 gives 2 and 1/200 = 0.5 gives 0. A zero or
    // negative maximum gives 0.
    for (const auto &c : cases)
        EXPECT_EQ(ProgressPercent(c.pos, c.max), c.percent) << c.pos << "/" << c.max;
}

TEST(ProgressText, TimeLine)
{
    const qint64 min = 60 * 1000;
    const struct {
        qint64 pos, max, elapsedMs;
        bool hoursBefore;
        const char *line;
        bool hoursAfter;
    } cases[] = {
        {0, 10, 20000, false, "Verstrichen: 00:20      0%      Restzeit: ?", false},
        {5, 10, 20000, false, "Verstrichen: 00:20      50%      Restzeit: 00:20", false},
        {5, 10, 20999, false, "Verstrichen: 00:20      50%      Restzeit: 00:20", false},
        {10, 10, 95000, false, "Verstrichen: 01:35      100%      Restzeit: ?", false},
        // Elapsed reaches an hour: the format takes hours ...
        {1, 2, 61 * min, false, "Verstrichen: 01:01:00      50%      Restzeit: 01:01:00", true},
        // ... and keeps them when the remaining time drops below an hour.
        {99, 100, 61 * min, true, "Verstrichen: 01:01:00      99%      Restzeit: 00:00:36", true},
        {100, 100, 10 * min, true, "Verstrichen: 00:10:00      100%      Restzeit: ?", true},
        // A long remaining time alone switches too.
        {1, 100, 1 * min, false, "Verstrichen: 00:01:00      1%      Restzeit: 01:39:00", true},
    };
    for (const auto &c : cases) {
        // hours carries the state of the previous call in and the result out. Remaining time is
        // truncated: 61 min at 99/100 leaves 3660 s / 99 ≈ 36.97 s, shown as 00:00:36. Likewise
        // 20999 ms elapsed shows 00:20. At 1/100 after 1 min, 99 minutes remain, which switches
        // hours on.
        bool hours = c.hoursBefore;
        EXPECT_EQ(ProgressTimeLine(c.pos, c.max, c.elapsedMs, hours), QString::fromLatin1(c.line));
        EXPECT_EQ(hours, c.hoursAfter) << c.line;
    }
}

TEST(ProgressText, PositionInCaption)
{
    const struct {
        const char *caption;
        bool posInCaption;
        qint64 pos, max;
        const char *shown;
    } cases[] = {
        {"Datei", true, 2, 10, "Datei 3/10"},
        {"", true, 2, 10, "3/10"},
        {"Datei", false, 2, 10, "Datei"},
        {"Datei", true, 2, 0, "Datei"},
    };
    // The position text is pos+1 "/" max. It follows the caption after a space, stands alone when
    // the caption is empty, and is left out when posInCaption is false or max is 0.
    for (const auto &c : cases)
        EXPECT_EQ(ProgressCaption(QString::fromLatin1(c.caption), c.posInCaption, c.pos, c.max),
                  QString::fromLatin1(c.shown));
}

TEST(ProgressText, LongPathsLoseFoldersFirst)
{
    const QFontMetrics fm(QFont(QStringLiteral("Liberation Sans"), 9));
    const QString path = QStringLiteral("/home/anna/Bilder/Urlaub 2023/Italien/Strand am Abend.jpg");
    // A width exactly equal to the path's advance fits, so the path comes back unchanged.
    EXPECT_EQ(ShortenPathText(path, fm, fm.horizontalAdvance(path)), path);

    // The file name and first component stay, and the folders after the first are replaced by
    // "..." until the text fits. This holds with both "/" and "\" separators.
    const int width = fm.horizontalAdvance(QStringLiteral("/home/.../Italien/Strand am Abend.jpg")) + 2;
    EXPECT_EQ(ShortenPathText(path, fm, width), QStringLiteral("/home/.../Italien/Strand am Abend.jpg"));

    const QString windows = QStringLiteral("C:\\Daten\\Bilder\\Urlaub\\bild.jpg");
    const int narrow = fm.horizontalAdvance(QStringLiteral("C:\\...\\bild.jpg")) + 1;
    EXPECT_EQ(ShortenPathText(windows, fm, narrow), QStringLiteral("C:\\...\\bild.jpg"));

    const QString plain = QStringLiteral("Seite wird vorbereitet und an den Drucker gesendet");
    // Text with no separators is cut to fit within 120 px and keeps its start.
    const QString cut = ShortenPathText(plain, fm, 120);
    EXPECT_LE(fm.horizontalAdvance(cut), 120);
    EXPECT_TRUE(cut.startsWith(QStringLiteral("Seite"))) << cut.toStdString();
}

} // namespace
