/*
 * Text conversions: joining and repeating strings, number formatting with a picture pattern, byte
 * sizes, hex colours and Base64 to and from a stream. formatFloat does all number formatting,
 * taking the separators as arguments. FormatFloatGerman fixes the German ones, FormatFloatDE picks
 * them by the current language, and FormatByteSize and FormatFileSize build on FormatFloatDE.
 */
#include "VxUtilText.h"

#include "VxRound.h"
#include "VxUtilErrors.h"

#include "i18n/Sprache.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

QString JoinWithSep(const QString &sep, const QString &a, const QString &b)
{
    // Example: ("; ", "a", "") gives "a", not "a; ".
    if (!a.isEmpty() && !b.isEmpty())
        return a + sep + b;
    return a + b;
}

QString RepeatStr(const QString &s, int count)
{
    return count > 0 ? s.repeated(count) : QString();
}

namespace {

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

// Digits of a non-negative integer with Group between groups of three.
QString groupThousands(const QString &digits, QChar group)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes before each digit that has a multiple of three digits after it:
        // "1234567" becomes "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            out += group;
        out += digits[i];
    }
    return out;
}

QString formatFloat(const QString &pattern, double value, QChar group, QChar decimal)
{
    int first = -1, last = -1;
    // The picture runs from the first to the last placeholder; everything outside it is prefix or
    // suffix.
    for (int i = 0; i < pattern.size(); ++i) {
        if (isPlaceholder(pattern[i])) {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0)
        return pattern;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString picture = pattern.mid(first, last - first + 1);

    const qsizetype point = picture.indexOf(u'.');
    const QString intPart = point < 0 ? picture : picture.left(point);
    const QString fracPart = point < 0 ? QString() : picture.mid(point + 1);
    const bool thousands = intPart.contains(u',');
    // Only zeros force digits; "#" sets how many decimals may appear at most.
    const int minInt = int(intPart.count(u'0'));
    const int maxDec = int(fracPart.count(u'0') + fracPart.count(u'#'));
    const int minDec = int(fracPart.count(u'0'));

    if (!std::isfinite(value))
        return prefix + (std::isnan(value) ? QStringLiteral("NAN") : value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF")) + suffix;

    const bool negative = value < 0;
    // Shifting by maxDec decimals makes rounding to an integer equal to rounding to the wanted
    // decimals.
    long double scaled = std::fabs(static_cast<long double>(value));
    for (int i = 0; i < maxDec; ++i)
        scaled *= 10;
    // Halves away from zero on the scaled value; large values keep their digits.
    const long double rounded = std::floor(scaled + 0.5L);
    QString digits = QString::number(static_cast<double>(rounded), 'f', 0);
    // Pads with zeros so at least one integer digit stays before the decimals. With "0.#", 0.05
    // scales to 0.5, rounds to 1, and "1" becomes "01", giving "0,1".
    if (digits.size() <= maxDec)
        digits = QString(maxDec - digits.size() + 1, u'0') + digits;
    QString intDigits = digits.left(digits.size() - maxDec);
    QString decDigits = digits.right(maxDec);
    // Trailing zeros beyond the required decimals go. With ",0.#", 1000 gives digits "10000", so
    // the integer part is "1000", the decimals are "0" dropped, and the result is "1.000".
    while (decDigits.size() > minDec && decDigits.endsWith(u'0'))
        decDigits.chop(1);
    while (intDigits.size() > 1 && intDigits.startsWith(u'0'))
        intDigits.remove(0, 1);
    // With no required integer digit, a lone 0 before decimals is dropped: "#.0" formats 0.5 as
    // ",5".
    if (intDigits == QLatin1String("0") && minInt == 0 && !decDigits.isEmpty())
        intDigits.clear();
    if (intDigits.size() < minInt)
        intDigits = QString(minInt - intDigits.size(), u'0') + intDigits;

    QString out = thousands ? groupThousands(intDigits, group) : intDigits;
    if (!decDigits.isEmpty())
        out += decimal + decDigits;
    // A value that rounds to zero loses its minus sign, so -0.04 with "0.#" gives "0", not "-0".
    const bool isZero = rounded == 0;
    return prefix + (negative && !isZero ? QStringLiteral("-") : QString()) + out + suffix;
}

} // namespace

QString FormatFloatGerman(const QString &pattern, double value)
{
    return formatFloat(pattern, value, u'.', u',');
}

QString FormatFloatDE(const QString &pattern, double value)
{
    // Other languages get English separators, swapped relative to German.
    if (sprache::IstDeutsch())
        return FormatFloatGerman(pattern, value);
    return formatFloat(pattern, value, u',', u'.');
}

QString FormatByteSize(const QString &pattern, qint64 size)
{
    // The magnitude as unsigned, so that the smallest 64-bit value works too.
    const quint64 m = size < 0 ? quint64(0) - quint64(size) : quint64(size);
    const QString sign = size < 0 ? QStringLiteral("-") : QString();
    static const char *const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    if (m < 1024)
        return sign + QCoreApplication::translate("VxUtilText", "%1 Bytes").arg(FormatFloatDE(pattern, double(m)));
    int unit = 0;
    // Moves to the next unit while the size reaches the one after it, stopping at EB. For 1536 the
    // loop stays at KB, and 1536 / 1024 gives 1.5, so ",0.#" yields "1,5 KB".
    while (unit < 5 && m >= (quint64(1) << (10 * (unit + 2))))
        ++unit;
    const long double value = static_cast<long double>(m) / static_cast<long double>(quint64(1) << (10 * (unit + 1)));
    return sign + FormatFloatDE(pattern, double(value)) + u' ' + QLatin1String(units[unit]);
}

QString FormatFileSize(qint64 size)
{
    return FormatByteSize(QStringLiteral(",0.#"), size);
}

QString ColorToHex(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    // The argument is the low 24 bits, zero-padded to six hex digits and upper-cased: 0xFF gives
    // "0000FF".
    return QStringLiteral("%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

TColor HexToColor(const QString &text, TColor def)
{
    // At least six characters are needed; characters after the sixth are ignored.
    if (text.size() <= 5)
        return def;
    int bytes[3];
    for (int i = 0; i < 3; ++i) {
        const QChar hi = text[2 * i], lo = text[2 * i + 1];
        auto hexValue = [](QChar c) -> int {
            if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
            if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
            if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
            return -1;
        };
        const int h = hexValue(hi), l = hexValue(lo);
        if (h < 0 || l < 0)
            return def;
        bytes[i] = h * 16 + l;
    }
    // The first hex pair becomes the last argument of MakeColor, so the text reverses into the
    // colour's channels in the order ColorToHex writes them.
    return MakeColor(bytes[2], bytes[1], bytes[0]);
}

QString Base64Encode(QIODevice &stream)
{
    // Random-access devices are read from the start; a sequential one is read from its current
    // position.
    if (!stream.isSequential())
        stream.seek(0);
    const QByteArray data = stream.readAll();
    if (data.isEmpty())
        return QString();
    return QString::fromLatin1(data.toBase64()) + QStringLiteral("\r\n");
}

void Base64Decode(QIODevice &stream, const QString &text)
{
    QByteArray compact;
    compact.reserve(text.size());
    // Blanks are dropped; any non-ASCII character is rejected before decoding, so it cannot be cut
    // into a Latin-1 byte.
    for (const QChar c : text) {
        if (c == u' ' || c == u'\r' || c == u'\n' || c == u'\t')
            continue;
        if (c.unicode() > 0x7F)
            throw EConvertError(QCoreApplication::translate("VxUtilText", "Der Text ist keine gültige Base64-Kodierung."));
        compact += char(c.unicode());
    }
    // The strict option makes invalid characters or padding fail instead of being skipped.
    const auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        throw EConvertError(QCoreApplication::translate("VxUtilText", "Der Text ist keine gültige Base64-Kodierung."));
    const QByteArray &bytes = *result;
    if (!bytes.isEmpty() && stream.write(bytes) != bytes.size())
        throw EVxError(QCoreApplication::translate("VxUtilText", "Die Daten konnten nicht geschrieben werden."));
}
