/*
 * Converts TDateTime day counts to and from calendar values, formats them with a letter pattern
 * and parses text against such a pattern. Every decode goes through splitDateTime, which cuts a
 * value into a day number and rounded milliseconds of the day. Every encode goes through
 * EncodeDate, EncodeTime and CombineDateTime. The parser fills a Fields record while walking the
 * pattern, recursing for optional parts. StrToDateTimeFmt then turns the field texts into numbers
 * with defaults and encodes them. Every failure is thrown as EConvertError.
 */
#include "VxUtilDateTime.h"

#include "VxRound.h"
#include "VxUtilErrors.h"

#include "i18n/Sprache.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace {

constexpr qint64 MSecsPerDay = 86400000;

// Day 0; daysTo from here gives the day number, so 1.1.1900 encodes as 2.
QDate baseDate() { return QDate(1899, 12, 30); }

// Day number and milliseconds of the day; a time that rounds to a full day
// moves on to the next day.
void splitDateTime(TDateTime dt, qint64 &day, qint64 &msOfDay)
{
    // A non-finite value or one beyond 3 million days becomes day 0 at midnight, which keeps the
    // qint64 cast and the QDate arithmetic in range.
    if (!std::isfinite(dt) || std::fabs(dt) > 3.0e6) {
        day = 0;
        msOfDay = 0;
        return;
    }
    // trunc cuts toward zero and the fraction is taken with fabs, so -1.25 gives day -1 and 0.25 *
    // 86400000 = 21600000 ms, which is 06:00.
    const double whole = std::trunc(dt);
    day = static_cast<qint64>(whole);
    msOfDay = RoundHalfEven(std::fabs(dt - whole) * MSecsPerDay);
    // A fraction such as 0.9999999999 rounds to 86400000 ms and becomes 00:00 of the next day.
    if (msOfDay >= MSecsPerDay) {
        msOfDay -= MSecsPerDay;
        ++day;
    }
}


} // namespace

TDateTime EncodeDate(int y, int m, int d)
{
    if (y < 1 || y > 9999 || !QDate::isValid(y, m, d))
        throw EConvertError(QCoreApplication::translate("VxUtilDateTime", "Ungültiges Datum: Tag %1, Monat %2, Jahr %3.").arg(d).arg(m).arg(y));
    return static_cast<TDateTime>(baseDate().daysTo(QDate(y, m, d)));
}

TDateTime EncodeTime(int h, int n, int s, int ms)
{
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        throw EConvertError(QCoreApplication::translate("VxUtilDateTime", "Ungültige Uhrzeit: %1:%2:%3.%4.")
                                .arg(h).arg(n).arg(s).arg(ms));
    // 12:00 gives 43200000 / 86400000 = 0.5.
    return (h * 3600000.0 + n * 60000.0 + s * 1000.0 + ms) / MSecsPerDay;
}

TDateTime CombineDateTime(TDateTime date, TDateTime time)
{
    // Before day 0 the time is subtracted, so date -1 with time 0.25 gives -1.25, which
    // splitDateTime reads back as day -1 at 06:00.
    return date < 0 ? date - time : date + time;
}

void DecodeDate(TDateTime dt, int &y, int &m, int &d)
{
    qint64 day, ms;
    splitDateTime(dt, day, ms);
    const QDate date = baseDate().addDays(day);
    y = date.year();
    m = date.month();
    d = date.day();
}

void DecodeTime(TDateTime dt, int &h, int &n, int &s, int &ms)
{
    qint64 day, msOfDay;
    splitDateTime(dt, day, msOfDay);
    // msOfDay is below one day, so h stays within 0..23.
    h = int(msOfDay / 3600000);
    n = int(msOfDay / 60000 % 60);
    s = int(msOfDay / 1000 % 60);
    ms = int(msOfDay % 1000);
}

