#pragma once

#include <QDateTime>
#include <QString>

// Days since 30.12.1899 plus the fraction of the day: the date-time value the
// settings files and the update check compute with. For values below 0 the
// fraction still counts forward from midnight (-1.25 is 29.12.1899 06:00).
using TDateTime = double;

// Throws EConvertError for a date that does not exist (year 1..9999).
TDateTime EncodeDate(int y, int m, int d);
// Throws EConvertError unless 0 <= h < 24, 0 <= n, s < 60, 0 <= ms < 1000.
TDateTime EncodeTime(int h, int n, int s, int ms);
// Date part plus time part, so that the time counts forward from midnight
// also for days before 30.12.1899.
TDateTime CombineDateTime(TDateTime date, TDateTime time);

void DecodeDate(TDateTime dt, int &y, int &m, int &d);
void DecodeTime(TDateTime dt, int &h, int &n, int &s, int &ms);

// Local wall-clock time both ways.
QDateTime DateTimeToQDateTime(TDateTime dt);
TDateTime QDateTimeToDateTime(const QDateTime &dt);
TDateTime NowDateTime();

// Formats with the letters Y, M, D, H, N (minute), S, Z (milliseconds), in
// either case: a run of two or more pads to that many digits ("YY" the last
// two of the year), a single letter writes the plain number. Other characters
// are copied; text in "..." or '...' is copied without the quotes.
// "DD.MM.YYYY HH:NN:SS" -> "05.08.2020 14:03:09".
QString FormatDateTimeDE(const QString &pattern, TDateTime dt);
// A date as the reader's language writes it: German "05.08.2020", English
// "Aug 5, 2020" (the month by name, so day and month cannot be confused).
QString FormatDateShown(TDateTime dt);

// The pattern date parser: reads Text as Pattern says (letters as above,
// "[...]" an optional part, any other character skips one input character).
// A year of exactly two digits gets CenturyBase added. Throws EConvertError
// with a German text on any failure.
TDateTime StrToDateTimeFmt(const QString &pattern, const QString &text, int centuryBase = 2000);
// StrToDateTimeFmt with century base 2000; Default for an empty text or any failure.
TDateTime StrToDateTimeFmtDef(const QString &pattern, const QString &text, TDateTime def);

// Hours * 3600 + minutes * 60 + seconds of the time of day (days and
// milliseconds dropped).
int TimeToSeconds(TDateTime dt);
// Seconds / 86400.
TDateTime SecondsToTime(int seconds);
// The hour of the time of day.
int HourOfTime(TDateTime dt);
