/*
 * Checks the date and time helpers, where a TDateTime counts days from 30 December 1899 and the
 * time of day is the fraction. StrToDateTimeFmt reads text against letter patterns in which square
 * brackets mark an optional part. StrToDateTimeFmtDef returns a given default instead of throwing.
 * EncodeDate and EncodeTime build values and reject dates and times that do not exist.
 * FormatDateTimeDE writes values out, and the QDateTime converters carry them both ways.
 */
#include "vxlib/util/VxUtilDateTime.h"
#include "vxlib/util/VxUtilErrors.h"

#include <gtest/gtest.h>

namespace {

QString decoded(TDateTime dt)
{
    return DateTimeToQDateTime(dt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

TEST(StrToDateTimeFmt, ReadsThePatternsOfTheSettingsFiles)
{
    // Missing or unreadable optional parts leave the time at midnight. A pattern without a year
    // gives day 0, which is 30 December 1899. Two-digit years count from 2000. Single letters read
    // as many digits as follow. Lower-case letters are accepted, and trailing text is ignored.
    const struct {
        const char *pattern, *text, *expected;
    } cases[] = {
        {"YYYY-MM-DD", "2020-08-05", "2020-08-05 00:00:00.000"},
        {"DD.MM.YYYY", "05.08.2020", "2020-08-05 00:00:00.000"},
        {"YYYY-MM-DD HH:NN:SS", "2020-08-05 14:03:09", "2020-08-05 14:03:09.000"},
        {"DD.MM.YYYY [HH:NN:SS]", "05.08.2020 14:03:09", "2020-08-05 14:03:09.000"},
        {"DD.MM.YYYY [HH:NN:SS]", "05.08.2020", "2020-08-05 00:00:00.000"},      // optional part missing
        {"DD.MM.YYYY [HH:NN:SS]", "05.08.2020 14:03", "2020-08-05 00:00:00.000"}, // optional part broken
        {"HH:NN:SS", "23:59:59", "1899-12-30 23:59:59.000"},                     // no year: time only
        {"DD.MM.YY", "05.08.20", "2020-08-05 00:00:00.000"},                     // century base 2000
        {"D.M.YYYY", "5.8.2020", "2020-08-05 00:00:00.000"},                     // single letters read on
        {"D.M.Y", "15.12.1999", "1999-12-15 00:00:00.000"},
        {"yyyy-mm-dd hh:nn", "2020-08-05 07:30", "2020-08-05 07:30:00.000"},
        {"HH:NN:SS.ZZZ", "12:00:00.250", "1899-12-30 12:00:00.250"},
        {"YYYY-MM-DD", "2020-08-05 trailing text", "2020-08-05 00:00:00.000"},
        {"DD.MM.YYYY HH:NN", "29.12.1899 06:00", "1899-12-29 06:00:00.000"},    // before the base day
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decoded(StrToDateTimeFmt(c.pattern, c.text)), c.expected);
    }
    // The third argument moves the century base to 1900, so "85" becomes 1985; the unset month and
    // day default to 1 January.
    EXPECT_EQ(decoded(StrToDateTimeFmt("YY", "85", 1900)), "1985-01-01 00:00:00.000");
    // -1.25 is day -1, 29 December 1899, plus a forward fraction of 0.25, which is 06:00; the
    // fraction is not counted backwards.
    EXPECT_DOUBLE_EQ(StrToDateTimeFmt("DD.MM.YYYY HH:NN", "29.12.1899 06:00"), -1.25);
}

TEST(StrToDateTimeFmt, FailsWithGermanConversionErrors)
{
    // The message text is compared exactly. A run of two letters takes exactly two characters even
    // if one is not a digit. Twelve Y digits are reported as no number.
    const struct {
        const char *pattern, *text, *message;
    } cases[] = {
        // A run of two letters takes exactly two characters, here "8-".
        {"YYYY-MM-DD", "2020-8-5", "Extrahierter Wert \"8-\" ist keine Zahl (Format: \"M\")."},
        {"YYYY-MM-DD", "2020-08", "Format \"YYYY-MM-DD\" stimmt nicht mit der Eingabe \"2020-08\" überein."},
        {"DD.MM.DD", "01.02.03", "Format \"DD.MM.DD\" enthält den Wert \"D\" mehrfach."},
        {"DD.MM.YYYY [HH:NN", "01.02.2003", "Option in Format \"DD.MM.YYYY [HH:NN\" nicht abgeschlossen."},
        {"D.M.YYYY", "x.2.2003", "Extrahierter Wert \"x\" ist keine Zahl (Format: \"D\")."},
        {"YYYYYYYYYYYY", "999999999999", "Extrahierter Wert \"999999999999\" ist keine Zahl (Format: \"Y\")."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            StrToDateTimeFmt(c.pattern, c.text);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    // Dates and times that do not exist.
    EXPECT_THROW(StrToDateTimeFmt("DD.MM.YYYY", "31.02.2020"), EConvertError);
    EXPECT_THROW(StrToDateTimeFmt("HH:NN", "24:00"), EConvertError);
    EXPECT_THROW(StrToDateTimeFmt("YYYY-MM-DD", "2020-13-01"), EConvertError);
    // Many optional parts would cost exponential time; such a pattern is refused.
    EXPECT_THROW(StrToDateTimeFmt(QString("[]").repeated(40) + "YY", ""), EConvertError);
}

TEST(StrToDateTimeFmtDef, FallsBackToTheDefault)
{
    // Empty text, a short field and the impossible 30 February all give the default rather than an
    // exception.
    EXPECT_EQ(StrToDateTimeFmtDef("YYYY-MM-DD", "", 42.0), 42.0);
    EXPECT_EQ(StrToDateTimeFmtDef("YYYY-MM-DD", "2020-8-5", 42.0), 42.0);
    EXPECT_EQ(StrToDateTimeFmtDef("YYYY-MM-DD", "2020-02-30", 42.0), 42.0);
    EXPECT_EQ(StrToDateTimeFmtDef("DD.MM.YY", "05.08.20", 42.0), EncodeDate(2020, 8, 5));
}

TEST(DateTime, EncodeFormatAndConvert)
{
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2. 2021 has no 29 February, year 0 is
    // refused, and minute 60 is out of range.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_THROW(EncodeDate(2021, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(12, 60, 0, 0), EConvertError);

    const TDateTime dt = EncodeDate(2020, 8, 5) + EncodeTime(14, 3, 9, 123);
    EXPECT_EQ(FormatDateTimeDE("DD.MM.YYYY HH:NN:SS", dt), "05.08.2020 14:03:09");
    // Single letters print without padding, and text in single quotes is copied literally.
    EXPECT_EQ(FormatDateTimeDE("D.M.YY 'um' H:NN", dt), "5.8.20 um 14:03");
    // The pattern has no milliseconds, so the 123 ms are lost on the round trip and the expected
    // value uses 0.
    EXPECT_EQ(StrToDateTimeFmt("YYYY-MM-DD HH:NN:SS", FormatDateTimeDE("YYYY-MM-DD HH:NN:SS", dt)),
              EncodeDate(2020, 8, 5) + EncodeTime(14, 3, 9, 0));

    const QDateTime q(QDate(2020, 8, 5), QTime(14, 3, 9, 123));
    // Through QDateTime the milliseconds survive, and so does a negative value before the base
    // day.
    EXPECT_EQ(DateTimeToQDateTime(QDateTimeToDateTime(q)), q);
    EXPECT_EQ(decoded(-1.25), "1899-12-29 06:00:00.000");
    EXPECT_EQ(QDateTimeToDateTime(DateTimeToQDateTime(-1.25)), -1.25);
}

TEST(DateTime, TimeOfDayHelpers)
{
    const TDateTime t = EncodeDate(2020, 8, 5) + EncodeTime(13, 45, 30, 999);
    // 999 ms are dropped: 13:45:30.999 gives 49530 seconds.
    EXPECT_EQ(TimeToSeconds(t), 13 * 3600 + 45 * 60 + 30);
    EXPECT_EQ(HourOfTime(t), 13);
    EXPECT_EQ(SecondsToTime(43200), 0.5);
    // Only the fraction .25 of -1.25 counts, so the hour is 6.
    EXPECT_EQ(HourOfTime(-1.25), 6);
    for (int s : {0, 1, 59, 3599, 43200, 86399})
        EXPECT_EQ(TimeToSeconds(SecondsToTime(s)), s) << s;
}