QDateTime DateTimeToQDateTime(TDateTime dt)
{
    qint64 day, ms;
    splitDateTime(dt, day, ms);
    return QDateTime(baseDate().addDays(day), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime QDateTimeToDateTime(const QDateTime &dt)
{
    // An invalid QDateTime reads as 0, which is 30.12.1899 00:00.
    if (!dt.isValid())
        return 0;
    const double date = static_cast<double>(baseDate().daysTo(dt.date()));
    const double time = dt.time().msecsSinceStartOfDay() / double(MSecsPerDay);
    return CombineDateTime(date, time);
}

TDateTime NowDateTime()
{
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

QString FormatDateTimeDE(const QString &pattern, TDateTime dt)
{
    int y, mo, d, h, n, s, ms;
    DecodeDate(dt, y, mo, d);
    DecodeTime(dt, h, n, s, ms);
    QString out;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        // Quoted text is copied up to the same quote character; an unclosed quote copies the rest
        // of the pattern.
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            // With no closing quote stop is the pattern's length and i goes past it, which ends
            // the loop.
            i = int(stop) + 1;
            continue;
        }
        const QChar u = c.toUpper();
        int value = -1;
        switch (u.unicode()) {
        case 'Y': value = y; break;
        case 'M': value = mo; break;
        case 'D': value = d; break;
        case 'H': value = h; break;
        case 'N': value = n; break;
        case 'S': value = s; break;
        case 'Z': value = ms; break;
        default: break;
        }
        if (value < 0) {
            out += c;
            ++i;
            continue;
        }
        // Runs count case-insensitively, so "Dd" pads to two digits like "DD".
        int k = 1;
        while (i + k < pattern.size() && pattern[i + k].toUpper() == u)
            ++k;
        // Only exactly two Y letters cut the year: 2005 with "YY" gives 5, padded to "05". "YYY"
        // keeps the full year.
        if (u == u'Y' && k == 2)
            value %= 100;
        // The width pads but never cuts: day 5 with "DD" gives "05", and 2020 with "YYY" stays
        // "2020".
        out += k >= 2 ? QStringLiteral("%1").arg(value, k, 10, QLatin1Char('0')) : QString::number(value);
        i += k;
    }
    return out;
}

QString FormatDateShown(TDateTime dt)
{
    // Other languages fall back to the US English month abbreviation.
    if (sprache::IstDeutsch())
        return FormatDateTimeDE(QStringLiteral("DD.MM.YYYY"), dt);
    int y, mo, d;
    DecodeDate(dt, y, mo, d);
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(QDate(y, mo, d), QStringLiteral("MMM d, yyyy"));
}

// ---------------------------------------------------------------------------
// The pattern date parser

namespace {

// A letter's position here is its slot in Fields: Y is 0 through Z at 6. fieldValue and
// StrToDateTimeFmt address the fields by these indices.
const QString FieldLetters = QStringLiteral("YMDHNSZ");
// More optional parts than this would let a pattern cost exponential time:
// every part is tried with and without the rest of the pattern.
constexpr int MaxOptions = 8;

// text holds the digits read for each field; set marks a field as seen, so a second use of its
// letter throws.
struct Fields {
    QString text[7];
    bool set[7] = {};
};

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Input left over after the pattern ends is not checked. "D.M.YYYY" on "5.8.2020": D takes "5",
// "." skips one character, M takes "8" and YYYY takes "2020".
void parsePattern(const QString &pattern, const QString &input, int pos, Fields &fields)
{
    const int plen = int(pattern.size());
    const int ilen = int(input.size());
    int p = 0;
    while (p < plen) {
        const QChar c = pattern[p];
        const int field = int(FieldLetters.indexOf(c.toUpper()));
        if (field >= 0) {
            if (fields.set[field])
                throw EConvertError(QCoreApplication::translate("VxUtilDateTime", "Format \"%1\" enthält den Wert \"%2\" mehrfach.").arg(pattern, c));
            int k = 1;
            while (p + k < plen && pattern[p + k].toUpper() == c.toUpper())
                ++k;
            QString taken;
            if (k >= 2) {
                // A run of k letters takes exactly k characters and throws when fewer remain.
                if (ilen - pos < k)
                    throw EConvertError(QCoreApplication::translate("VxUtilDateTime", "Format \"%1\" stimmt nicht mit der Eingabe \"%2\" überein.").arg(pattern, input));
                taken = input.mid(pos, k);
            } else if (pos < ilen) {
                int end = pos + 1;
                while (end < ilen && isAsciiDigit(input[end]))
                    ++end;
                taken = input.mid(pos, end - pos);
            }
            for (const QChar t : taken) {
                if (!isAsciiDigit(t))
                    throw EConvertError(QCoreApplication::translate("VxUtilDateTime", "Extrahierter Wert \"%1\" ist keine Zahl (Format: \"%2\").").arg(taken, c));
            }
            // An empty take at the end of the input still marks the field as set; it then gets its
            // default value.
            fields.text[field] = taken;
            fields.set[field] = true;
            p += k;
            pos += int(taken.size());
        } else if (c == u'[') {
            // The first "]" after the "[" closes the option, so options do not nest.
            const int close = int(pattern.indexOf(u']', p + 1));
            if (close < 0)
                throw EConvertError(QCoreApplication::translate("VxUtilDateTime", "Option in Format \"%1\" nicht abgeschlossen.").arg(pattern));
            // The option's contents plus the whole rest of the pattern are tried in one pass. On
            // success that pass has consumed everything, hence the return; on failure the option
            // is skipped. "HH:NN[:SS]" on "14:03" tries ":SS" on "", SS finds no two characters
            // and throws, so the result is 14:03.
            QString rest = pattern.mid(p + 1);
            rest.remove(close - p - 1, 1);
            // The attempt works on a copy, so a failed option leaves no field set.
            Fields attempt = fields;
            try {
                parsePattern(rest, input.mid(pos), 0, attempt);
                fields = attempt;
                return;
            } catch (const EConvertError &) {
                p = close + 1;
            }
        } else {
            // Any other pattern character skips one input character without comparing it. At the
            // end of the input it consumes nothing.
            ++p;
            if (pos < ilen)
                ++pos;
        }
    }
}

// def applies to an absent or empty field. The text is all digits, so toInt fails only on
// overflow, for example with a very long digit run.
int fieldValue(const Fields &fields, int index, int def)
{
    const QString &text = fields.text[index];
    if (text.isEmpty())
        return def;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw EConvertError(QCoreApplication::translate("VxUtilDateTime", "Extrahierter Wert \"%1\" ist keine Zahl (Format: \"%2\").")
                                .arg(text, FieldLetters[index]));
    return value;
}

} // namespace

TDateTime StrToDateTimeFmt(const QString &pattern, const QString &text, int centuryBase)
{
    // Every option can cost two passes over the rest of the pattern, so eight options allow at
    // most 2^8 passes.
    if (pattern.count(u'[') > MaxOptions)
        throw EConvertError(QCoreApplication::translate("VxUtilDateTime", "Format \"%1\" enthält zu viele Optionen.").arg(pattern));
    Fields fields;
    parsePattern(pattern, text, 0, fields);

    qint64 year = fieldValue(fields, 0, 0);
    // Only a text of exactly two digits gets the base: "20" with 2000 gives 2020, while "020"
    // stays year 20.
    if (fields.text[0].size() == 2)
        year += centuryBase;
    const int month = fieldValue(fields, 1, 1);
    const int day = fieldValue(fields, 2, 1);
    const int hour = fieldValue(fields, 3, 0);
    const int minute = fieldValue(fields, 4, 0);
    const int second = fieldValue(fields, 5, 0);
    const int msec = fieldValue(fields, 6, 0);

    // Without a year the value is a pure time. The cap at 10000 keeps the int cast valid and still
    // makes EncodeDate throw.
    const TDateTime date = year > 0 ? EncodeDate(int(qMin<qint64>(year, 10000)), month, day) : 0.0;
    // Out-of-range times such as hour 24 throw here.
    return CombineDateTime(date, EncodeTime(hour, minute, second, msec));
}

TDateTime StrToDateTimeFmtDef(const QString &pattern, const QString &text, TDateTime def)
{
    if (text.isEmpty())
        return def;
    try {
        // Any EConvertError from parsing or encoding yields def.
        return StrToDateTimeFmt(pattern, text, 2000);
    } catch (const EConvertError &) {
        return def;
    }
}

int TimeToSeconds(TDateTime dt)
{
    int h, n, s, ms;
    DecodeTime(dt, h, n, s, ms);
    // Days and milliseconds are dropped through DecodeTime: 1.5 gives 43200.
    return h * 3600 + n * 60 + s;
}

TDateTime SecondsToTime(int seconds)
{
    // 43200 gives 0.5. Values of 86400 or more are not wrapped into one day.
    return seconds / 86400.0;
}

int HourOfTime(TDateTime dt)
{
    int h, n, s, ms;
    DecodeTime(dt, h, n, s, ms);
    return h;
}
